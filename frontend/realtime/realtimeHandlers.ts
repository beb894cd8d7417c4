import { channelMessageEventSchema } from '../chat/records';
import { useMessageStore } from '../chat/useMessageStore';
import { useServerStore } from '../servers/useServerStore';
import { userStatusEventSchema } from '../session/records';
import { useAuthStore } from '../session/useAuthStore';
import { useSettingsStore } from '../shell/preferences/useSettingsStore';
import { onChecked } from '../shell/records/check';
import {
  callStartEventSchema,
  dmMessageEventSchema,
  friendRequestEventSchema,
} from '../social/records';
import { showDesktopNotification } from './desktopNotification';
import { realtimeLinks } from './links';
import {
  callSignals,
  channelMessageSignals,
  dmMessageSignals,
  friendRequestSignals,
  type Signals,
} from './notificationSignals';
import { applyOwnStatus } from './presence';
import { REALTIME_AREA, registerSocketHandlers } from './socketHandlers';
import { playMentionSound, playMessageSound } from './sounds';
import { useNotificationStore } from './useNotificationStore';

function raise(signals: Signals): void {
  if (signals.entry) useNotificationStore.getState().addNotification(signals.entry);
  if (signals.tone === 'mention') playMentionSound();
  else if (signals.tone === 'message') playMessageSound();
  if (signals.desktop) void showDesktopNotification(signals.desktop.title, signals.desktop.body);
}

const me = () => {
  const user = useAuthStore.getState().user;
  return { id: user?.id, username: user?.username };
};
const prefs = () => useSettingsStore.getState();

function channelContext(channelId: string) {
  const servers = useServerStore.getState();
  const channel = servers.channels.find((c) => c.id === channelId);
  const server = channel ? servers.servers.find((s) => s.id === servers.activeServerId) : undefined;
  return channel
    ? { name: channel.name, serverId: server?.id, serverName: server?.name ?? undefined }
    : undefined;
}

/** The realtime area's own handlers: the notification signals and the signed-in user's status. */
registerSocketHandlers(REALTIME_AREA, {
  'message:new': onChecked('message:new', channelMessageEventSchema, (payload) =>
    raise(
      channelMessageSignals(payload, {
        me: me(),
        openChannelId: useServerStore.getState().activeChannelId,
        channel: channelContext(payload.channelId),
        prefs: prefs(),
      }),
    ),
  ),
  'dm:new': onChecked('dm:new', dmMessageEventSchema, (payload) =>
    raise(
      dmMessageSignals(payload, {
        me: me(),
        openDmChannelId: useMessageStore.getState().activeDmChannelId,
        prefs: prefs(),
      }),
    ),
  ),
  'dm:call_start': onChecked('dm:call_start', callStartEventSchema, (payload) =>
    raise(
      callSignals(payload, {
        callActive: realtimeLinks.isDirectCallActive(),
        caller: realtimeLinks.findFriend(payload.callerId),
        prefs: prefs(),
      }),
    ),
  ),
  'friend:request_received': onChecked(
    'friend:request_received',
    friendRequestEventSchema,
    (payload) => raise(friendRequestSignals(payload, { prefs: prefs() })),
  ),
  'user:status': onChecked('user:status', userStatusEventSchema, applyOwnStatus),
});
