import { screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { useMessageStore } from '../chat/useMessageStore';
import { useServerStore } from '../servers/useServerStore';
import { fakeApi } from '../session/testAdapter';
import { useAuthStore } from '../session/useAuthStore';
import { useToastStore } from '../shell/feedback/useToastStore';
import { renderAt } from '../test/render';
import { ActiveNowPanel } from './ActiveNowPanel';
import { useFriendStore } from './useFriendStore';

const me = { id: 'u-me', email: 'me@b.test', username: 'me', displayName: 'Me', avatarUrl: null };
const ada = { id: 'u-ada', username: 'ada', displayName: 'Ada', status: 'ONLINE' as const };
const dm = { id: 'dm-ada', members: [{ userId: 'u-me' }, { userId: 'u-ada' }] };

let server: ReturnType<typeof fakeApi>;
let refuse = false;
beforeEach(() => {
  refuse = false;
  useAuthStore.setState({ user: me });
  useFriendStore.setState({ friends: [ada], onlineFriends: [ada] });
  useServerStore.setState({ activeServerId: 's-1' });
  useToastStore.setState({ toasts: [] });
  server = fakeApi((r) =>
    r.method === 'POST' && r.path === '/dm'
      ? refuse
        ? { status: 500 }
        : { status: 200, data: dm }
      : { status: 200, data: {} },
  );
});
afterEach(() => {
  server.restore();
  useMessageStore.getState().reset();
  useFriendStore.getState().reset();
  useServerStore.getState().reset();
});

describe('a click on an Active Now row', () => {
  test.each([
    ['outside home goes home and opens the conversation', '/lfg', 'PUSH'],
    ['at home opens the conversation where it is', '/', 'POP'],
  ])('%s', async (_name, path, action) => {
    const { router } = renderAt(<ActiveNowPanel />, path);
    await userEvent.click(screen.getByRole('button', { name: /Ada/ }));
    await waitFor(() => expect(useMessageStore.getState().activeDmChannelId).toBe('dm-ada'));
    await waitFor(() => expect(router.state.location.pathname).toBe('/'));
    expect(router.state.historyAction).toBe(action);
    expect(useServerStore.getState().activeServerId).toBeNull();
    expect(server.seen.find((r) => r.path === '/dm')?.body).toEqual({ targetUserId: 'u-ada' });
  });

  test('that cannot open the conversation says so and stays where it is', async () => {
    refuse = true;
    const { router } = renderAt(<ActiveNowPanel />, '/lfg');
    await userEvent.click(screen.getByRole('button', { name: /Ada/ }));
    await waitFor(() =>
      expect(useToastStore.getState().toasts.map((t) => t.type)).toEqual(['error']),
    );
    expect(router.state.location.pathname).toBe('/lfg');
    expect(useMessageStore.getState().activeDmChannelId).toBeNull();
  });
});
