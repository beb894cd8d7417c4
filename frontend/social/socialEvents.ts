import { useMessageStore, type Message } from '../chat/useMessageStore';
import { joinDmChannel } from '../realtime/emit';
import { isUserStatus } from '../realtime/presence';
import { record, text } from '../realtime/payload';
import type { SocketHandlers } from '../realtime/socketHandlers';
import { useAuthStore } from '../session/useAuthStore';
import { dmService } from './dmService';
import { dropDmChannel } from './friendActions';
import type { DmMember } from '../chat/types';
import type { Friend } from './types';
import { useFriendStore } from './useFriendStore';

const textOrNull = (value: unknown): string | null => (typeof value === 'string' ? value : null);

const friends = () => useFriendStore.getState();
const messages = () => useMessageStore.getState();

/** A user record of an event: it needs an id and a user name. */
function friendOf(value: unknown): Friend | undefined {
  const r = record(value);
  if (!r || !text(r.id) || typeof r.username !== 'string') return undefined;
  return r as unknown as Friend;
}

/** Loads the user's conversations again; a failure keeps the held list. */
export async function reloadDmChannels(): Promise<void> {
  try {
    const channels = await dmService.getMyDmChannels();
    if (Array.isArray(channels)) messages().setDmChannels(channels);
  } catch {
    /* the held list stays */
  }
}

function onRequestReceived(payload: unknown): void {
  const p = record(payload);
  const id = text(p?.id);
  const requesterId = text(p?.requesterId);
  const addresseeId = text(p?.addresseeId);
  if (!id || !requesterId || !addresseeId) return;
  friends().addPendingRequest({
    id,
    requesterId,
    addresseeId,
    status: 'PENDING',
    requester: friendOf(p?.requester) ?? null,
    createdAt: text(p?.createdAt) ?? new Date().toISOString(),
  });
}

function onRequestAccepted(payload: unknown): void {
  const friend = friendOf(record(payload)?.friend);
  if (!friend) return;
  const store = friends();
  store.addFriend(friend);
  // The request between the two is settled, whichever side sent it.
  store.removeRequestsWith(friend.id);
  if (friend.status && friend.status !== 'OFFLINE') store.setUserOnline(friend.id);
}

function onRemoved(payload: unknown): void {
  const userId = text(record(payload)?.userId);
  if (!userId) return;
  friends().removeFriend(userId);
  friends().removeRequestsWith(userId);
}

function onDmNew(payload: unknown): void {
  const p = record(payload);
  const dmChannelId = text(p?.dmChannelId);
  const message = record(p?.message);
  if (!dmChannelId || !message || !text(message.id)) return;
  const store = messages();
  store.addDmMessage(dmChannelId, message as unknown as Message);
  const channel = store.dmChannels.find((c) => c.id === dmChannelId);
  if (!channel) {
    void reloadDmChannels();
  } else {
    const content = typeof message.content === 'string' ? message.content : '';
    const createdAt = text(message.createdAt) ?? new Date().toISOString();
    store.updateDmChannel(dmChannelId, { lastMessage: { content, createdAt } });
  }
  const own = message.userId === useAuthStore.getState().user?.id;
  if (!own && dmChannelId !== store.activeDmChannelId) store.incrementDmUnread(dmChannelId);
}

/** A message its author deleted: every member's conversation, count and list line drop it. */
function onDmMessageDeleted(payload: unknown): void {
  const p = record(payload);
  const dmChannelId = text(p?.dmChannelId);
  const messageId = text(p?.messageId);
  if (!p || !dmChannelId || !messageId) return;
  const store = messages();
  store.dropDeletedDmMessage(dmChannelId, messageId);
  if (!store.dmChannels.some((c) => c.id === dmChannelId) || !('lastMessage' in p)) return;
  const last = record(p.lastMessage);
  const content = last && typeof last.content === 'string' ? last.content : undefined;
  const createdAt = text(last?.createdAt);
  store.updateDmChannel(dmChannelId, {
    lastMessage: content !== undefined && createdAt ? { content, createdAt } : null,
  });
}

function onMemberAdded(payload: unknown): void {
  const p = record(payload);
  const dmChannelId = text(p?.dmChannelId);
  const member = record(p?.member);
  if (!dmChannelId || !member || !text(member.userId)) return;
  const channel = messages().dmChannels.find((c) => c.id === dmChannelId);
  if (!channel || channel.members.some((m) => m.userId === member.userId)) return;
  messages().updateDmChannel(dmChannelId, {
    members: [...channel.members, member as unknown as DmMember],
  });
}

/** A member left a group: the others' copy drops them; the user's own other sessions drop it. */
function onMemberRemoved(payload: unknown): void {
  const p = record(payload);
  const dmChannelId = text(p?.dmChannelId);
  const userId = text(p?.userId);
  if (!dmChannelId || !userId) return;
  if (userId === useAuthStore.getState().user?.id) {
    dropDmChannel(dmChannelId);
    return;
  }
  const channel = messages().dmChannels.find((c) => c.id === dmChannelId);
  if (!channel?.members.some((m) => m.userId === userId)) return;
  messages().updateDmChannel(dmChannelId, {
    members: channel.members.filter((m) => m.userId !== userId),
  });
}

/** The friends' side of the presence events: the list knows only online and offline. */
function onStatus(payload: unknown): void {
  const p = record(payload);
  const userId = text(p?.userId);
  if (!userId || !isUserStatus(p?.status)) return;
  if (p.status === 'OFFLINE') friends().setUserOffline(userId);
  else friends().setUserOnline(userId);
}

function onActivity(payload: unknown): void {
  const p = record(payload);
  const userId = text(p?.userId);
  if (userId)
    friends().updateFriendActivity(userId, textOrNull(p?.activity), textOrNull(p?.details));
}

/** The friends and direct-message handlers of the server events. */
export const socialSocketHandlers: SocketHandlers = {
  'friend:request_received': onRequestReceived,
  'friend:request_accepted': onRequestAccepted,
  'friend:removed': onRemoved,
  'dm:new': onDmNew,
  'dm:member_added': onMemberAdded,
  'dm:member_removed': onMemberRemoved,
  'dm:message_deleted': onDmMessageDeleted,
  'dm:channel_created': () => reloadDmChannels(),
  'user:status': onStatus,
  'user:activity': onActivity,
};

/** A user the friends list knows, for the incoming-call notification. */
export const findFriend = (userId: string): Friend | undefined =>
  friends().friends.find((f) => f.id === userId);

/** The direct messages' step of the reconnect resync: the open conversation's room again. */
export function rejoinOpenDm(): void {
  const dmChannelId = useMessageStore.getState().activeDmChannelId;
  if (dmChannelId) joinDmChannel(dmChannelId);
}
