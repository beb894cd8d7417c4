import type { Participant } from 'livekit-client';
import type { ParticipantInfo } from '../useVoiceStore';

/** A participant's shown name in the room: its media-room name, else its identity's start. */
export const roomName = (participant: Pick<Participant, 'name' | 'identity'>) =>
  participant.name || participant.identity.slice(0, 8);

/**
 * The room's participants that nothing names yet, with their room names. The island names the
 * server's members from their records; someone who is no member here (the other channel of a
 * merged room) is named by the room.
 */
export function unnamedParticipants(
  participants: readonly Pick<Participant, 'name' | 'identity'>[],
  info: Readonly<Record<string, ParticipantInfo>>,
): { userId: string; name: string }[] {
  return participants
    .filter((p) => !info[p.identity])
    .map((p) => ({ userId: p.identity, name: roomName(p) }));
}
