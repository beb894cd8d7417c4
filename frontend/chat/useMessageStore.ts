import { create } from 'zustand';
import { useNotificationStore } from '../realtime/useNotificationStore';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import { mergeNewestPage } from './catchUp';
import { noteAppended } from './messageLineage';
import type { DmChannel, DmMember, Message, MessageAuthor } from './types';

export type { DmChannel, DmMember, Message } from './types';

type ById<T> = Record<string, T>;

interface MessageData {
  /** Channel id to its messages, oldest first. */
  messages: ById<Message[]>;
  /** Channel id to whether older pages exist; a channel never loaded counts as true. */
  hasMore: ById<boolean>;
  /** Channel id to the cursor of its next older page. */
  cursors: ById<string | null>;
  /** Channel id to the names now typing, in arrival order. */
  typingUsers: ById<string[]>;
  dmChannels: DmChannel[];
  dmMessages: ById<Message[]>;
  dmHasMore: ById<boolean>;
  dmCursors: ById<string | null>;
  activeDmChannelId: string | null;
  /** DM channel id to its unread count; absent means 0. */
  dmUnreadCounts: ById<number>;
  /** Seconds until the user may post again in slow mode. */
  slowModeCooldown: number;
}

export interface MessageState extends MessageData {
  setMessages: (
    channelId: string,
    list: Message[],
    cursor: string | null,
    hasMore: boolean,
  ) => void;
  prependMessages: (
    channelId: string,
    older: Message[],
    cursor: string | null,
    hasMore: boolean,
  ) => void;
  /**
   * Stores a channel's first page (oldest first) with its cursor and flag, keeping after it the
   * messages that arrived live before it and are not on it.
   */
  setFirstPage: (
    channelId: string,
    page: Message[],
    cursor: string | null,
    hasMore: boolean,
  ) => void;
  addMessage: (channelId: string, message: Message) => void;
  /**
   * Brings a held channel up to date with its newest page (oldest first): merged with what is
   * held, each id once. Answers the page's messages that were not held and are newer than every
   * held one.
   */
  catchUpMessages: (
    channelId: string,
    page: Message[],
    cursor: string | null,
    hasMore: boolean,
  ) => Message[];
  /**
   * Holds a message that arrived in real time; every message held for a channel is added in one
   * update on the next frame (or a short tick when the page is hidden). Any other change to the
   * channel lists adds the held messages first, so changes keep their order.
   */
  queueMessage: (channelId: string, message: Message) => void;
  /** Adds every held arrival now, in arrival order, each id once. */
  flushQueuedMessages: () => void;
  updateMessage: (channelId: string, messageId: string, partial: Partial<Message>) => void;
  removeMessage: (channelId: string, messageId: string) => void;
  setTypingUsers: (channelId: string, names: string[]) => void;
  clearMessages: (channelId: string) => void;
  setSlowModeCooldown: (seconds: number) => void;
  setDmChannels: (channels: DmChannel[]) => void;
  addDmChannel: (channel: DmChannel) => void;
  updateDmChannel: (id: string, partial: Partial<DmChannel>) => void;
  /**
   * A user's record changed (name, picture, worn items): every conversation's member record of
   * that user takes `member`, and every held message of that author takes `author` as its
   * author summary, in the channels and the conversations alike.
   */
  updateUserRecords: (
    userId: string,
    member: Partial<Omit<DmMember, 'userId'>>,
    author: Partial<MessageAuthor>,
  ) => void;
  setActiveDmChannel: (id: string | null) => void;
  setDmMessages: (dmId: string, list: Message[], cursor: string | null, hasMore: boolean) => void;
  prependDmMessages: (
    dmId: string,
    older: Message[],
    cursor: string | null,
    hasMore: boolean,
  ) => void;
  addDmMessage: (dmId: string, message: Message) => void;
  /** `catchUpMessages` for a direct conversation. */
  catchUpDmMessages: (
    dmId: string,
    page: Message[],
    cursor: string | null,
    hasMore: boolean,
  ) => Message[];
  removeDmMessage: (dmId: string, messageId: string) => void;
  /** Adds `by` (one when absent) to the DM's unread count. */
  incrementDmUnread: (dmId: string, by?: number) => void;
  /**
   * Removes a DM message another member's delete took away; when it was one of the unread ones
   * (the newest `count` held), the unread count drops with it.
   */
  dropDeletedDmMessage: (dmId: string, messageId: string) => void;
  clearDmUnread: (dmId: string) => void;
  reset: () => void;
}

