import { act, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAuthStore } from '../../session/useAuthStore';
import type { User } from '../../session/types';
import { fakeApi } from '../../session/testAdapter';
import { DialogHost } from '../../shell/feedback/DialogHost';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { signInAsMe } from '../profileFixtures';
import { ConnectionsSettings } from './ConnectionsSettings';
import { LINK_PAGE_ORIGIN } from './linkPages';
import { platformService } from './platformService';

let server: ReturnType<typeof fakeApi>;
let connections: unknown[] = [];
const popup = { closed: false, close: vi.fn(), document: { title: '' } };
const opened: string[] = [];

const user = (fields: Partial<User> = {}) => signInAsMe({ steamId: null, ...fields });

beforeEach(() => {
  vi.useFakeTimers({ shouldAdvanceTime: true });
  localStorage.setItem('brivan_token', 'secret-token');
  connections = [];
  opened.length = 0;
  popup.document.title = '';
  user();
  useToastStore.setState({ toasts: [] });
  vi.spyOn(window, 'open').mockImplementation((url) => {
    opened.push(String(url));
    return popup as unknown as Window;
  });
  server = fakeApi((r) => {
    if (r.path === '/users/me/connections') return { status: 200, data: connections };
    if (r.path === '/auth/me') return { status: 200, data: useAuthStore.getState().user };
    return { status: 200, data: {} };
  });
});
afterEach(() => {
  server.restore();
  vi.restoreAllMocks();
  vi.useRealTimers();
  localStorage.clear();
});

const reads = () => server.paths().filter((p) => p === 'GET /users/me/connections').length;
const toasts = () => useToastStore.getState().toasts.map((t) => t.message);
const steamCard = () => document.querySelector('[data-platform="steam"]')!;
const connectSteam = async () => {
  const button = steamCard().querySelector('button')!;
  await userEvent.click(button);
};

describe('the connections panel', () => {
  it('opens the link page in a popup, restarts a 30-read poll when pressed again, and says when it runs out', async () => {
    render(<ConnectionsSettings />);
    await screen.findByText('Gaming');
    await connectSteam();
    expect(opened[0]).toMatch(/\/api\/v1\/auth\/steam\/link\?token=secret-token$/);
    await act(() => vi.advanceTimersByTimeAsync(10_000));
    const afterFive = reads();
    await connectSteam();
    expect(steamCard().textContent).toContain('Waiting for the link to finish…');
    await act(() => vi.advanceTimersByTimeAsync(60_000));
    expect(reads() - afterFive).toBe(30);
    // The wait ran out: it says so once, and the card offers the link again.
    expect(toasts()).toEqual(['The Steam link was not confirmed within a minute. Try again.']);
    expect(steamCard().textContent).toContain('The link timed out');
    expect(steamCard().querySelector('button')!.textContent).toBe('Try again');
    await act(() => vi.advanceTimersByTimeAsync(20_000));
    expect(reads() - afterFive).toBe(30);
    await connectSteam();
    expect(opened).toHaveLength(3);
    expect(steamCard().textContent).toContain('Waiting for the link to finish…');
  });

  it('ends the poll with the success toast once the list holds the platform', async () => {
    render(<ConnectionsSettings />);
    await screen.findByText('Gaming');
    await connectSteam();
    connections = [{ id: 'c', platform: 'steam', username: 'me_s', verified: true, visible: true }];
    await act(() => vi.advanceTimersByTimeAsync(2_000));
    await screen.findByText('Connected as me_s');
    expect(toasts()).toEqual(['Steam account linked!']);
  });

  it.each([
    ['from another window', () => ({ source: window, origin: LINK_PAGE_ORIGIN })],
    ['from another origin', () => ({ source: popup, origin: 'http://evil.test' })],
  ])('ignores the linked message %s', async (_, from) => {
    render(<ConnectionsSettings />);
    await screen.findByText('Gaming');
    await connectSteam();
    const { source, origin } = from();
    act(() => {
      window.dispatchEvent(
        new MessageEvent('message', {
          data: { type: 'brivan-steam-linked' },
          origin,
          source: source as Window,
        }),
      );
    });
    await act(() => vi.advanceTimersByTimeAsync(100));
    expect(toasts()).toEqual([]);
  });

  it('takes the message from the popup it opened, at the link page origin, and reports it once', async () => {
    render(<ConnectionsSettings />);
    await screen.findByText('Gaming');
    await connectSteam();
    const linked = () => {
      window.dispatchEvent(
        new MessageEvent('message', {
          data: { type: 'brivan-steam-linked' },
          origin: LINK_PAGE_ORIGIN,
          source: popup as unknown as Window,
        }),
      );
    };
    act(linked);
    await act(() => vi.advanceTimersByTimeAsync(100));
    expect(toasts()).toEqual(['Steam account linked!']);
    // The finished page's title and a repeated message are signs of the same link.
    popup.document.title = 'brivan-steam-linked:me_s';
    act(linked);
    await act(() => vi.advanceTimersByTimeAsync(1_000));
    expect(toasts()).toEqual(['Steam account linked!']);
  });

  it('shows a Steam account known only by its id as connected, without the eye', async () => {
    user({ steamId: '7656119' });
    render(<ConnectionsSettings />);
    expect(await screen.findByText('Connected')).toBeTruthy();
    expect(steamCard().querySelector('.connection-card__eye')).toBeNull();
    expect(steamCard().textContent).toContain('Bağlantıyı Kes');
  });

  it('Disconnect asks first: "no" keeps the link, "yes" unlinks', async () => {
    user({ steamId: '7656119' });
    render(
      <>
        <ConnectionsSettings />
        <DialogHost />
      </>,
    );
    expect(await screen.findByText('Connected')).toBeTruthy();
    const unlinks = () => server.paths().filter((p) => p === 'DELETE /auth/steam/unlink');
    for (const [answer, count] of [
      ['Hayır', 0],
      ['Evet', 1],
    ] as const) {
      await userEvent.click(
        within(steamCard() as HTMLElement).getByRole('button', { name: 'Bağlantıyı Kes' }),
      );
      const dialog = await screen.findByRole('dialog', { name: 'Bağlantıyı Kes' });
      expect(dialog.textContent).toContain('Steam bağlantısı kesilsin mi?');
      await userEvent.click(within(dialog).getByRole('button', { name: answer }));
      await waitFor(() => expect(unlinks()).toHaveLength(count));
    }
  });

  it('without a stored token asks to sign in and opens nothing', async () => {
    localStorage.clear();
    render(<ConnectionsSettings />);
    await screen.findByText('Gaming');
    await connectSteam();
    expect(opened).toEqual([]);
    expect(toasts()).toEqual(['Please log in first']);
  });
});

describe('the platform service', () => {
  it('answers nothing instead of failing', async () => {
    server.restore();
    server = fakeApi(() => 'network');
    expect(await platformService.getRecentGames('steam')).toEqual([]);
    expect(await platformService.getRecentGames('steam', 'u-b')).toEqual([]);
    expect(await platformService.getActivity('spotify')).toBeNull();
    expect(await platformService.getActivity('spotify', 'u-b')).toBeNull();
    expect(await platformService.getGameStats('steam', '570')).toBeNull();
    expect(await platformService.getAchievements('steam', '570', 'u-b')).toBeNull();
  });
});
