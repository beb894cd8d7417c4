import { act, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { useMessageStore } from '../../chat/useMessageStore';
import { dispatchSocketEvent } from '../../realtime/socketHandlers';
import { fakeApi } from '../../session/testAdapter';
import { renderAt } from '../../test/render';
import { useBoardStore } from '../boards/useBoardStore';
import { ServerDashboard } from '../ServerDashboard';
import { nightOwls as server, signInAs, testChannel } from '../serverFixtures';
import { useServerStore } from '../useServerStore';
import { composeApp } from '../../shell/composition';

composeApp();

const renders = vi.hoisted(() => ({ board: 0, byChannel: new Map<string, number>() }));
vi.mock('./BoardChannelCard', () => ({
  BoardChannelCard: ({ channel }: { channel: { id: string; name: string } }) => {
    renders.board += 1;
    renders.byChannel.set(channel.id, (renders.byChannel.get(channel.id) ?? 0) + 1);
    return <p>board {channel.name}</p>;
  },
}));

let api: ReturnType<typeof fakeApi>;
beforeEach(() => {
  useServerStore.getState().reset();
  useBoardStore.getState().reset();
  useServerStore.setState({
    servers: [server],
    activeServerId: 's1',
    activeChannelId: 'general',
    channels: [
      testChannel('general', { position: 0 }),
      testChannel('b', { type: 'BOARD', position: 1 }),
      testChannel('c', { type: 'BOARD', position: 2 }),
    ],
    categories: [],
  });
  signInAs('owner');
  api = fakeApi(() => ({ status: 200, data: [] }));
});
afterEach(() => api.restore());

test("the selected channel's new messages redraw its card and no other", async () => {
  renderAt(<ServerDashboard />);
  await screen.findByText('board b');
  await vi.waitFor(() => expect(useBoardStore.getState().posts.b).toEqual([]));
  const before = renders.board;
  for (let i = 0; i < 5; i += 1)
    act(() => {
      dispatchSocketEvent('message:new', {
        channelId: 'general',
        message: {
          id: `m${i}`,
          userId: 'u',
          content: `hi ${i}`,
          createdAt: '2026-03-01T10:00:00Z',
        },
      });
      useMessageStore.getState().flushQueuedMessages();
    });
  expect(screen.getByText('hi 4')).toBeTruthy();
  expect(renders.board).toBe(before);
});

test("a card moved to another cell redraws its own content and no other card's", async () => {
  renderAt(<ServerDashboard />);
  await screen.findByText('board c');
  await vi.waitFor(() => expect(useBoardStore.getState().posts.c).toEqual([]));
  const before = new Map(renders.byChannel);
  act(() => useServerStore.getState().updateChannel('c', { gridRow: 4, gridCol: 1 }));
  expect(renders.byChannel.get('c')).toBe(before.get('c')! + 1);
  expect(renders.byChannel.get('b')).toBe(before.get('b'));
});
