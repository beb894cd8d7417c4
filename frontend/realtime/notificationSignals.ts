import type { Preferences } from '../shell/preferences/preferences';
import type { NewNotification } from './useNotificationStore';

/** The signals one server event raises; each part is absent when it is not raised. */
export interface Signals {
  entry?: NewNotification;
  tone?: 'message' | 'mention';
  desktop?: { title: string; body: string };
}

export type SignalPreferences = Pick<
  Preferences,
  | 'desktopNotifications'
  | 'notifyOnMessage'
  | 'notifyOnMention'
  | 'notifyOnDm'
  | 'notifyOnFriendRequest'
>;

export interface Me {
  id?: string;
  username?: string;
}

interface Author {
  username?: string;
  displayName?: string | null;
  avatarUrl?: string | null;
}

const record = (value: unknown): Record<string, unknown> | undefined =>
  typeof value === 'object' && value !== null ? (value as Record<string, unknown>) : undefined;
const text = (value: unknown): string | undefined =>
  typeof value === 'string' && value !== '' ? value : undefined;

interface KnownAuthor {
  username?: string;
  displayName?: string;
  avatarUrl?: string;
}

function authorOf(value: unknown): KnownAuthor {
  const user = record(value);
  return {
    username: text(user?.username),
    displayName: text(user?.displayName),
    avatarUrl: text(user?.avatarUrl),
  };
}

export function isMention(content: string | undefined, me: Me): boolean {
  if (!me.id || !me.username || !content) return false;
  return content.includes(`@${me.username}`) || content.includes(`<@${me.id}>`);
}

/** A message the user wrote (on another device) raises nothing for that user. */
const isOwn = (message: Record<string, unknown>, me: Me) =>
  !!me.id && (message.userId === me.id || record(message.user)?.id === me.id);

export interface ChannelContext {
  me: Me;
  openChannelId: string | null;
  /** The channel's name and server, when it is in the active server's list. */
  channel?: { name?: string; serverId?: string; serverName?: string };
  prefs: SignalPreferences;
}

/** "message:new" {`channelId`, `message`}. */
export function channelMessageSignals(payload: unknown, ctx: ChannelContext): Signals {
  const p = record(payload);
  const message = record(p?.message);
  const channelId = text(p?.channelId);
  if (!p || !message || !channelId || channelId === ctx.openChannelId || isOwn(message, ctx.me)) {
    return {};
  }
  const content = typeof message.content === 'string' ? message.content : '';
  const mention = isMention(content, ctx.me);
  const serverName = ctx.channel?.serverName ?? 'Server';
  const channelName = ctx.channel?.name ?? 'channel';
  const author = authorOf(message.user);
  const signals: Signals = {
    entry: {
      type: 'server_message',
      title: mention ? `${serverName} (mention)` : serverName,
      body: `#${channelName}: ${content.slice(0, 80)}`,
      serverId: ctx.channel?.serverId,
      channelId,
      channelName: ctx.channel?.name,
      serverName: ctx.channel?.serverName,
    },
  };
  const { prefs } = ctx;
  if (mention && prefs.notifyOnMention) signals.tone = 'mention';
  else if (prefs.notifyOnMessage) signals.tone = 'message';
  if (prefs.desktopNotifications && (prefs.notifyOnMessage || (mention && prefs.notifyOnMention))) {
    const name = author.displayName ?? author.username;
    const start = content.slice(0, 100);
    signals.desktop = {
      title: mention
        ? `${serverName} — @${ctx.me.username ?? ''}`
        : `${serverName} — #${channelName}`,
      body: !content ? 'Yeni mesaj' : name ? `${name}: ${start}` : start,
    };
  }
  return signals;
}

/** "dm:new" {`dmChannelId`, `message`}. */
export function dmMessageSignals(
  payload: unknown,
  ctx: { me: Me; openDmChannelId: string | null; prefs: SignalPreferences },
): Signals {
  const p = record(payload);
  const message = record(p?.message);
  const dmChannelId = text(p?.dmChannelId);
  if (!message || !dmChannelId || dmChannelId === ctx.openDmChannelId || isOwn(message, ctx.me)) {
    return {};
  }
  const content = typeof message.content === 'string' ? message.content : '';
  const author = authorOf(message.user);
  const title = author.displayName ?? author.username ?? 'DM';
  const signals: Signals = {
    entry: {
      type: 'dm',
      title,
      body: content.slice(0, 80),
      dmChannelId,
      avatarUrl: author.avatarUrl,
    },
  };
  if (ctx.prefs.notifyOnDm) {
    signals.tone = 'message';
    if (ctx.prefs.desktopNotifications) {
      signals.desktop = { title, body: content ? content.slice(0, 100) : 'Yeni mesaj' };
    }
  }
  return signals;
}

/** "dm:call_start" {`dmChannelId`, `callerId`}. */
export function callSignals(
  payload: unknown,
  ctx: { callActive: boolean; caller?: Author; prefs: SignalPreferences },
): Signals {
  const p = record(payload);
  const dmChannelId = text(p?.dmChannelId);
  if (!dmChannelId || ctx.callActive) return {};
  const title = ctx.caller?.displayName || ctx.caller?.username || 'User';
  const signals: Signals = {
    entry: {
      type: 'dm',
      title,
      body: 'Incoming call',
      dmChannelId,
      avatarUrl: ctx.caller?.avatarUrl ?? undefined,
    },
  };
  if (ctx.prefs.desktopNotifications) signals.desktop = { title, body: 'Incoming call' };
  return signals;
}

/** "friend:request_received" {`id`, `requesterId`, `addresseeId`, `requester`, `createdAt`}. */
export function friendRequestSignals(payload: unknown, ctx: { prefs: SignalPreferences }): Signals {
  const p = record(payload);
  if (!p || !text(p.id)) return {};
  const requester = authorOf(p.requester);
  const title = requester.displayName ?? requester.username ?? 'User';
  const body = 'sent you a friend request';
  const signals: Signals = {
    entry: {
      type: 'friend_request',
      title,
      body,
      avatarUrl: requester.avatarUrl,
      requesterId: text(p.requesterId),
    },
  };
  if (ctx.prefs.notifyOnFriendRequest) {
    signals.tone = 'message';
    if (ctx.prefs.desktopNotifications) signals.desktop = { title, body };
  }
  return signals;
}
