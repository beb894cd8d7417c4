import { act, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, test, vi } from 'vitest';
import { useAuthStore } from '../session/useAuthStore';
import { renderAt } from '../test/render';
import { SettingsModal } from './SettingsModal';
import { SETTINGS_TABS } from './settingsTabs';

function openDialog(onClose = vi.fn()) {
  const view = renderAt(<SettingsModal onClose={onClose} />);
  return { ...view, onClose, user: userEvent.setup() };
}

describe('SettingsModal', () => {
  it('lists 25 tabs in four groups and opens on My Account', async () => {
    useAuthStore.setState({
      user: {
        id: 'u-demo',
        email: 'demo@brivan.test',
        username: 'demo',
        displayName: 'Demo',
        avatarUrl: null,
      },
    });
    openDialog();
    expect(SETTINGS_TABS).toHaveLength(4);
    const nav = screen.getByRole('navigation', { name: 'Settings' });
    const tabs = within(nav)
      .getAllByRole('button')
      .filter((b) => b.textContent !== 'Log Out');
    expect(tabs).toHaveLength(25);
    const first = within(nav).getByRole('button', { name: 'My Account' });
    expect(first.getAttribute('aria-current')).toBe('page');
    expect(screen.getByRole('heading', { level: 2, name: 'My Account' })).toBeTruthy();
    // The panel is a lazy chunk with the account's parts: its first load can be slow.
    expect(
      await screen.findByRole('button', { name: 'Edit User Profile' }, { timeout: 15_000 }),
    ).toBeTruthy();
  });

  it('shows a coming-soon tab under its own heading, with its tag', async () => {
    const { user } = openDialog();
    const familyTab = screen.getByRole('button', { name: /Family Center/ });
    expect(within(familyTab).getByText('Soon')).toBeTruthy();
    await user.click(familyTab);
    expect(screen.getByRole('heading', { level: 2, name: 'Family Center' })).toBeTruthy();
    expect(await screen.findByText('Coming Soon')).toBeTruthy();
  });

  it('closes by the cross and by Escape in a text field, never by the backdrop', async () => {
    const { user, onClose } = openDialog();
    const dialog = screen.getByRole('dialog');
    await user.click(dialog.parentElement as HTMLElement);
    expect(onClose).not.toHaveBeenCalled();

    await user.click(screen.getByRole('button', { name: 'Close' }));
    expect(onClose).toHaveBeenCalledTimes(1);

    const field = document.createElement('input');
    dialog.append(field);
    field.focus();
    await user.keyboard('{Escape}');
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it.each([
    ['connections', 'Connections'],
    ['noSuchTab', 'My Account'],
    [null, 'My Account'],
  ])('asked to open at %j, opens at %s', (initialTab, heading) => {
    renderAt(<SettingsModal onClose={() => {}} initialTab={initialTab} />);
    expect(screen.getByRole('heading', { level: 2, name: heading })).toBeTruthy();
    const nav = screen.getByRole('navigation', { name: 'Settings' });
    expect(within(nav).getByRole('button', { name: heading }).getAttribute('aria-current')).toBe(
      'page',
    );
  });

  it('Escape in the delete confirmation closes the confirmation only; the next one the settings', async () => {
    useAuthStore.setState({
      user: {
        id: 'u-demo',
        email: 'demo@brivan.test',
        username: 'demo',
        displayName: 'Demo',
        avatarUrl: null,
      },
    });
    const { user, onClose } = openDialog();
    await user.click(
      await screen.findByRole('button', { name: 'Delete My Account' }, { timeout: 15_000 }),
    );
    const confirmation = screen.getByRole('dialog', { name: 'Delete Account' });
    within(confirmation).getByLabelText('Confirm your password').focus();
    await user.keyboard('{Escape}');
    expect(screen.queryByRole('dialog', { name: 'Delete Account' })).toBeNull();
    expect(onClose).not.toHaveBeenCalled();
    await user.keyboard('{Escape}');
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('goes one step back without an onClose', async () => {
    const view = renderAt(<SettingsModal />, '/settings');
    const back = vi.spyOn(view.router, 'navigate');
    await act(async () => {
      await userEvent.setup().keyboard('{Escape}');
    });
    expect(back).toHaveBeenCalledWith(-1);
  });
});

describe('Log Out', () => {
  test.each([
    ['no connection', () => Promise.reject(new TypeError('Network Error'))],
    ['a server error', () => Promise.reject(Object.assign(new Error('500'), { status: 500 }))],
    ['an answer', () => Promise.resolve()],
    ['no answer at all', () => new Promise<void>(() => {})],
  ])('signs out after %s, keeping the preferences', async (_name, answer) => {
    const { authService } = await import('../session/authService');
    const { useAuthStore } = await import('../session/useAuthStore');
    const { useSettingsStore } = await import('../shell/preferences/useSettingsStore');
    const { LOGOUT_TIMEOUT_MS } = await import('./useLogOut');
    const logout = vi.spyOn(authService, 'logout').mockImplementation(answer);
    useAuthStore.getState().login('access', 'refresh', {
      id: 'u1',
      username: 'ada',
      email: 'ada@example.com',
    } as never);
    useSettingsStore.getState().setTheme('amoled');
    useSettingsStore.getState().setShowSettingsModal(true);

    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      const view = renderAt(<SettingsModal onClose={() => {}} />, '/friends');
      screen.getByRole('button', { name: 'Log Out' }).click();
      await act(() => vi.advanceTimersByTimeAsync(LOGOUT_TIMEOUT_MS));
      expect(logout).toHaveBeenCalledWith({ timeout: LOGOUT_TIMEOUT_MS });
      expect(view.router.state.location.pathname).toBe('/login');
    } finally {
      vi.useRealTimers();
      logout.mockRestore();
    }
    expect(useAuthStore.getState()).toMatchObject({ token: null, isAuthenticated: false });
    expect(localStorage.getItem('brivan_token')).toBeNull();
    expect(JSON.parse(localStorage.getItem('brivan_settings') ?? '{}')).toMatchObject({
      theme: 'amoled',
    });
    expect(useSettingsStore.getState().showSettingsModal).toBe(false);
  });
});
