import type { MergeCandidate } from './types';

export interface CandidateGroup {
  serverId: string;
  serverName: string;
  serverIcon: string | null;
  channels: MergeCandidate[];
}

/** Other servers' candidates grouped by server, in the order they came; the own server's dropped. */
export function groupCandidates(
  candidates: MergeCandidate[],
  ownServerId: string | null,
): CandidateGroup[] {
  const groups = new Map<string, CandidateGroup>();
  for (const c of candidates) {
    if (c.serverId === ownServerId) continue;
    let group = groups.get(c.serverId);
    if (!group) {
      group = {
        serverId: c.serverId,
        serverName: c.serverName,
        serverIcon: c.serverIcon,
        channels: [],
      };
      groups.set(c.serverId, group);
    }
    group.channels.push(c);
  }
  return [...groups.values()];
}