const empty = (): MessageData => ({
  messages: {},
  hasMore: {},
  cursors: {},
  typingUsers: {},
  dmChannels: [],
  dmMessages: {},
  dmHasMore: {},
  dmCursors: {},
  activeDmChannelId: null,
  dmUnreadCounts: {},
  slowModeCooldown: 0,
});

/**
 * Whether a page of the channel's history has been stored: live messages alone do not count, so
 * a channel that only heard "message:new" still loads its first page.
 */
export const hasLoadedPage = (state: MessageData, channelId: string): boolean =>
  channelId in state.hasMore;

const without = <T>(map: ById<T>, key: string): ById<T> => {
  if (!(key in map)) return map;
  const { [key]: _removed, ...rest } = map;
  return rest;
};

/** The list with the message appended, or the same list when its id is already held. */
const appendOnce = (list: Message[] | undefined, message: Message): Message[] | undefined =>
  list?.some((m) => m.id === message.id) ? undefined : [...(list ?? []), message];

/** Whether merging `partial` into `record` changes any field. */
const changes = <T extends object>(record: T, partial: Partial<T>): boolean =>
  (Object.keys(partial) as (keyof T)[]).some((key) => record[key] !== partial[key]);

/** The conversations with the user's member records merged, or the same list when none changes. */
function withMember(
  channels: DmChannel[],
  userId: string,
  member: Partial<Omit<DmMember, 'userId'>>,
): DmChannel[] {
  const touched = (c: DmChannel) =>
    c.members.some((m) => m.userId === userId && changes(m, member));
  if (!channels.some(touched)) return channels;
  return channels.map((c) =>
    touched(c)
      ? {
          ...c,
          members: c.members.map((m) => (m.userId === userId ? { ...m, ...member, userId } : m)),
        }
      : c,
  );
}

/** The lists with the author's summary merged into their messages; the same map when none changes. */
function withAuthor(
  lists: ById<Message[]>,
  userId: string,
  author: Partial<MessageAuthor>,
): ById<Message[]> {
  if (Object.keys(author).length === 0) return lists;
  const stale = (m: Message) => m.userId === userId && !!m.user && changes(m.user, author);
  let next: ById<Message[]> | undefined;
  for (const [id, list] of Object.entries(lists)) {
    if (!list.some(stale)) continue;
    next ??= { ...lists };
    next[id] = list.map((m) => (stale(m) && m.user ? { ...m, user: { ...m.user, ...author } } : m));
  }
  return next ?? lists;
}

/** Arrivals waiting for the next frame, per channel, in arrival order. */
let queued = new Map<string, Message[]>();
let frame: number | undefined;
let tick: ReturnType<typeof setTimeout> | undefined;

/** Frames do not run while the page is hidden; the tick adds held arrivals there. */
const HIDDEN_TICK_MS = 100;

function cancelScheduled(): void {
  if (frame !== undefined) cancelAnimationFrame(frame);
  clearTimeout(tick);
  frame = undefined;
  tick = undefined;
}

/** Takes the held arrivals, leaving none. */
function takeQueued(): Map<string, Message[]> {
  const taken = queued;
  queued = new Map();
  cancelScheduled();
  return taken;
}

/**
 * The ids of a list that realtime arrivals were last appended to. A burst appends to the list
 * the previous frame made, so the ids move on to the new list with the new ones added, and a frame
 * checks its arrivals without reading the thousands held; any other change makes a new list, whose
 * ids are read once.
 */
const heldIds = new WeakMap<Message[], Set<string>>();

/** The list with the messages appended in order, each id once; the same list when none is new. */
function appendNew(
  list: Message[] | undefined,
  arrivals: readonly Message[],
): Message[] | undefined {
  const seen = (list && heldIds.get(list)) ?? new Set(list?.map((m) => m.id));
  const fresh: Message[] = [];
  for (const message of arrivals) {
    if (seen.has(message.id)) continue;
    seen.add(message.id);
    fresh.push(message);
  }
  if (fresh.length === 0) {
    if (list) heldIds.set(list, seen);
    return undefined;
  }
  const next = [...(list ?? []), ...fresh];
  if (list) heldIds.delete(list);
  heldIds.set(next, seen);
  noteAppended(list, next);
  return next;
}

