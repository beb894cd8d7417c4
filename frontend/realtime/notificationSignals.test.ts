import { describe, expect, test } from 'vitest';
import {
  callSignals,
  channelMessageSignals,
  dmMessageSignals,
  friendRequestSignals,
  type SignalPreferences,
} from './notificationSignals';

const on: SignalPreferences = {
  desktopNotifications: true,
  notifyOnMessage: true,
  notifyOnMention: true,
  notifyOnDm: true,
  notifyOnFriendRequest: true,
};
const me = { id: 'u-demo', username: 'demo' };
const lounge = { name: 'general', serverId: 's1', serverName: 'Lounge' };
const message = (content: string, userId = 'u-mira') => ({
  channelId: 'c-general',
  message: { id: 'm1', userId, content, user: { username: 'mira', displayName: 'Mira' } },
});
const channel = (
  payload: unknown,
  prefs: Partial<SignalPreferences> = {},
  open: string | null = 'c-other',
) =>
  channelMessageSignals(payload, {
    me,
    openChannelId: open,
    channel: lounge,
    prefs: { ...on, ...prefs },
  });

describe('channel messages', () => {
  test.each([
    ['plain message', 'hello', {}, 'message', 'Lounge — #general', 'Mira: hello'],
    ['mention by name', 'hi @demo', {}, 'mention', 'Lounge — @demo', 'Mira: hi @demo'],
    ['mention by id', 'hi <@u-demo>', {}, 'mention', 'Lounge — @demo', 'Mira: hi <@u-demo>'],
    [
      'a longer name is a mention too',
      '@demo_2 look',
      {},
      'mention',
      'Lounge — @demo',
      'Mira: @demo_2 look',
    ],
    [
      'mention tone off',
      'hi @demo',
      { notifyOnMention: false },
      'message',
      'Lounge — @demo',
      'Mira: hi @demo',
    ],
    [
      'message off, mention on',
      'hi @demo',
      { notifyOnMessage: false },
      'mention',
      'Lounge — @demo',
      'Mira: hi @demo',
    ],
    ['message off, plain', 'hello', { notifyOnMessage: false }, undefined, undefined, undefined],
    ['desktop off', 'hello', { desktopNotifications: false }, 'message', undefined, undefined],
    ['only attachments', '', {}, 'message', 'Lounge — #general', 'Yeni mesaj'],
  ])('%s', (_, content, prefs, tone, title, body) => {
    const signals = channel(message(content), prefs);
    expect(signals.entry?.type).toBe('server_message');
    expect(signals.tone).toBe(tone);
    expect(signals.desktop).toEqual(title ? { title, body } : undefined);
  });

  test('the entry: server, mention mark, channel and the first 80 characters', () => {
    const long = `@demo ${'x'.repeat(200)}`;
    expect(channel(message(long)).entry).toEqual({
      type: 'server_message',
      title: 'Lounge (mention)',
      body: `#general: ${long.slice(0, 80)}`,
      serverId: 's1',
      channelId: 'c-general',
      channelName: 'general',
      serverName: 'Lounge',
    });
    expect(channel(message(long)).desktop?.body).toBe(`Mira: ${long.slice(0, 100)}`);
  });

  test('a channel outside the active server falls back to "Server" and "channel"', () => {
    const signals = channelMessageSignals(message('hello'), { me, openChannelId: null, prefs: on });
    expect(signals.entry?.title).toBe('Server');
    expect(signals.entry?.body).toBe('#channel: hello');
    expect(signals.desktop?.title).toBe('Server — #channel');
  });

  test.each([
    ['the open channel', message('hi'), 'c-general'],
    ['an own message from another device', message('hi @demo', 'u-demo'), null],
    ['no payload', null, null],
    ['an empty payload', {}, null],
    ['a text payload', 'x', null],
    ['no message', { channelId: 'c1' }, null],
    ['no channel', { message: { content: 'hi' } }, null],
  ])('nothing for %s', (_, payload, open) => {
    expect(channel(payload, {}, open)).toEqual({});
  });
});

describe('direct messages, calls and friend requests', () => {
  const dm = (content: string, userId = 'u-mira', prefs: Partial<SignalPreferences> = {}) =>
    dmMessageSignals(
      {
        dmChannelId: 'd1',
        message: { userId, content, user: { username: 'mira', avatarUrl: '/a.png' } },
      },
      { me, openDmChannelId: 'd-open', prefs: { ...on, ...prefs } },
    );

  test('a DM', () => {
    expect(dm('hey')).toEqual({
      entry: { type: 'dm', title: 'mira', body: 'hey', dmChannelId: 'd1', avatarUrl: '/a.png' },
      tone: 'message',
      desktop: { title: 'mira', body: 'hey' },
    });
    expect(dm('').entry?.body).toBe('');
    expect(dm('').desktop?.body).toBe('Yeni mesaj');
    expect(Object.keys(dm('hey', 'u-mira', { notifyOnDm: false }))).toEqual(['entry']);
    expect(dm('hey', 'u-demo')).toEqual({});
  });

  test('a call while another is on raises nothing; otherwise no tone', () => {
    const payload = { dmChannelId: 'd1', callerId: 'u-mira' };
    const caller = { username: 'mira', displayName: 'Mira' };
    expect(callSignals(payload, { callActive: true, caller, prefs: on })).toEqual({});
    expect(callSignals(payload, { callActive: false, caller, prefs: on })).toEqual({
      entry: {
        type: 'dm',
        title: 'Mira',
        body: 'Incoming call',
        dmChannelId: 'd1',
        avatarUrl: undefined,
      },
      desktop: { title: 'Mira', body: 'Incoming call' },
    });
    expect(callSignals(payload, { callActive: false, prefs: on }).entry?.title).toBe('User');
  });

  test('a friend request', () => {
    const payload = { id: 'f1', requesterId: 'u-mira', requester: { username: 'mira' } };
    expect(friendRequestSignals(payload, { prefs: on })).toEqual({
      entry: {
        type: 'friend_request',
        title: 'mira',
        body: 'sent you a friend request',
        avatarUrl: undefined,
        requesterId: 'u-mira',
      },
      tone: 'message',
      desktop: { title: 'mira', body: 'sent you a friend request' },
    });
    expect(
      friendRequestSignals({ id: 'f2' }, { prefs: { ...on, notifyOnFriendRequest: false } }),
    ).toEqual({
      entry: {
        type: 'friend_request',
        title: 'User',
        body: 'sent you a friend request',
        avatarUrl: undefined,
      },
    });
    expect(friendRequestSignals({ requester: { username: 'mira' } }, { prefs: on })).toEqual({});
  });
});
