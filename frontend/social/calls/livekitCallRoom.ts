import {
  createLocalAudioTrack,
  Room,
  RoomEvent,
  Track,
  type LocalAudioTrack,
  type RemoteTrack,
} from 'livekit-client';
import { followOutputDevice, outputDeviceOption } from '../../voice/room/outputDevice';
import type { CallRoomEvents, CallRoomHandle } from './callRoom';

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
  // The microphone captured while the room connects, until it is published.
  let prepared: Promise<LocalAudioTrack | null> | null = null;
  const dropPrepared = () => {
    const track = prepared;
    prepared = null;
    void track?.then((t) => t?.stop());
  };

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
    prepareMicrophone() {
      prepared ??= createLocalAudioTrack(room.options.audioCaptureDefaults).catch(() => null);
    },
    async setMicrophoneEnabled(enabled) {
      const local = room.localParticipant;
      if (enabled && prepared && !local.getTrackPublication(Track.Source.Microphone)) {
        const track = await prepared;
        prepared = null;
        if (track && !leaving) {
          return local.publishTrack(track, { source: Track.Source.Microphone });
        }
        track?.stop();
      }
      return local.setMicrophoneEnabled(enabled);
    },
    async leave() {
      leaving = true;
      dropPrepared();
      try {
        await room.disconnect();
      } finally {
        release();
      }
    },
  };
}
