// Thin and malformed answers of the message endpoints: the channel shows the messages that pass,
// or its empty state, never an error.
import { act, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { useServerStore } from '../servers/useServerStore';
import { resetUserStores } from '../session/resetRegistry';
import { fakeApi, type FakeOutcome } from '../session/testAdapter';
import { useAuthStore } from '../session/useAuthStore';
import { ChannelChatView } from './ChannelChatView';
import { messageService } from './messageService';
import { useMessageStore } from './useMessageStore';
import { composeApp } from '../shell/composition';
import { me } from '../session/sessionFixtures';

// Sign-out empties the stores the composition lists, as in the app.
composeApp();

const WHEN = '2026-01-02T10:00:00.000Z';
const good = (id: string, extra: Record<string, unknown> = {}) => ({
  id,
  userId: 'u-other',
  user: { username: 'ada' },
  content: `text of ${id}`,
  createdAt: WHEN,
  ...extra,
});
const nested = (depth: number): unknown => (depth === 0 ? {} : { a: nested(depth - 1) });

let api: ReturnType<typeof fakeApi>;
let page: FakeOutcome;

beforeAll(() => {
  Element.prototype.scrollTo = () => {};
});
beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  resetUserStores();
  useAuthStore.setState({ user: me, isAuthenticated: true });
  useServerStore.setState({
    activeServerId: 's1',
    activeChannelId: 'c1',
    channels: [{ id: 'c1', serverId: 's1', name: 'general', type: 'TEXT', position: 0 }],
  });
  api = fakeApi((r) =>
    r.method === 'GET' && r.path === '/channels/c1/messages' ? page : { status: 200, data: {} },
  );
});
afterEach(() => {
  api.restore();
  vi.restoreAllMocks();
});

async function openChannel() {
  render(
    <MemoryRouter>
      <ChannelChatView />
    </MemoryRouter>,
  );
  await act(async () => {});
}

const shown = () => (useMessageStore.getState().messages.c1 ?? []).map((m) => m.id);

describe('a message page that is no page', () => {
  test.each<[string, unknown]>([
    ['an empty body', ''],
    ['null', null],
    ['a number', 5],
    ['a list', [good('m1')]],
    ['a 1 MB text', 'x'.repeat(1_000_000)],
    ['deep nesting', nested(300)],
    ['messages that are no list', { messages: 'm1' }],
    ['a 20,000-item list', { messages: Array.from({ length: 20_000 }, (_, n) => good(`m${n}`)) }],
  ])('%s stores nothing and the view stays up', async (_, data) => {
    page = { status: 200, data };
    await openChannel();
    expect(screen.getByRole('heading', { name: '# general' })).toBeTruthy();
    expect(useMessageStore.getState().messages.c1).toBeUndefined();
  });
});

describe('a page with thin and malformed messages', () => {
  test('keeps the good ones, drops those without ids, author or time', async () => {
    page = {
      status: 200,
      data: {
        messages: [
          good('m1'),
          null,
          good('m2', { userId: undefined }),
          good('m3', { createdAt: 'yesterday' }),
          good('m4', { id: { a: 1 } }),
          good('m5', { content: 'x'.repeat(1_000_000) }),
          good('m6', {
            content: undefined,
            attachments: 'file',
            reactions: [],
            replyTo: 5,
            user: { avatarUrl: {} },
          }),
        ],
        nextCursor: {},
        hasMore: 'yes',
      },
    };
    await openChannel();
    expect(shown()).toEqual(['m6', 'm1']);
    expect(screen.getByText('text of m1')).toBeTruthy();
    expect(useMessageStore.getState().hasMore.c1).toBe(false);
  });

  test('an empty page shows the start of the channel', async () => {
    page = { status: 200, data: { messages: [null, 1, 'x'] } };
    await openChannel();
    await act(async () => {});
    expect(await screen.findByText('This is the beginning of the channel.')).toBeTruthy();
  });
});

describe('answers of message actions', () => {
  test.each<[string, unknown]>([
    ['a send answered with nothing', ''],
    ['a send answered without an author', { id: 'm9', content: 'hi', createdAt: WHEN }],
  ])('%s resolves without a record', async (_, data) => {
    api.restore();
    api = fakeApi(() => ({ status: 201, data }));
    await expect(messageService.sendMessage('c1', { content: 'hi' })).resolves.toBeUndefined();
  });

  test.each<[string, unknown]>([
    ['a search answered with an object', { results: [] }],
    ['pins answered with a text', 'pins'],
  ])('%s fails the call', async (_, data) => {
    api.restore();
    api = fakeApi(() => ({ status: 200, data }));
    await expect(messageService.searchMessages('c1', 'x')).rejects.toThrow();
    await expect(messageService.getPinnedMessages('c1')).rejects.toThrow();
  });

  test('a pin answer without its time fails the pin', async () => {
    api.restore();
    api = fakeApi(() => ({ status: 200, data: { pinnedById: 'u-me' } }));
    await expect(messageService.pinMessage('m1')).rejects.toThrow();
  });
});
