import { useMessageStore, type Message } from '../chat/useMessageStore';
import { provideRealtimeLinks } from '../realtime/links';
import { registerSocketHandlers } from '../realtime/socketHandlers';
import { userActivityEventSchema, userStatusEventSchema } from '../session/records';
import type { UserStatus } from '../session/types';
import { useAuthStore } from '../session/useAuthStore';
import { onChecked } from '../shell/records/check';
import type { DmMember } from '../chat/types';
import { dmService } from './dmService';
import {
  dmMemberAddedEventSchema,
  dmMessageEventSchema,
  friendAcceptedEventSchema,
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
  if (friend.status && friend.status !== 'OFFLINE') store.setUserOnline(friend.id);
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

function onMemberAdded({ dmChannelId, member }: { dmChannelId: string; member: DmMember }): void {
  const channel = messages().dmChannels.find((c) => c.id === dmChannelId);
  if (!channel || channel.members.some((m) => m.userId === member.userId)) return;
  messages().updateDmChannel(dmChannelId, { members: [...channel.members, member] });
}

/** The friends' side of the presence events: the list knows only online and offline. */
function onStatus({ userId, status }: { userId: string; status: UserStatus }): void {
  if (status === 'OFFLINE') friends().setUserOffline(userId);
  else friends().setUserOnline(userId);
}

/** The friends and direct-message handlers of the server events. */
registerSocketHandlers('social', {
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
  'friend:removed': onChecked('friend:removed', friendRemovedEventSchema, onRemoved),
  'dm:new': onChecked('dm:new', dmMessageEventSchema, onDmNew),
  'dm:member_added': onChecked('dm:member_added', dmMemberAddedEventSchema, onMemberAdded),
  'dm:channel_created': () => reloadDmChannels(),
  'user:status': onChecked('user:status', userStatusEventSchema, onStatus),
  'user:activity': onChecked('user:activity', userActivityEventSchema, (p) =>
    friends().updateFriendActivity(p.userId, p.activity, p.details),
  ),
});

provideRealtimeLinks({
  findFriend: (userId) => friends().friends.find((f) => f.id === userId),
});
