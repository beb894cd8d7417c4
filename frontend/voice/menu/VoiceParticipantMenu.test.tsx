import { fireEvent, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { useMessageStore } from '../../chat/useMessageStore';
import { useServerStore } from '../../servers/useServerStore';
import { useAuthStore } from '../../session/useAuthStore';
import { fakeApi } from '../../session/testAdapter';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { useFriendStore } from '../../social/useFriendStore';
import { renderAt } from '../../test/render';
import { useProfileModalStore } from '../../profile/useProfileModalStore';
import { useReportStore } from '../../settings/report/useReportStore';
import { useUserVolumeStore } from '../useUserVolumeStore';
import { useVoiceStore } from '../useVoiceStore';
import { VoiceParticipantMenu } from './VoiceParticipantMenu';

const me = {
  id: 'u-demo',
  email: 'd@b.test',
  username: 'demo',
  displayName: 'Demo',
  avatarUrl: null,
};
const member = (userId: string, username: string, permissions: Record<string, boolean> = {}) => ({
  id: `m-${userId}`,
  userId,
  user: { id: userId, username, displayName: username.toUpperCase() },
  roles: [{ permissions }],
});
const lobby = { id: 'c-lobby', name: 'Lobby', type: 'VOICE' };
const squad = { id: 'c-squad', name: 'Squad', type: 'VOICE' };
const general = { id: 'c-general', name: 'general', type: 'TEXT' };

function setServer({
  owner = 'u-owner',
  members = [member('u-demo', 'demo'), member('u-kai', 'kai')],
  channels = [lobby, squad, general],
} = {}) {
  useServerStore.setState({
    servers: [{ id: 's-1', name: 'S', ownerId: owner, memberCount: 2, createdAt: '' }],
    activeServerId: 's-1',
    channels,
    members,
    voiceChannelParticipants: { 'c-lobby': ['u-demo', 'u-kai', 'u-stranger'] },
  } as never);
}

const open = (userId: string, extra: { isScreenSharing?: boolean } = {}) =>
  renderAt(
    <VoiceParticipantMenu
      userId={userId}
      displayName={userId}
      x={10}
      y={10}
      onClose={() => {}}
      {...extra}
    />,
  );
const labels = () =>
  screen.queryAllByRole('menuitem').map((item) => item.textContent?.replace('›', ''));

beforeEach(() => {
  useToastStore.setState({ toasts: [] });
  useAuthStore.setState({ user: me });
  useVoiceStore.setState({ isConnected: true, activeVoiceChannelId: 'c-lobby' });
});
afterEach(() => {
  useFriendStore.getState().reset();
  useServerStore.getState().reset();
  useVoiceStore.getState().reset();
  useProfileModalStore.getState().reset();
  useReportStore.setState({ target: null });
});

describe('what the menu offers', () => {
  test.each([
    [
      'a member, by the owner',
      'u-demo',
      'u-kai',
      [member('u-demo', 'demo'), member('u-kai', 'kai')],
      true,
      true,
    ],
    [
      'a member, by a member with kick_members',
      'u-owner',
      'u-kai',
      [member('u-demo', 'demo', { kick_members: true }), member('u-kai', 'kai')],
      true,
      true,
    ],
    [
      'a member, by a member without it',
      'u-owner',
      'u-kai',
      [member('u-demo', 'demo'), member('u-kai', 'kai')],
      false,
      true,
    ],
    ['oneself, by the owner', 'u-demo', 'u-demo', [member('u-demo', 'demo')], false, false],
    ['someone who is not a member', 'u-demo', 'u-stranger', [member('u-demo', 'demo')], true, true],
  ])('for %s', (_name, owner, target, members, moderation, friend) => {
    setServer({ owner, members });
    open(target);
    const shown = labels();
    expect(shown.includes('Mute User')).toBe(moderation);
    expect(shown.includes('Kick from Voice')).toBe(moderation);
    expect(shown.includes('Move to Room')).toBe(moderation);
    expect(shown.includes('Arkadaş Ekle')).toBe(friend);
    expect(shown.includes('Report')).toBe(target !== 'u-demo');
  });

  test('no move item without another voice or video channel', () => {
    setServer({ owner: 'u-demo', channels: [lobby, general] });
    open('u-kai');
    expect(labels()).not.toContain('Move to Room');
    expect(labels()).toContain('Mute User');
  });

  test('the screen-audio slider only for someone who shares', () => {
    setServer();
    const { unmount } = open('u-kai');
    expect(screen.queryByRole('slider', { name: 'Screen Audio' })).toBeNull();
    unmount();
    open('u-kai', { isScreenSharing: true });
    expect(screen.getByRole('slider', { name: 'Screen Audio' })).toBeTruthy();
  });
});

test('the volume slider stores the value and shows it', () => {
  setServer();
  useUserVolumeStore.getState().setVolume('u-kai', 80);
  open('u-kai');
  expect(screen.getByText('Microphone Volume - 80%')).toBeTruthy();
  const slider = screen.getByRole('slider', { name: 'Microphone Volume' });
  fireEvent.change(slider, { target: { value: '0' } });
  expect(useUserVolumeStore.getState().getVolume('u-kai')).toBe(0);
  expect(screen.getByText('Microphone Volume - 0%')).toBeTruthy();
});

const request = (id: string, requesterId: string, addresseeId: string) => ({
  id,
  requesterId,
  addresseeId,
  status: 'PENDING' as const,
  createdAt: '2026-01-01T00:00:00.000Z',
});

test.each([
  ['a friend', { friends: [{ id: 'u-kai', username: 'kai' }] }, null],
  ['someone already asked', { pendingRequests: [request('r-1', 'u-demo', 'u-kai')] }, null],
  [
    'someone who asked the own user',
    { pendingRequests: [request('r-2', 'u-kai', 'u-demo')] },
    'Pending request',
  ],
  ['anyone else', {}, 'Arkadaş Ekle'],
])('the friend item for %s', (_name, friends, label) => {
  setServer();
  useFriendStore.setState(friends as never);
  open('u-kai');
  const shown = labels();
  expect(shown.filter((l) => l === 'Arkadaş Ekle' || l === 'Pending request')).toEqual(
    label ? [label] : [],
  );
});

describe('add friend', () => {
  const sent = (id: string) => ({ status: 200, data: request(id, 'u-demo', 'u-x') });

  test.each([
    ['the member record’s user name', 'u-kai', 'KAI', 'kai'],
    ['the shown name of someone who is not a member', 'u-stranger', 'Stranger', 'Stranger'],
  ])('asks by %s and keeps the request', async (_name, userId, shown, username) => {
    setServer();
    const server = fakeApi((r) => (r.path === '/friends/request' ? sent('r-9') : { status: 404 }));
    try {
      renderAt(
        <VoiceParticipantMenu userId={userId} displayName={shown} x={1} y={1} onClose={() => {}} />,
      );
      await userEvent.click(screen.getByRole('menuitem', { name: 'Arkadaş Ekle' }));
      await waitFor(() =>
        expect(useToastStore.getState().toasts.map((t) => t.message)).toContain(
          'Arkadaşlık isteği gönderildi',
        ),
      );
      expect(server.seen.map((r) => r.body)).toEqual([{ username }]);
      expect(useFriendStore.getState().pendingRequests.map((r) => r.id)).toEqual(['r-9']);
    } finally {
      server.restore();
    }
  });

  test('a refusal shows the error and keeps no request', async () => {
    setServer();
    const server = fakeApi(() => ({ status: 404, data: { message: 'User not found' } }));
    try {
      open('u-kai');
      await userEvent.click(screen.getByRole('menuitem', { name: 'Arkadaş Ekle' }));
      await waitFor(() =>
        expect(useToastStore.getState().toasts.map((t) => t.type)).toContain('error'),
      );
      expect(useFriendStore.getState().pendingRequests).toEqual([]);
    } finally {
      server.restore();
    }
  });
});

test('profile and report open their dialogs', async () => {
  setServer();
  const { unmount } = open('u-kai');
  await userEvent.click(screen.getByRole('menuitem', { name: 'View Profile' }));
  expect(useProfileModalStore.getState()).toMatchObject({ isOpen: true, userId: 'u-kai' });
  unmount();
  open('u-kai');
  await userEvent.click(screen.getByRole('menuitem', { name: 'Report' }));
  expect(useReportStore.getState().target).toEqual({
    targetType: 'USER',
    targetId: 'u-kai',
    targetName: 'u-kai',
  });
});

test('moderation posts for the right channels and reports the result', async () => {
  setServer({ owner: 'u-demo' });
  const server = fakeApi((request) =>
    request.path.endsWith('kick-user')
      ? { status: 403, data: { message: 'Missing permission' } }
      : { status: 200, data: {} },
  );
  try {
    const { unmount } = open('u-kai');
    await userEvent.hover(screen.getByRole('menuitem', { name: /Move to Room/ }));
    await userEvent.click(await screen.findByRole('menuitem', { name: 'Squad' }));
    unmount();
    open('u-kai');
    await userEvent.click(screen.getByRole('menuitem', { name: 'Kick from Voice' }));
    await waitFor(() => expect(server.seen).toHaveLength(2));
    expect(server.seen.map((r) => [r.path, r.body])).toEqual([
      ['/voice/channels/c-squad/move-user', { targetUserId: 'u-kai', fromChannelId: 'c-lobby' }],
      ['/voice/channels/c-lobby/kick-user', { userId: 'u-kai' }],
    ]);
    await waitFor(() =>
      expect(useToastStore.getState().toasts.map((t) => t.message)).toEqual([
        'Kullanıcı taşındı',
        'Missing permission',
      ]),
    );
  } finally {
    server.restore();
  }
});

describe('mute and kick from a channel card act on the channel the participant is in', () => {
  test.each([
    ['the moderator is in another channel', 'c-lobby'],
    ['the moderator is not in voice', null],
  ])('%s', async (_name, ownChannel) => {
    setServer({ owner: 'u-demo' });
    useServerStore.setState({ voiceChannelParticipants: { 'c-squad': ['u-kai'] } });
    useVoiceStore.setState({ isConnected: ownChannel !== null, activeVoiceChannelId: ownChannel });
    const server = fakeApi(() => ({ status: 200, data: {} }));
    try {
      for (const item of ['Mute User', 'Kick from Voice']) {
        const { unmount } = open('u-kai');
        await userEvent.click(screen.getByRole('menuitem', { name: item }));
        unmount();
      }
      await waitFor(() => expect(server.seen).toHaveLength(2));
      expect(server.seen.map((r) => [r.path, r.body])).toEqual([
        ['/voice/channels/c-squad/mute-user', { userId: 'u-kai' }],
        ['/voice/channels/c-squad/kick-user', { userId: 'u-kai' }],
      ]);
    } finally {
      server.restore();
    }
  });

  test('nobody’s channel known: nothing is posted and the menu says so', async () => {
    setServer({ owner: 'u-demo' });
    useVoiceStore.setState({ isConnected: false, activeVoiceChannelId: null });
    const server = fakeApi(() => ({ status: 200, data: {} }));
    try {
      open('u-nowhere');
      await userEvent.click(screen.getByRole('menuitem', { name: 'Mute User' }));
      await waitFor(() =>
        expect(useToastStore.getState().toasts.map((t) => t.message)).toEqual([
          'Ses kanalı bulunamadı',
        ]),
      );
      expect(server.seen).toEqual([]);
    } finally {
      server.restore();
    }
  });
});

test('send message opens the direct conversation on the home screen', async () => {
  setServer();
  const server = fakeApi((request) =>
    request.path === '/dm' ? { status: 200, data: { id: 'dm-9', members: [] } } : { status: 404 },
  );
  try {
    const { router } = renderAt(
      <VoiceParticipantMenu userId="u-kai" displayName="kai" x={1} y={1} onClose={() => {}} />,
      '/channels',
    );
    await userEvent.click(screen.getByRole('menuitem', { name: 'Send Message' }));
    await waitFor(() => expect(useMessageStore.getState().activeDmChannelId).toBe('dm-9'));
    expect(server.seen[0]?.body).toEqual({ targetUserId: 'u-kai' });
    expect(useServerStore.getState().activeServerId).toBeNull();
    expect(router.state.location.pathname).toBe('/');
  } finally {
    server.restore();
  }
});
