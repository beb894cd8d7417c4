import type { Channel, ServerMember } from './types';

/**
 * User id to the name of the voice channel they are in, for the channels of the selected server
 * only (a user listed under two channels gets the later one).
 */
export function voiceMap(
  participants: Record<string, string[]>,
  channels: Channel[],
): Map<string, string> {
  const names = new Map(channels.map((c) => [c.id, c.name]));
  const map = new Map<string, string>();
  for (const [channelId, userIds] of Object.entries(participants)) {
    const name = names.get(channelId);
    if (name === undefined) continue;
    for (const userId of userIds) map.set(userId, name);
  }
  return map;
}

export interface MemberGroups {
  active: ServerMember[];
  online: ServerMember[];
  offline: ServerMember[];
}

/**
 * The member list's groups in the store's order: offline members, then those in a voice channel
 * of the server, then the other online ones. Members without a user record are left out.
 */
export function groupMembers(members: ServerMember[], voice: Map<string, string>): MemberGroups {
  const groups: MemberGroups = { active: [], online: [], offline: [] };
  for (const member of members) {
    if (!member.user) continue;
    if (member.user.status === 'OFFLINE') groups.offline.push(member);
    else if (voice.has(member.userId)) groups.active.push(member);
    else groups.online.push(member);
  }
  return groups;
}

/** True when the activity details say the member is streaming. */
export const isStreaming = (details: string | null | undefined): boolean =>
  !!details && (details.includes('yayın') || details.includes('stream'));
