import type { Message } from './types';

/** A held history brought up to date with the newest page of the server's. */
export interface CaughtUp {
  /** The new list, oldest first. */
  list: Message[];
  /** The page's messages that were not held and are newer than every held one, oldest first. */
  missed: Message[];
  /**
   * True when the page did not reach back to what was held: the held history had a gap behind
   * the page and gave way to it, so the page's cursor and flag now stand for the list.
   */
  replaced: boolean;
}

const timeOf = (message: Message) => Date.parse(message.createdAt);

/**
 * Merges the newest page of a conversation (oldest first; `complete` when nothing older exists)
 * into the held list. Within the page's span the page is right: edits show, messages deleted
 * meanwhile leave and each id stays once. Held messages older than the page stay before it, and
 * held ones newer than its newest (arrived live while it was asked for) stay after it. A page that
 * shares no message with the held list, while older ones exist, replaces what was held.
 */
export function mergeNewestPage(
  held: readonly Message[],
  page: readonly Message[],
  complete: boolean,
): CaughtUp {
  const heldIds = new Set(held.map((m) => m.id));
  const newestHeld = held.reduce((t, m) => Math.max(t, timeOf(m)), Number.NEGATIVE_INFINITY);
  const missed = page.filter((m) => !heldIds.has(m.id) && timeOf(m) > newestHeld);
  const overlaps = complete || page.some((m) => heldIds.has(m.id));
  const first = page[0];
  const last = page[page.length - 1];
  if (!first || !last) {
    // An empty page: the conversation has nothing (left), or the page says nothing new.
    return { list: complete ? [] : [...held], missed, replaced: false };
  }
  const onPage = new Set(page.map((m) => m.id));
  const later = held.filter((m) => !onPage.has(m.id) && timeOf(m) > timeOf(last));
  if (!overlaps) return { list: [...page, ...later], missed, replaced: true };
  const before = complete ? [] : held.filter((m) => !onPage.has(m.id) && timeOf(m) < timeOf(first));
  return { list: [...before, ...page, ...later], missed, replaced: false };
}
