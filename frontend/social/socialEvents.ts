import { useMessageStore, type Message } from '../chat/useMessageStore';
import { joinDmChannel } from '../realtime/emit';
import { useNotificationStore } from '../realtime/useNotificationStore';
import type { SocketHandlers } from '../realtime/socketHandlers';
import { userActivityEventSchema, userStatusEventSchema } from '../session/records';
import type { UserStatus } from '../session/types';
import { useAuthStore } from '../session/useAuthStore';
import { onChecked } from '../shell/records/check';
import { isGroupDm } from './dmNames';
import { dropDmChannel } from './friendActions';
import type { DmMember } from '../chat/types';
import { dmService } from './dmService';
import {
  dmMemberAddedEventSchema,
  dmMemberRemovedEventSchema,
  dmMessageDeletedEventSchema,
  dmMessageEventSchema,
  friendAcceptedEventSchema,
  friendRejectedEventSchema,
  friendRemovedEventSchema,
  friendRequestEventSchema,
} from './records';
import type { Friend, FriendRequest } from './types';
import { useFriendStore } from './useFriendStore';

const friends = () => useFriendStore.getState();
const messages = () => useMessageStore.getState();

/** Loads the user's conversations again; a failure keeps the held list. */
export async function reloadDmChannels(): Promise<void> {
  try {
    const channels = await dmService.getMyDmChannels();
    if (Array.isArray(channels)) messages().setDmChannels(channels);
  } catch {
    /* the held list stays */
  }
}

function onRequestReceived(request: FriendRequest): void {
  friends().addPendingRequest(request);
}

function onRequestAccepted({ friend }: { friend: Friend }): void {
  const store = friends();
  store.addFriend(friend);
  // The request between the two is settled, whichever side sent it.
  store.removeRequestsWith(friend.id);
  // An answered request is no longer news, on whichever page it was answered.
  useNotificationStore.getState().markReadByRequester(friend.id);
  if (friend.status && friend.status !== 'OFFLINE') store.setUserStatus(friend.id, friend.status);
}

/** The addressee turned the user's request down: it is no longer "sent", so it may be sent again. */
function onRequestRejected({ requestId }: { requestId: string }): void {
  friends().removePendingRequest(requestId);
}

function onRemoved({ userId }: { userId: string }): void {
  friends().removeFriend(userId);
  friends().removeRequestsWith(userId);
}

function onDmNew({ dmChannelId, message }: { dmChannelId: string; message: Message }): void {
  const store = messages();
  store.addDmMessage(dmChannelId, message);
  const channel = store.dmChannels.find((c) => c.id === dmChannelId);
  if (!channel) {
    void reloadDmChannels();
  } else {
    store.updateDmChannel(dmChannelId, {
      lastMessage: { content: message.content, createdAt: message.createdAt },
    });
  }
  const own = message.userId === useAuthStore.getState().user?.id;
  if (!own && dmChannelId !== store.activeDmChannelId) store.incrementDmUnread(dmChannelId);
}

/** A message its author deleted: every member's conversation, count and list line drop it. */
function onDmMessageDeleted({
  dmChannelId,
  messageId,
  lastMessage,
}: {
  dmChannelId: string;
  messageId: string;
  lastMessage?: { content: string; createdAt: string } | null;
}): void {
  const store = messages();
  store.dropDeletedDmMessage(dmChannelId, messageId);
  if (!store.dmChannels.some((c) => c.id === dmChannelId) || lastMessage === undefined) return;
  store.updateDmChannel(dmChannelId, { lastMessage });
}

function onMemberAdded({ dmChannelId, member }: { dmChannelId: string; member: DmMember }): void {
  const channel = messages().dmChannels.find((c) => c.id === dmChannelId);
  if (!channel || channel.members.some((m) => m.userId === member.userId)) return;
  messages().updateDmChannel(dmChannelId, { members: [...channel.members, member] });
}

/** A member left a group: the others' copy drops them; the user's own other sessions drop it. */
function onMemberRemoved({ dmChannelId, userId }: { dmChannelId: string; userId: string }): void {
  if (userId === useAuthStore.getState().user?.id) {
    dropDmChannel(dmChannelId);
    return;
  }
  const channel = messages().dmChannels.find((c) => c.id === dmChannelId);
  if (!channel?.members.some((m) => m.userId === userId)) return;
  // A group stays a group, whatever the count of those who remain.
  messages().updateDmChannel(dmChannelId, {
    members: channel.members.filter((m) => m.userId !== userId),
    isGroup: isGroupDm(channel),
  });
}

/**
 * The friends' side of the presence events: both lists take the status itself, so Active Now and
 * the friends list show idle and do-not-disturb as the member list does.
 */
function onStatus({ userId, status }: { userId: string; status: UserStatus }): void {
  friends().setUserStatus(userId, status);
}

/** The friends and direct-message handlers of the server events. */
export const socialSocketHandlers: SocketHandlers = {
  'friend:request_received': onChecked(
    'friend:request_received',
    friendRequestEventSchema,
    onRequestReceived,
  ),
  'friend:request_accepted': onChecked(
    'friend:request_accepted',
    friendAcceptedEventSchema,
    onRequestAccepted,
  ),
  'friend:request_rejected': onChecked(
    'friend:request_rejected',
    friendRejectedEventSchema,
    onRequestRejected,
  ),
  'friend:removed': onChecked('friend:removed', friendRemovedEventSchema, onRemoved),
  'dm:new': onChecked('dm:new', dmMessageEventSchema, onDmNew),
  'dm:member_added': onChecked('dm:member_added', dmMemberAddedEventSchema, onMemberAdded),
  'dm:member_removed': onChecked('dm:member_removed', dmMemberRemovedEventSchema, onMemberRemoved),
  'dm:message_deleted': onChecked(
    'dm:message_deleted',
    dmMessageDeletedEventSchema,
    onDmMessageDeleted,
  ),
  'dm:channel_created': () => reloadDmChannels(),
  'user:status': onChecked('user:status', userStatusEventSchema, onStatus),
  'user:activity': onChecked('user:activity', userActivityEventSchema, (p) =>
    friends().updateFriendActivity(p.userId, p.activity, p.details),
  ),
};

/** A user the friends list knows, for the incoming-call notification. */
export const findFriend = (userId: string): Friend | undefined =>
  friends().friends.find((f) => f.id === userId);

/** The direct messages' step of the reconnect resync: the open conversation's room again. */
export function rejoinOpenDm(): void {
  const dmChannelId = useMessageStore.getState().activeDmChannelId;
  if (dmChannelId) joinDmChannel(dmChannelId);
}
