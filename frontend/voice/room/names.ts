import type { Participant } from 'livekit-client';

/** A participant's shown name in the room: its media-room name, else its identity's start. */
export const roomName = (participant: Pick<Participant, 'name' | 'identity'>) =>
  participant.name || participant.identity.slice(0, 8);
