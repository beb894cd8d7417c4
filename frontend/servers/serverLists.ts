import type { Category, Channel, ChannelReorderItem, MemberUser, ServerMember } from './types';

/** The list with the item appended, unless an item of that id is already there. */
export function appendUnique<T extends { id: string }>(list: T[], item: T): T[] {
  return list.some((x) => x.id === item.id) ? list : [...list, item];
}

/** The list with the partial merged into the item of that id. */
export function mergeById<T extends { id: string }>(
  list: T[],
  id: string,
  partial: Partial<T>,
): T[] {
  return list.map((x) => (x.id === id ? { ...x, ...partial, id } : x));
}

export function removeById<T extends { id: string }>(list: T[], id: string): T[] {
  return list.filter((x) => x.id !== id);
}

const REORDER_FIELDS = ['categoryId', 'gridRow', 'gridCol', 'colSpan', 'minHeight'] as const;

/**
 * Applies reorder items to channels: each named channel takes its position and every optional
 * field that is present in its item (a present `categoryId` of null detaches the channel).
 */
export function applyChannelReorder(channels: Channel[], updates: ChannelReorderItem[]): Channel[] {
  const byId = new Map(updates.map((u) => [u.id, u]));
  return channels.map((channel) => {
    const update = byId.get(channel.id);
    if (!update) return channel;
    const next: Channel = { ...channel, position: update.position };
    for (const field of REORDER_FIELDS) {
      if (Object.prototype.hasOwnProperty.call(update, field)) {
        Object.assign(next, { [field]: update[field] });
      }
    }
    if (Object.prototype.hasOwnProperty.call(update, 'categoryId')) {
      if (update.categoryId === null || update.categoryId === undefined) {
        delete next.categoryId;
        delete next.category;
      } else if (next.category && next.category.id !== update.categoryId) {
        delete next.category;
      }
    }
    return next;
  });
}

/** Sets the position of each named category. */
export function applyCategoryReorder(
  categories: Category[],
  updates: Array<{ id: string; position: number }>,
): Category[] {
  const byId = new Map(updates.map((u) => [u.id, u.position]));
  return categories.map((c) => {
    const position = byId.get(c.id);
    return position === undefined ? c : { ...c, position };
  });
}

/** The channels of a removed category become uncategorised. */
export function detachCategory(channels: Channel[], categoryId: string): Channel[] {
  return channels.map((channel) => {
    if (channel.categoryId !== categoryId && channel.category?.id !== categoryId) return channel;
    const { categoryId: _id, category: _category, ...rest } = channel;
    return rest;
  });
}

/** The members with `fn` applied to the user record of every member of that user id. */
export function updateMemberUser(
  members: ServerMember[],
  userId: string,
  fn: (user: MemberUser) => MemberUser,
): ServerMember[] {
  let changed = false;
  const next = members.map((member) => {
    if (member.userId !== userId || !member.user) return member;
    changed = true;
    return { ...member, user: fn(member.user) };
  });
  return changed ? next : members;
}

/** Every cached list with `fn` applied. */
export function mapCache<T>(
  cache: Record<string, T[]>,
  fn: (list: T[]) => T[],
): Record<string, T[]> {
  const next: Record<string, T[]> = {};
  for (const [key, list] of Object.entries(cache)) next[key] = fn(list);
  return next;
}

/** A count as the badges show it: the number, or "99+" above 99. */
export const badgeCount = (count: number): string => (count > 99 ? '99+' : String(count));
