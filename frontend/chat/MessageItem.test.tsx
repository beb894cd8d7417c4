import { act, fireEvent, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { ReactElement } from 'react';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { resetUserStores } from '../session/resetRegistry';
import { fakeApi } from '../session/testAdapter';
import { useAuthStore } from '../session/useAuthStore';
import { MessageItem, type MessageItemProps } from './MessageItem';
import type { Attachment, Message } from './types';
import { composeApp } from '../shell/composition';
import { me } from '../session/sessionFixtures';

// Sign-out empties the stores the composition lists, as in the app.
composeApp();

const message = (extra: Partial<Message> = {}): Message => ({
  id: 'm1',
  userId: 'u-other',
  user: { username: 'mira', displayName: 'Mira' },
  content: 'hello',
  createdAt: new Date().toISOString(),
  ...extra,
});
const image = (n: number): Attachment => ({
  url: `/storage/uploads/p${n}.png`,
  name: `p${n}.png`,
  size: 10,
  mimeType: 'image/png',
});
let api: ReturnType<typeof fakeApi>;

function show(m: Message, props: Partial<MessageItemProps> = {}) {
  const handlers = {
    onReply: vi.fn(),
    onEdit: vi.fn(),
    onDelete: vi.fn(),
    onReaction: vi.fn(),
    onPin: vi.fn(),
    onUnpin: vi.fn(),
  };
  const element: ReactElement = (
    <MemoryRouter>
      <MessageItem message={m} showPinButton {...handlers} {...props} />
    </MemoryRouter>
  );
  const view = render(element);
  return { ...view, handlers, row: view.container.querySelector('.message') as HTMLElement };
}

beforeEach(() => {
  resetUserStores();
  useAuthStore.setState({ user: me, isAuthenticated: true });
  api = fakeApi(({ path }) =>
    path.startsWith('/invites/')
      ? {
          status: 200,
          data: { valid: true, server: { id: 's9', name: 'Squad HQ', memberCount: 2 } },
        }
      : { status: 200, data: {} },
  );
});
afterEach(() => api.restore());

describe('what a message shows', () => {
  test('its age moves on while it is shown: "now", then minutes, then the clock', () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval', 'Date'] });
    try {
      vi.setSystemTime(new Date(2026, 0, 5, 10, 0, 0));
      const { container } = show(message({ createdAt: new Date().toISOString() }));
      const time = () => container.querySelector('.message__time')?.textContent;
      expect(time()).toBe('now');
      act(() => {
        vi.advanceTimersByTime(6 * 60_000);
      });
      expect(time()).toBe('6m');
      act(() => {
        vi.advanceTimersByTime(60 * 60_000);
      });
      expect(time()).toMatch(/^10:00/);
    } finally {
      vi.useRealTimers();
    }
  });

  test('an address ending in .gif alone is a GIF; after a word it is text with a preview look-up', async () => {
    show(message({ content: 'https://files.test/fun.gif' }));
    expect(screen.getByRole('img', { name: 'GIF' }).getAttribute('src')).toBe(
      'https://files.test/fun.gif',
    );
    await act(async () => {});
    expect(api.paths()).toEqual([]);

    show(message({ id: 'm2', content: 'look https://files.test/fun.gif' }));
    expect(screen.getByRole('link', { name: 'https://files.test/fun.gif' })).toBeTruthy();
    await act(async () => {});
    expect(api.paths()).toEqual(['GET /channels/link-preview']);
  });

  test('a message holding only an invite link shows only the invite card', async () => {
    const { container } = show(message({ content: 'http://127.0.0.1:8787/invite/SQUADHQ1' }));
    expect(await screen.findByText('Squad HQ')).toBeTruthy();
    expect(container.querySelector('.message-text')).toBeNull();
    expect(api.paths()).toEqual(['GET /invites/SQUADHQ1']);
  });

  test('five pictures show four tiles, the last one "+1"; the viewer walks all five and wraps', async () => {
    show(message({ content: '', attachments: [1, 2, 3, 4, 5].map(image) }));
    const tiles = screen.getAllByRole('button', { name: /^p\d\.png$/ });
    expect(tiles.map((t) => t.getAttribute('aria-label'))).toEqual([
      'p1.png',
      'p2.png',
      'p3.png',
      'p4.png',
    ]);
    expect(within(tiles[3]!).getByText('+1')).toBeTruthy();

    await userEvent.click(tiles[0]!);
    // The viewer is loaded on its first use.
    const viewer = await screen.findByRole('dialog', undefined, { timeout: 15_000 });
    const shown = () => within(viewer).getByRole('img').getAttribute('alt');
    const seen = [shown()];
    for (let i = 0; i < 5; i++) {
      fireEvent.keyDown(window, { key: 'ArrowRight' });
      seen.push(shown());
    }
    expect(seen).toEqual(['p1.png', 'p2.png', 'p3.png', 'p4.png', 'p5.png', 'p1.png']);
    expect(within(viewer).getByText('1 / 5')).toBeTruthy();
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  test('attachments that are not web addresses are skipped; a file is a download with its size', () => {
    show(
      message({
        content: '',
        attachments: [
          { url: 'data:text/html,<b>x</b>', name: 'page.html', size: 1 },
          { url: '/storage/uploads/notes.pdf', name: 'notes.pdf', size: 2048 },
        ],
      }),
    );
    expect(screen.queryByText('page.html')).toBeNull();
    const file = screen.getByRole('link', { name: /notes\.pdf/ });
    expect(within(file).getByText('2.0 KB')).toBeTruthy();
  });

  test('a sticker shows its picture; a deleted message only its line', () => {
    show(
      message({
        type: 'STICKER',
        content: JSON.stringify({ imageUrl: '/storage/uploads/stickers/s1.svg', name: 'GG' }),
      }),
    );
    expect(screen.getByRole('img', { name: 'GG' }).getAttribute('src')).toBe(
      'http://localhost:8787/uploads/stickers/s1.svg',
    );
    show(message({ id: 'gone', isDeleted: true }));
    expect(screen.getByText('This message was deleted')).toBeTruthy();
  });
});

test.each([
  ['a full row', false],
  ['a grouped row', true],
])('%s of an edited message carries the edited mark', (_name, isCompact) => {
  const { row } = show(message({ editedAt: new Date().toISOString() }), { isCompact });
  expect(row.textContent).toContain('(edited)');
});

describe('actions and menus', () => {
  const barLabels = (row: HTMLElement) =>
    [...row.querySelectorAll('.message-actions button')].map((b) => b.getAttribute('aria-label'));
  const menuLabels = () => screen.getAllByRole('menuitem').map((item) => item.textContent);

  test("another user's message offers reply, copy and pin; the user's own adds edit and delete", () => {
    const other = show(message());
    fireEvent.mouseEnter(other.row);
    expect(barLabels(other.row)).toEqual(['👍', '❤️', '😂', '🎮', '🔥', '👎', 'Reply', 'Pin']);
    fireEvent.contextMenu(other.row, { clientX: 10, clientY: 10 });
    expect(menuLabels()).toEqual(['Reply', 'Copy Text']);
    fireEvent.keyDown(document, { key: 'Escape' });
    other.unmount();

    const own = show(message({ userId: 'u-me', isPinned: true }));
    fireEvent.mouseEnter(own.row);
    expect(barLabels(own.row)).toEqual([
      '👍',
      '❤️',
      '😂',
      '🎮',
      '🔥',
      '👎',
      'Reply',
      'Unpin',
      'Edit',
      'Delete',
    ]);
    fireEvent.contextMenu(own.row, { clientX: 10, clientY: 10 });
    expect(menuLabels()).toEqual(['Reply', 'Copy Text', 'Edit', 'Delete']);
  });

  test('Copy Text puts the message text on the clipboard', async () => {
    const writeText = vi.fn().mockResolvedValue(undefined);
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    const { row } = show(message({ content: 'copy me' }));
    fireEvent.contextMenu(row, { clientX: 5, clientY: 5 });
    await userEvent.click(screen.getByRole('menuitem', { name: 'Copy Text' }));
    expect(writeText).toHaveBeenCalledWith('copy me');
  });

  test('editing saves a changed text on Enter and restores it on Escape', async () => {
    const { row, handlers } = show(message({ userId: 'u-me', content: 'draft' }));
    fireEvent.mouseEnter(row);
    await userEvent.click(screen.getByRole('button', { name: 'Edit' }));
    const box = screen.getByRole('textbox', { name: 'Edit' });
    await userEvent.type(box, '{Enter}');
    expect(handlers.onEdit).not.toHaveBeenCalled();
    fireEvent.mouseEnter(row);
    await userEvent.click(screen.getByRole('button', { name: 'Edit' }));
    await userEvent.type(screen.getByRole('textbox', { name: 'Edit' }), ' two{Escape}');
    expect(screen.getByText('draft')).toBeTruthy();
    fireEvent.mouseEnter(row);
    await userEvent.click(screen.getByRole('button', { name: 'Edit' }));
    await userEvent.type(screen.getByRole('textbox', { name: 'Edit' }), ' final {Enter}');
    expect(handlers.onEdit).toHaveBeenCalledWith('m1', 'draft final');
  });

  test("a reaction pill counts its users, marks the user's own and toggles it", async () => {
    const { handlers } = show(message({ reactions: { '🔥': ['u-a', 'u-me'], '👍': ['u-a'] } }));
    const fire = screen.getByRole('button', { name: '🔥 2' });
    expect(fire.getAttribute('aria-pressed')).toBe('true');
    expect(screen.getByRole('button', { name: '👍 1' }).getAttribute('aria-pressed')).toBe('false');
    await userEvent.click(fire);
    expect(handlers.onReaction).toHaveBeenCalledWith('m1', '🔥');
  });
});
