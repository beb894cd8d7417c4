import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { EMOJI_CATEGORIES } from './emojiCategories';
import { emojiService } from '../servers/emojiService';
import { EmojiPicker } from './EmojiPicker';
import { GIF_SEARCH_DELAY_MS, GifPicker } from './GifPicker';
import { gifService } from './gifService';
import { placePicker } from './pickerPlacement';
import { loadRecentEmojis, RECENT_EMOJIS_KEY, rememberEmoji } from './recentEmojis';
import { StickerPicker } from './StickerPicker';
import { stickerService } from './stickerService';
import type { GifPage, StickerPack } from './types';

beforeAll(() => {
  // jsdom has no layout: the scroll marker never shows, and jumps scroll nowhere.
  globalThis.IntersectionObserver = class {
    observe() {}
    disconnect() {}
  } as unknown as typeof IntersectionObserver;
  Element.prototype.scrollIntoView = () => {};
});
afterEach(() => vi.useRealTimers());

const gif = (id: string, title = id) => ({
  id,
  url: `https://gifs.test/${id}.gif`,
  previewUrl: `https://gifs.test/${id}.gif`,
  title,
  width: 200,
  height: 100,
});

describe('GIF search', () => {
  test('the text counts 300 ms after the last keystroke; a late answer of an older query is dropped', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const answers = new Map<string, (page: GifPage) => void>();
    const wait = (q: string) => new Promise<GifPage>((resolve) => answers.set(q, resolve));
    vi.spyOn(gifService, 'getTrending').mockImplementation(() => wait(''));
    const search = vi.spyOn(gifService, 'search').mockImplementation((q) => wait(q));
    const picked = vi.fn();
    render(<GifPicker onPick={picked} />);
    const box = screen.getByRole('searchbox');

    fireEvent.change(box, { target: { value: 'ca' } });
    await act(() => vi.advanceTimersByTimeAsync(100));
    fireEvent.change(box, { target: { value: '' } });
    await act(() => vi.advanceTimersByTimeAsync(GIF_SEARCH_DELAY_MS));
    expect(search).not.toHaveBeenCalled();

    fireEvent.change(box, { target: { value: ' cat ' } });
    await act(() => vi.advanceTimersByTimeAsync(GIF_SEARCH_DELAY_MS));
    expect(search.mock.calls).toEqual([['cat', 20, undefined]]);
    await act(() =>
      Promise.resolve(answers.get('cat')!({ results: [gif('new', 'new cat')], next: '20' })),
    );
    await act(() => Promise.resolve(answers.get('')!({ results: [gif('old', 'trending')] })));
    expect(screen.getAllByRole('button').map((b) => b.getAttribute('aria-label'))).toEqual([
      'new cat',
    ]);
    fireEvent.click(screen.getByRole('button', { name: 'new cat' }));
    expect(picked).toHaveBeenCalledWith('https://gifs.test/new.gif');
  });

  test.each([
    ['a search that finds nothing', 'zzz', 'No GIFs found'],
    ['trending that fails', '', 'Could not load GIFs'],
  ])('%s shows its empty text', async (_name, query, text) => {
    vi.spyOn(gifService, 'getTrending').mockRejectedValue(new Error('down'));
    vi.spyOn(gifService, 'search').mockResolvedValue({ results: [] });
    render(<GifPicker onPick={() => {}} />);
    if (query) fireEvent.change(screen.getByRole('searchbox'), { target: { value: query } });
    expect(await screen.findByText(text, {}, { timeout: 2000 })).toBeTruthy();
  });
});

