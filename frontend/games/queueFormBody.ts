import type { QueueJoinForm } from './matchmakingTypes';
import { rankTier } from './rankTiers';

export interface QueueChoices {
  gameId: string;
  mode: string | null;
  rank: string | null;
  region: string;
  role: string | null;
  /** The party to queue with (party mode only). */
  partyId: string | null;
}

/** What joining the queue sends: choices left empty are absent, the tier is always there. */
export function queueFormBody(choices: QueueChoices): QueueJoinForm {
  return {
    game: choices.gameId,
    ...(choices.mode ? { gameMode: choices.mode } : {}),
    region: choices.region,
    ...(choices.rank ? { rank: choices.rank } : {}),
    rankTier: rankTier(choices.rank),
    ...(choices.partyId ? { partyId: choices.partyId } : {}),
    ...(choices.role ? { preferredRole: choices.role } : {}),
  };
}
