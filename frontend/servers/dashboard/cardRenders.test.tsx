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

const renders = vi.hoisted(() => ({ board: 0 }));
vi.mock('./BoardChannelCard', () => ({
  BoardChannelCard: () => {
    renders.board += 1;
    return <p>board</p>;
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
    ],
    categories: [],
  });
  signInAs('owner');
  api = fakeApi(() => ({ status: 200, data: [] }));
});
afterEach(() => api.restore());

test("the selected channel's new messages redraw its card and no other", async () => {
  renderAt(<ServerDashboard />);
  await screen.findByText('board');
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
