import { formatDayAndClock } from '../chat/format';
import type { DmChannel, DmMember } from '../chat/types';

/** A member's shown name: display name, else user name. */
export const memberName = (member: DmMember): string =>
  member.displayName || member.username || 'User';

/** The members but the user. */
export const otherMembers = (channel: DmChannel, meId: string | undefined): DmMember[] =>
  channel.members.filter((m) => m.userId !== meId);

/**
 * A group conversation: one with more than two members, or one made as a group, which stays a
 * group with its members when one of three leaves.
 */
export const isGroupDm = (channel: DmChannel): boolean =>
  channel.isGroup === true || channel.members.length > 2;

/** A DM's title in the list: none "DM", one or two names, else two names and " +" the rest. */
export function dmListTitle(channel: DmChannel, meId: string | undefined): string {
  const names = otherMembers(channel, meId).map(memberName);
  if (names.length === 0) return 'DM';
  if (names.length <= 2) return names.join(', ');
  return `${names.slice(0, 2).join(', ')} +${names.length - 2}`;
}

/** A DM's title in its conversation: every other member's name. */
export function dmHeaderTitle(channel: DmChannel, meId: string | undefined): string {
  const names = otherMembers(channel, meId).map(memberName);
  return names.length === 0 ? 'DM' : names.join(', ');
}

const sortTime = (channel: DmChannel): number => {
  const time = channel.lastMessage?.createdAt || channel.updatedAt || channel.createdAt;
  const ms = time ? Date.parse(time) : NaN;
  return Number.isNaN(ms) ? 0 : ms;
};

/** Newest first by the last message, else the DM's update, else its creation; ties keep order. */
export const sortDmChannels = (channels: readonly DmChannel[]): DmChannel[] =>
  channels
    .map((channel, index) => ({ channel, index, time: sortTime(channel) }))
    .sort((a, b) => b.time - a.time || a.index - b.index)
    .map((entry) => entry.channel);

/**
 * A DM message's time in the app's language: the clock on the same calendar day, else day and
 * month (two digits each) and the clock.
 */
export const formatDmTime = (time: string, now: Date = new Date(), locale?: string): string =>
  formatDayAndClock(time, now.getTime(), locale);

/** The most members a conversation holds, the user included. */
export const MAX_DM_MEMBERS = 5;
