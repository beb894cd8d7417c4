// A page that only joins a media room with a ready token and publishes its microphone:
// the floor under the app's own join, for the voice benchmark.
import { Room, RoomEvent } from 'livekit-client';

let room = null;

window.joinRoom = async ({ url, token }) => {
  room = new Room();
  room.on(RoomEvent.TrackSubscribed, (track) => {
    if (track.kind === 'audio') document.body.appendChild(track.attach());
  });
  await room.connect(url, token);
  await room.localParticipant.setMicrophoneEnabled(true);
};

window.leaveRoom = async () => {
  await room?.disconnect();
  room = null;
};

window.pageReady = true;