export const useMessageStore = create<MessageState>()((set, get) => {
  // Every other change of the channel lists calls this first, so changes apply in arrival order.
  const flush = () => {
    if (queued.size === 0) return;
    const taken = takeQueued();
    set((s) => {
      let messages = s.messages;
      for (const [channelId, arrivals] of taken) {
        const list = appendNew(messages[channelId], arrivals);
        if (list) messages = { ...messages, [channelId]: list };
      }
      return messages === s.messages ? s : { messages };
    });
  };

  return {
    ...empty(),

    queueMessage: (channelId, message) => {
      const list = queued.get(channelId);
      if (list) list.push(message);
      else queued.set(channelId, [message]);
      if (frame !== undefined || tick !== undefined) return;
      if (typeof requestAnimationFrame === 'function' && document.visibilityState !== 'hidden')
        frame = requestAnimationFrame(flush);
      tick = setTimeout(flush, HIDDEN_TICK_MS);
    },
    flushQueuedMessages: flush,

    setMessages: (channelId, list, cursor, more) => {
      flush();
      set((s) => ({
        messages: { ...s.messages, [channelId]: list },
        cursors: { ...s.cursors, [channelId]: cursor },
        hasMore: { ...s.hasMore, [channelId]: more },
      }));
    },
    prependMessages: (channelId, older, cursor, more) => {
      flush();
      set((s) => ({
        messages: { ...s.messages, [channelId]: [...older, ...(s.messages[channelId] ?? [])] },
        cursors: { ...s.cursors, [channelId]: cursor },
        hasMore: { ...s.hasMore, [channelId]: more },
      }));
    },
    setFirstPage: (channelId, page, cursor, more) => {
      flush();
      set((s) => {
        const onPage = new Set(page.map((m) => m.id));
        const arrived = (s.messages[channelId] ?? []).filter((m) => !onPage.has(m.id));
        return {
          messages: { ...s.messages, [channelId]: [...page, ...arrived] },
          cursors: { ...s.cursors, [channelId]: cursor },
          hasMore: { ...s.hasMore, [channelId]: more },
        };
      });
    },
    catchUpMessages: (channelId, page, cursor, more) => {
      flush();
      const s = get();
      const caught = mergeNewestPage(s.messages[channelId] ?? [], page, !more);
      const pageStands = caught.replaced || !hasLoadedPage(s, channelId);
      set({
        messages: { ...s.messages, [channelId]: caught.list },
        ...(pageStands
          ? {
              cursors: { ...s.cursors, [channelId]: cursor },
              hasMore: { ...s.hasMore, [channelId]: more },
            }
          : {}),
      });
      return caught.missed;
    },
    addMessage: (channelId, message) => {
      flush();
      set((s) => {
        const list = appendOnce(s.messages[channelId], message);
        return list ? { messages: { ...s.messages, [channelId]: list } } : s;
      });
    },
    updateMessage: (channelId, messageId, partial) => {
      flush();
      set((s) => {
        const list = s.messages[channelId];
        const at = list?.findIndex((m) => m.id === messageId) ?? -1;
        if (!list || at < 0) return s;
        const next = [...list];
        next[at] = { ...list[at]!, ...partial, id: messageId };
        return { messages: { ...s.messages, [channelId]: next } };
      });
    },
    removeMessage: (channelId, messageId) => {
      flush();
      set((s) => {
        const list = s.messages[channelId];
        if (!list?.some((m) => m.id === messageId)) return s;
        return { messages: { ...s.messages, [channelId]: list.filter((m) => m.id !== messageId) } };
      });
    },
    setTypingUsers: (channelId, names) =>
      set((s) => ({ typingUsers: { ...s.typingUsers, [channelId]: names } })),
    clearMessages: (channelId) => {
      flush();
      set((s) => ({
        messages: without(s.messages, channelId),
        cursors: without(s.cursors, channelId),
        hasMore: without(s.hasMore, channelId),
      }));
    },
    setSlowModeCooldown: (seconds) => set({ slowModeCooldown: seconds }),

    setDmChannels: (dmChannels) => set({ dmChannels }),
    addDmChannel: (channel) =>
      set((s) =>
        s.dmChannels.some((c) => c.id === channel.id)
          ? s
          : { dmChannels: [channel, ...s.dmChannels] },
      ),
    updateUserRecords: (userId, member, author) => {
      // Arrivals still waiting for the frame carry their author as they came: no flush.
      set((s) => {
        const dmChannels = withMember(s.dmChannels, userId, member);
        const messages = withAuthor(s.messages, userId, author);
        const dmMessages = withAuthor(s.dmMessages, userId, author);
        return dmChannels === s.dmChannels && messages === s.messages && dmMessages === s.dmMessages
          ? s
          : { dmChannels, messages, dmMessages };
      });
    },
    updateDmChannel: (id, partial) =>
      set((s) => ({
        dmChannels: s.dmChannels.map((c) => (c.id === id ? { ...c, ...partial, id } : c)),
      })),
    setActiveDmChannel: (id) => {
      if (id === null) {
        set({ activeDmChannelId: null });
        return;
      }
      useNotificationStore.getState().markReadByDmChannel(id);
      set({ activeDmChannelId: id, dmUnreadCounts: without(get().dmUnreadCounts, id) });
      api.post(apiPath`/dm/${id}/read`).catch(() => {
        /* the count is cleared here either way */
      });
    },
    setDmMessages: (dmId, list, cursor, more) =>
      set((s) => ({
        dmMessages: { ...s.dmMessages, [dmId]: list },
        dmCursors: { ...s.dmCursors, [dmId]: cursor },
        dmHasMore: { ...s.dmHasMore, [dmId]: more },
      })),
    prependDmMessages: (dmId, older, cursor, more) =>
      set((s) => ({
        dmMessages: { ...s.dmMessages, [dmId]: [...older, ...(s.dmMessages[dmId] ?? [])] },
        dmCursors: { ...s.dmCursors, [dmId]: cursor },
        dmHasMore: { ...s.dmHasMore, [dmId]: more },
      })),
    addDmMessage: (dmId, message) =>
      set((s) => {
        const list = appendOnce(s.dmMessages[dmId], message);
        return list ? { dmMessages: { ...s.dmMessages, [dmId]: list } } : s;
      }),
    catchUpDmMessages: (dmId, page, cursor, more) => {
      const s = get();
      const caught = mergeNewestPage(s.dmMessages[dmId] ?? [], page, !more);
      const pageStands = caught.replaced || !(dmId in s.dmHasMore);
      set({
        dmMessages: { ...s.dmMessages, [dmId]: caught.list },
        ...(pageStands
          ? {
              dmCursors: { ...s.dmCursors, [dmId]: cursor },
              dmHasMore: { ...s.dmHasMore, [dmId]: more },
            }
          : {}),
      });
      return caught.missed;
    },
    removeDmMessage: (dmId, messageId) =>
      set((s) => {
        const list = s.dmMessages[dmId];
        if (!list?.some((m) => m.id === messageId)) return s;
        return { dmMessages: { ...s.dmMessages, [dmId]: list.filter((m) => m.id !== messageId) } };
      }),
    incrementDmUnread: (dmId, by = 1) =>
      set((s) => ({
        dmUnreadCounts: { ...s.dmUnreadCounts, [dmId]: (s.dmUnreadCounts[dmId] ?? 0) + by },
      })),
    dropDeletedDmMessage: (dmId, messageId) =>
      set((s) => {
        const list = s.dmMessages[dmId];
        const at = list?.findIndex((m) => m.id === messageId) ?? -1;
        if (!list || at < 0) return s;
        const unread = s.dmUnreadCounts[dmId] ?? 0;
        const counted = unread > 0 && at >= list.length - unread;
        return {
          dmMessages: { ...s.dmMessages, [dmId]: list.filter((m) => m.id !== messageId) },
          ...(counted
            ? {
                dmUnreadCounts:
                  unread > 1
                    ? { ...s.dmUnreadCounts, [dmId]: unread - 1 }
                    : without(s.dmUnreadCounts, dmId),
              }
            : {}),
        };
      }),
    clearDmUnread: (dmId) => set((s) => ({ dmUnreadCounts: without(s.dmUnreadCounts, dmId) })),

    reset: () => {
      takeQueued();
      set(empty());
    },
  };
});