describe('emoji', () => {
  beforeEach(() => localStorage.clear());

  test('the table holds 1,018 emoji in its eight categories', () => {
    expect(EMOJI_CATEGORIES.map((c) => [c.name, c.emojis.length])).toEqual([
      ['Smileys & People', 162],
      ['Animals & Nature', 181],
      ['Food & Drink', 132],
      ['Activities', 84],
      ['Travel', 92],
      ['Objects', 175],
      ['Symbols', 140],
      ['Flags', 52],
    ]);
    expect(EMOJI_CATEGORIES[7]!.emojis.slice(0, 3)).toEqual(['🏳️', '🏴', '🏴‍☠️']);
  });

  test('the same emoji twice is one entry at the front; the list keeps 30; a broken store counts as empty', () => {
    let list: string[] = [];
    for (let i = 0; i < 40; i++) list = rememberEmoji(String.fromCodePoint(0x1f600 + i), list);
    list = rememberEmoji('😃', list);
    expect(list).toHaveLength(30);
    expect(list[0]).toBe('😃');
    expect(list.filter((e) => e === '😃')).toHaveLength(1);
    expect(loadRecentEmojis()).toEqual(list);
    localStorage.setItem(RECENT_EMOJIS_KEY, '{not json');
    expect(loadRecentEmojis()).toEqual([]);
  });

  test('a search keeps matching emoji, or a whole category by its name; nothing left says so', async () => {
    const picked = vi.fn();
    render(<EmojiPicker onPick={picked} />);
    // Queries by title and by section: role queries over a thousand buttons take seconds.
    await userEvent.click(screen.getAllByTitle('🎮')[0]!);
    expect(picked).toHaveBeenCalledWith('🎮');
    const sections = () =>
      Array.from(document.querySelectorAll('section'), (r) => r.getAttribute('aria-label'));
    expect(sections()).toContain('Recent');

    const box = screen.getByRole('searchbox');
    const search = (value: string) => fireEvent.change(box, { target: { value } });
    search('FLAGS');
    expect(sections()).toEqual(['Flags']);
    search('🎮');
    expect(sections()).toEqual(['Recent', 'Activities']);
    search('no such emoji');
    expect(screen.getByText('No emojis found')).toBeTruthy();
  });

  test("the server's own emoji come from its list and go into the text by name", async () => {
    const list = vi.spyOn(emojiService, 'getServerEmojis').mockResolvedValue([
      { id: 'e1', name: 'pog', imageUrl: '/cdn/emojis/pog.png' },
      { id: 'e2', name: 'gg_wp', imageUrl: '/cdn/emojis/gg.png' },
    ]);
    const picked = vi.fn();
    try {
      render(<EmojiPicker onPick={picked} serverId="s1" />);
      await userEvent.click(await screen.findByTitle(':pog:'));
      expect(list).toHaveBeenCalledWith('s1');
      expect(picked).toHaveBeenCalledWith(':pog:');
      const sections = () =>
        Array.from(document.querySelectorAll('section'), (r) => r.getAttribute('aria-label'));
      expect(sections()[0]).toBe('Server Emojis');
      fireEvent.change(screen.getByRole('searchbox'), { target: { value: 'GG' } });
      expect(sections()).toEqual(['Server Emojis']);
      expect(screen.queryByTitle(':pog:')).toBeNull();
      expect(screen.getByTitle(':gg_wp:')).toBeTruthy();
    } finally {
      list.mockRestore();
    }
  });
});

describe('stickers', () => {
  const pack = (id: string, extra: Partial<StickerPack>): StickerPack => ({
    id,
    name: id,
    description: `${id} pack`,
    coverUrl: null,
    owned: false,
    isDefault: false,
    velmPrice: 150,
    stickers: [{ id: `${id}-1`, name: `${id} one`, imageUrl: `/storage/uploads/${id}.svg` }],
    ...extra,
  });

  test('a locked pack is bought; in a direct message (no channel) a sticker sends nothing', async () => {
    vi.spyOn(stickerService, 'getPacks').mockResolvedValue([
      pack('gamer', {}),
      pack('classic', { owned: true, isDefault: true, velmPrice: null }),
    ]);
    const buy = vi.spyOn(stickerService, 'purchasePack').mockResolvedValue({ success: true });
    const picked = vi.fn();
    const { rerender } = render(<StickerPicker onPick={picked} />);
    // The first owned pack is selected.
    expect((await screen.findByRole('tab', { selected: true })).getAttribute('aria-label')).toBe(
      'classic',
    );
    await userEvent.click(screen.getByRole('button', { name: 'classic one' }));
    expect(picked).not.toHaveBeenCalled();

    await userEvent.click(screen.getByRole('tab', { name: 'gamer' }));
    expect(screen.getByRole<HTMLButtonElement>('button', { name: 'gamer one' }).disabled).toBe(
      true,
    );
    await userEvent.click(screen.getByRole('button', { name: 'Buy 150 Velm' }));
    expect(buy).toHaveBeenCalledWith('gamer');
    await waitFor(() => expect(screen.queryByRole('button', { name: 'Buy 150 Velm' })).toBeNull());

    rerender(<StickerPicker channelId="c1" onPick={picked} />);
    await userEvent.click(screen.getByRole('button', { name: 'gamer one' }));
    expect(picked).toHaveBeenCalledWith('gamer-1');
  });
});

test.each([
  [
    'room above: above the button, right edges lined up',
    { top: 700, bottom: 730, right: 900 },
    { left: 480, top: 292 },
  ],
  [
    'no room above: below the button',
    { top: 100, bottom: 130, right: 900 },
    { left: 480, top: 138 },
  ],
  [
    'near the left edge: kept 8 px inside',
    { top: 700, bottom: 730, right: 200 },
    { left: 8, top: 292 },
  ],
])('the picker with %s', (_name, button, expected) => {
  expect(placePicker(button, { width: 1280, height: 800 })).toEqual(expected);
});
