import { Room, RoomEvent, Track, type RemoteTrack } from 'livekit-client';
import { followOutputDevice, outputDeviceOption } from '../../voice/room/outputDevice';
import type { CallRoomEvents, CallRoomHandle } from './callRoom';
import { CallMicrophone } from './callMicrophone';

/** A call room on the media server: microphone only, no camera, screen or processing chain. */
export function openLivekitCallRoom(events: CallRoomEvents): CallRoomHandle {
  const room = new Room({ adaptiveStream: false, dynacast: false, ...outputDeviceOption() });
  // The other side plays on the chosen output device, also when it is chosen during the call.
  const releaseOutput = followOutputDevice(room);
  // The players of the remote microphones live in a hidden holder of their own.
  const holder = document.createElement('div');
  holder.hidden = true;
  holder.className = 'dm-call-audio';
  document.body.appendChild(holder);
  let leaving = false;
  // The chosen input, also when it is chosen during the call.
  const microphone = new CallMicrophone(room);

  const play = (track: RemoteTrack) => {
    if (track.kind !== Track.Kind.Audio) return;
    holder.appendChild(track.attach());
  };
  const stop = (track: RemoteTrack) => {
    for (const element of track.detach()) element.remove();
  };
  const release = () => {
    for (const participant of room.remoteParticipants.values()) {
      for (const publication of participant.audioTrackPublications.values()) {
        if (publication.track) stop(publication.track);
      }
    }
    holder.remove();
    releaseOutput();
    microphone.destroy();
  };

  room.on(RoomEvent.TrackSubscribed, play);
  room.on(RoomEvent.TrackUnsubscribed, stop);
  room.on(RoomEvent.Disconnected, () => {
    release();
    if (!leaving) events.onDisconnected();
  });

  return {
    room,
    connect: (url, token) => room.connect(url, token, { autoSubscribe: true }),
    prepareMicrophone: () => microphone.prepare(),
    setMicrophoneEnabled: (enabled) => microphone.setEnabled(enabled),
    async leave() {
      leaving = true;
      microphone.destroy();
      try {
        await room.disconnect();
      } finally {
        release();
      }
    },
  };
}
