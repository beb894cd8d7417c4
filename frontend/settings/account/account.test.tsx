import { act, fireEvent, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { fakeApi, type FakeOutcome, type SeenRequest } from '../../session/testAdapter';
import type { SessionUser } from '../../session/types';
import { useAuthStore } from '../../session/useAuthStore';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { renderAt } from '../../test/render';
import { AccountSettings } from '../panels/AccountSettings';
import { DataPrivacySettings } from '../panels/DataPrivacySettings';
import { SessionsSettings } from '../panels/SessionsSettings';
import { exportFileName } from './accountApi';
import { bannerStyle } from './AccountHeader';
import { maskEmail } from './maskEmail';
import { PasswordChange } from './PasswordChange';

const me: SessionUser = {
  id: 'u-demo',
  email: 'demo@brivan.test',
  username: 'demo',
  displayName: 'Demo',
  avatarUrl: null,
  hasPassword: true,
  status: 'ONLINE',
};
const panelProps = { onSelectTab: vi.fn(), onLeave: vi.fn() };
const session = (id: string, extra: object = {}) => ({
  id,
  deviceInfo: `Device ${id}`,
  ipAddress: '127.0.0.1',
  lastUsedAt: '2026-12-16T10:00:00.000Z',
  ...extra,
});

let api: ReturnType<typeof fakeApi> | undefined;
function answer(handler: (request: SeenRequest) => FakeOutcome) {
  api = fakeApi(handler);
  return api;
}
const toasts = () => useToastStore.getState().toasts.map((t) => `${t.type}: ${t.message}`);

beforeEach(() => {
  useToastStore.setState({ toasts: [] });
  useAuthStore.setState({ user: me, isAuthenticated: true, token: 'tok', refreshToken: 'ref' });
});
afterEach(() => {
  api?.restore();
  api = undefined;
});

test.each([
  ['ab@x.io', 'a•••@x.io'],
  ['abcde@x.io', 'a••••@x.io'],
  ['a@x.io', 'a•••@x.io'],
  ['nobody', 'nobody'],
  ['x@', 'x@'],
])('%s is shown as %s', (email, shown) => {
  expect(maskEmail(email)).toBe(shown);
});

test.each([
  ['https://cdn.test/banners/a%20b.png', 'url("https://cdn.test/banners/a%20b.png")'],
  ['https://cdn.test/banners/say"hi".png', 'url("https://cdn.test/banners/say\\"hi\\".png")'],
])('the banner image %s is drawn from %s, encoded once', (imageUrl, css) => {
  const user = { activeProfileBanner: { imageUrl } } as unknown as SessionUser;
  expect(bannerStyle(user).backgroundImage).toBe(css);
});

test.each([
  ['demo', 'brivan-data-export-demo.json'],
  ['', 'brivan-data-export-user.json'],
  [undefined, 'brivan-data-export-user.json'],
])('the export of %s is named %s', (username, name) => {
  expect(exportFileName(username)).toBe(name);
});

describe('password change', () => {
  test('keeps only six digits, refuses a short password before any request', async () => {
    const user = userEvent.setup();
    const seen = answer(() => ({ status: 200, data: {} }));
    renderAt(<PasswordChange />);
    await user.type(screen.getByLabelText('Current Password'), 'Demo1234!');
    await user.click(screen.getByRole('button', { name: 'Change Password' }));
    const code = await screen.findByLabelText<HTMLInputElement>('Verification Code');
    for (const key of ['1', '2', 'a', '3', '-', '4', '5', 'b', '6', '7'])
      await user.type(code, key);
    expect(code.value).toBe('123456');
    expect(screen.getByRole('button', { name: /^\d+s$/ })).toHaveProperty('disabled', true);
    expect(seen.seen.map((r) => [r.path, r.body])).toEqual([
      ['/auth/otp/send', { email: 'demo@brivan.test', type: 'change', locale: 'en' }],
    ]);

    const next = screen.getByLabelText('New Password');
    await user.type(next, 'Abc1234');
    await user.click(screen.getByRole('button', { name: 'Change Password' }));
    expect(screen.getByRole('alert').textContent).toBe('Password must be at least 8 characters');
    expect(seen.seen).toHaveLength(1);

    await user.type(next, '5');
    await user.click(screen.getByRole('button', { name: 'Change Password' }));
    await screen.findByRole('button', { name: 'Change Password' });
    expect(seen.seen[1]).toMatchObject({
      path: '/auth/change-password',
      body: { code: '123456', currentPassword: 'Demo1234!', newPassword: 'Abc12345' },
    });
    expect(toasts()).toContain('success: Password changed successfully!');
    expect(screen.queryByLabelText('Verification Code')).toBeNull();
    expect(screen.getByLabelText<HTMLInputElement>('Current Password').value).toBe('');
  });
});

describe('sessions', () => {
  test('the session the service marks is this one, not the first', async () => {
    answer(() => ({ status: 200, data: [session('old'), session('mine', { current: true })] }));
    renderAt(<AccountSettings {...panelProps} />);
    await screen.findByText('Device old');
    const sessionRows = screen
      .getAllByRole('listitem')
      .filter((r) => r.className === 'account-session');
    expect(sessionRows.map((r) => within(r).queryByRole('button')?.textContent ?? null)).toEqual([
      'Revoke',
      null,
    ]);
    expect(screen.getByRole('button', { name: 'Revoke All Others' })).toBeTruthy();
  });

  test.each([
    ['AccountSettings', false],
    ['SessionsSettings', true],
  ])('%s offers revoke on the current session: %s', async (panel, offered) => {
    answer(() => ({ status: 200, data: [session('only')] }));
    renderAt(
      panel === 'AccountSettings' ? (
        <AccountSettings {...panelProps} />
      ) : (
        <SessionsSettings {...panelProps} />
      ),
    );
    await screen.findByText('Device only');
    expect(!!screen.queryByRole('button', { name: 'Revoke' })).toBe(offered);
    // One session: nothing else to end.
    expect(screen.queryByRole('button', { name: 'Revoke All Others' })).toBeNull();
  });

  test('ending the current session from Devices signs this device out', async () => {
    const user = userEvent.setup();
    const seen = answer((r) =>
      r.method === 'GET'
        ? { status: 200, data: [session('other'), session('mine', { current: true })] }
        : { status: 200, data: {} },
    );
    const { router } = renderAt(<SessionsSettings {...panelProps} />, '/channels');
    const mine = (await screen.findByText('Device mine')).closest('li') as HTMLElement;
    await user.click(within(mine).getByRole('button', { name: 'Revoke' }));
    await vi.waitFor(() => expect(router.state.location.pathname).toBe('/login'));
    expect(seen.paths()).toContain('DELETE /auth/sessions/mine');
    expect(useAuthStore.getState().isAuthenticated).toBe(false);
  });
});

describe('deletion', () => {
  test('an account without a password confirms with an empty password', async () => {
    const user = userEvent.setup();
    useAuthStore.setState({ user: { ...me, hasPassword: false } });
    const seen = answer((r) => (r.method === 'GET' ? { status: 200, data: [] } : { status: 200 }));
    renderAt(<DataPrivacySettings {...panelProps} />);
    await user.click(screen.getByRole('button', { name: 'Delete My Account' }));
    const dialog = screen.getByRole('dialog', { name: 'Delete Account' });
    expect(within(dialog).getByText('OAuth hesabiniz sifre gerektirmeden silinecek.')).toBeTruthy();
    await user.click(within(dialog).getByRole('button', { name: 'Delete Account' }));
    await vi.waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(seen.seen.find((r) => r.path === '/users/me/delete-request')?.body).toEqual({
      password: '',
    });
    expect(toasts()).toContain('success: Your account will be deleted in 30 days');
  });

  test('offline, the dialog shows the offline text, keeps the password and the session', async () => {
    const user = userEvent.setup();
    answer((r) => (r.method === 'GET' ? { status: 200, data: [] } : 'network'));
    renderAt(<DataPrivacySettings {...panelProps} />);
    await user.click(screen.getByRole('button', { name: 'Delete My Account' }));
    const dialog = screen.getByRole('dialog', { name: 'Delete Account' });
    const confirm = within(dialog).getByRole('button', { name: 'Delete Account' });
    expect(confirm).toHaveProperty('disabled', true);
    await user.type(within(dialog).getByLabelText('Confirm your password'), 'Demo1234!');
    await user.click(confirm);
    expect((await within(dialog).findByRole('alert')).textContent).toBe(
      'No connection. Check your internet.',
    );
    expect(within(dialog).getByLabelText<HTMLInputElement>('Confirm your password').value).toBe(
      'Demo1234!',
    );
    expect(useAuthStore.getState()).toMatchObject({ isAuthenticated: true, token: 'tok' });
  });
});

describe('account fields', () => {
  test('one row open at a time; a save replaces the one field', async () => {
    const user = userEvent.setup();
    const seen = answer((r) => (r.method === 'GET' ? { status: 200, data: [] } : { status: 200 }));
    renderAt(<AccountSettings {...panelProps} />);
    expect(screen.getByText('d•••@brivan.test')).toBeTruthy();
    await user.click(screen.getByRole('button', { name: 'Show' }));
    expect(screen.getByText('demo@brivan.test')).toBeTruthy();
    const edits = screen.getAllByRole('button', { name: 'Edit' });
    await user.click(edits[0] as HTMLElement);
    await user.click(edits[1] as HTMLElement);
    const input = screen.getByRole<HTMLInputElement>('textbox', { name: 'Username' });
    expect(screen.queryByRole('textbox', { name: 'Display Name' })).toBeNull();
    expect(input.value).toBe('demo');
    await user.clear(input);
    await user.type(input, 'demo_2');
    await user.click(screen.getByRole('button', { name: 'Save' }));
    await vi.waitFor(() => expect(screen.queryByRole('textbox', { name: 'Username' })).toBeNull());
    expect(seen.seen.find((r) => r.method === 'PATCH')?.body).toEqual({ username: 'demo_2' });
    expect(useAuthStore.getState().user).toEqual({ ...me, username: 'demo_2' });
  });

  test('a refused save keeps the row open and shows the reason', async () => {
    const user = userEvent.setup();
    answer((r) =>
      r.method === 'GET'
        ? { status: 200, data: [] }
        : { status: 409, data: { message: ['Username already taken'] } },
    );
    renderAt(<AccountSettings {...panelProps} />);
    await user.click(screen.getAllByRole('button', { name: 'Edit' })[1] as HTMLElement);
    await user.click(screen.getByRole('button', { name: 'Save' }));
    await vi.waitFor(() => expect(toasts()).toContain('error: Username already taken'));
    expect(screen.getByRole('textbox', { name: 'Username' })).toBeTruthy();
  });

  test('the profile button switches to the profile tab', () => {
    answer(() => ({ status: 200, data: [] }));
    renderAt(<AccountSettings {...panelProps} />);
    fireEvent.click(screen.getByRole('button', { name: 'Edit User Profile' }));
    expect(panelProps.onSelectTab).toHaveBeenCalledWith('profile');
  });
});

test('the six legal buttons, in order; a browser opens the page beside the app', () => {
  answer(() => ({ status: 200, data: [] }));
  const open = vi.spyOn(window, 'open').mockReturnValue(null);
  renderAt(<DataPrivacySettings {...panelProps} />);
  const section = screen.getByText('Yasal Belgeler').closest('section') as HTMLElement;
  const buttons = within(section).getAllByRole('button');
  expect(buttons.map((b) => b.textContent)).toEqual([
    'Personal Data Protection Disclosure (KVKK)',
    'Privacy Policy',
    'Terms of Service',
    'Community Guidelines',
    'Cookie Policy',
    'Distance Sales Agreement',
  ]);
  act(() => buttons[2]?.click());
  expect(open).toHaveBeenCalledWith('/legal/terms', '_blank', 'noopener');
  open.mockRestore();
});

test('in the host a legal button closes the dialog and shows the page in the app, to come back from', async () => {
  vi.resetModules();
  const { installFakeHost } = await import('../../test/fakeHost');
  installFakeHost();
  try {
    const { DataPrivacySettings: HostPanel } = await import('../panels/DataPrivacySettings');
    const { renderAt: render } = await import('../../test/render');
    const onLeave = vi.fn();
    const open = vi.spyOn(window, 'open');
    render(<HostPanel onSelectTab={vi.fn()} onLeave={onLeave} />);
    fireEvent.click(screen.getByRole('button', { name: 'Community Guidelines' }));
    expect(onLeave).toHaveBeenCalledWith('/legal/community-guidelines', { comeBack: true });
    expect(open).not.toHaveBeenCalled();
    open.mockRestore();
  } finally {
    delete window.__BRIVAN_IPC__;
  }
});
