import { act, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fakeApi, type FakeOutcome } from '../../session/testAdapter';
import { UserProfilePopover } from '../UserProfilePopover';
import { clearProfileCache } from './popoverCache';
import { placePopover } from './placement';

const PROFILE = {
  id: 'u-b',
  username: 'bora',
  displayName: 'Bora',
  status: 'ONLINE',
  bio: 'Jungle main',
  createdAt: '2024-03-15T12:00:00.000Z',
};
const SPOTIFY = {
  isPlaying: true,
  progressMs: 10_000,
  durationMs: 15_500,
  gameName: 'Night Drive',
  details: 'The Owls',
  trackUrl: 'https://open.spotify.com/track/1',
};
const YOUTUBE = {
  isPlaying: true,
  gameName: 'Morning Song',
  trackUrl: 'https://music.youtube.com/x',
};

let server: ReturnType<typeof fakeApi> | undefined;
afterEach(() => {
  server?.restore();
  clearProfileCache();
  vi.useRealTimers();
});

function answer(
  profile: Record<string, unknown> = PROFILE,
  music: { spotify?: unknown; youtube?: unknown } = {},
  profileAnswer?: () => Promise<FakeOutcome>,
) {
  server = fakeApi((r) => {
    if (r.path === `/users/${String(profile.id)}`)
      return profileAnswer?.() ?? { status: 200, data: profile };
    if (r.path.endsWith('/spotify/users/u-b/activity'))
      return { status: 200, data: { activity: music.spotify ?? null } };
    if (r.path.endsWith('/youtube_music/users/u-b/activity'))
      return { status: 200, data: { activity: music.youtube ?? null } };
    return { status: 404 };
  });
  return server;
}

const open = (userId = 'u-b') =>
  render(
    <MemoryRouter>
      <UserProfilePopover userId={userId} x={10} y={10} onClose={() => {}} />
    </MemoryRouter>,
  );
const profileReads = () => server!.paths().filter((p) => p === 'GET /users/u-b').length;

describe('the profile popover', () => {
  beforeEach(() => vi.useFakeTimers({ shouldAdvanceTime: true }));

  it('asks once for two opens within 30 s, and again after that', async () => {
    answer();
    const first = open();
    expect(await screen.findByText('Jungle main')).toBeTruthy();
    first.unmount();
    vi.setSystemTime(Date.now() + 29_000);
    const second = open();
    expect(screen.getByText('Jungle main')).toBeTruthy();
    second.unmount();
    expect(profileReads()).toBe(1);
    vi.setSystemTime(Date.now() + 2_000);
    open();
    await screen.findByText('Jungle main');
    expect(profileReads()).toBe(2);
  });

  it.each([
    [
      'an offline user shows no music at all',
      'OFFLINE',
      { spotify: SPOTIFY, youtube: YOUTUBE },
      [],
    ],
    [
      'Spotify beats YouTube Music',
      'ONLINE',
      { spotify: SPOTIFY, youtube: YOUTUBE },
      ['Night Drive'],
    ],
    ['YouTube Music shows without Spotify', 'ONLINE', { youtube: YOUTUBE }, ['Morning Song']],
  ])('%s', async (_, status, music, titles) => {
    answer({ ...PROFILE, status }, music);
    open();
    await screen.findByText('Jungle main');
    await act(() => vi.advanceTimersByTimeAsync(10));
    for (const title of ['Night Drive', 'Morning Song']) {
      expect(!!screen.queryByText(title)).toBe(titles.includes(title));
    }
    if (status === 'OFFLINE') {
      expect(server!.paths().some((p) => p.includes('/activity'))).toBe(false);
    }
  });

  it('advances a playing track every second and stops just below its length', async () => {
    answer(PROFILE, { spotify: SPOTIFY });
    open();
    expect(await screen.findByText('0:10')).toBeTruthy();
    const elapsed = () => document.querySelector('.music-card__times span')?.textContent;
    await act(() => vi.advanceTimersByTimeAsync(2_000));
    expect(elapsed()).toBe('0:12');
    await act(() => vi.advanceTimersByTimeAsync(10_000));
    expect(elapsed()).toBe('0:15');
    expect(screen.getAllByText('0:15')).toHaveLength(2);
  });

  it('drops an answer that arrives after the popover switched to another user', async () => {
    let release!: (o: FakeOutcome) => void;
    const late = new Promise<FakeOutcome>((r) => (release = r));
    server = fakeApi((r) => {
      if (r.path === '/users/u-a') return late;
      if (r.path === '/users/u-b') return { status: 200, data: PROFILE };
      return { status: 200, data: { activity: null } };
    });
    const view = open('u-a');
    view.rerender(
      <MemoryRouter>
        <UserProfilePopover userId="u-b" x={10} y={10} onClose={() => {}} />
      </MemoryRouter>,
    );
    await screen.findByText('Jungle main');
    release({ status: 200, data: { ...PROFILE, id: 'u-a', bio: 'Too late' } });
    await act(() => vi.advanceTimersByTimeAsync(10));
    expect(screen.queryByText('Too late')).toBeNull();
    expect(screen.getByText('Jungle main')).toBeTruthy();
  });

  it('shows a track address that is no web address as plain text', async () => {
    answer(PROFILE, { spotify: { ...SPOTIFY, trackUrl: 'javascript:alert(1)' } });
    open();
    await screen.findByText('Night Drive');
    expect(screen.queryByRole('link')).toBeNull();
  });
});

describe('popover placement', () => {
  const viewport = { width: 1000, height: 800 };
  it.each([
    ['fits where it opened', 100, 100, { left: 100, top: 100 }],
    ['bottom right corner moves left of the point and up', 990, 790, { left: 682, top: 392 }],
    ['too wide to go left clamps to 8', 200, 100, { left: 200, top: 100 }],
    ['a point near the left edge keeps 8 pixels', 5, 790, { left: 5, top: 392 }],
  ])('%s', (_, x, y, expected) => {
    expect(placePopover(x, y, 300, 400, viewport)).toEqual(expected);
  });
  it('never goes past the top or left edge', () => {
    expect(placePopover(950, 50, 1200, 900, viewport)).toEqual({ left: 8, top: 8 });
  });
});
