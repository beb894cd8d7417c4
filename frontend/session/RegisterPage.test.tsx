import { screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { renderRoutes } from '../test/render';
import { RegisterPage } from './RegisterPage';
import { fakeApi, type SeenRequest } from './testAdapter';
import { useAuthStore } from './useAuthStore';

vi.mock('./pageReload', () => ({ reloadAt: vi.fn(), replaceWith: vi.fn() }));

const user = {
  id: 'u9',
  email: 'nova@brivan.test',
  username: 'nova',
  displayName: null,
  avatarUrl: null,
};

function answer(request: SeenRequest) {
  switch (request.path) {
    case '/auth/otp/send':
      return { status: 200, data: { message: 'Code sent' } };
    case '/auth/otp/verify':
      return { status: 200, data: { verificationToken: 'vt' } };
    case '/auth/register':
      return { status: 201, data: { tokens: { accessToken: 'a', refreshToken: 'r' }, user } };
    default:
      return { status: 404 };
  }
}

const renderRegister = () =>
  renderRoutes(
    [
      { path: '/register', element: <RegisterPage /> },
      { path: '/', element: <p>home</p> },
    ],
    ['/register'],
  );

const button = (name: string | RegExp) => screen.getByRole('button', { name });

async function fillCode(code: string) {
  await userEvent.click(screen.getAllByRole('textbox')[0]!);
  await userEvent.paste(code);
}

async function ticksBothConsents() {
  const [terms, kvkk] = screen.getAllByRole('checkbox');
  await userEvent.click(terms!);
  await userEvent.click(kvkk!);
}

let server: ReturnType<typeof fakeApi>;
beforeEach(() => {
  server = fakeApi(answer);
  useAuthStore.setState({ token: null, refreshToken: null, user: null, isAuthenticated: false });
});
afterEach(() => server.restore());

describe('registration', () => {
  it('proves the address with a code, then registers and signs in', async () => {
    const { router } = renderRegister();
    await userEvent.type(screen.getByLabelText('Email'), 'nova@brivan.test{Enter}');
    expect(await screen.findByText('We sent a 6-digit code to nova@brivan.test')).toBeTruthy();
    expect(button('Resend in 60s').hasAttribute('disabled')).toBe(true);

    await fillCode('12 34 5');
    await userEvent.click(button('Verify'));
    expect(screen.getByText('Enter 6-digit code')).toBeTruthy();
    expect(server.paths()).toEqual(['POST /auth/otp/send']);

    await fillCode('123456');
    await userEvent.click(button('Verify'));
    await userEvent.type(await screen.findByLabelText('Username'), 'nova');
    await userEvent.type(screen.getByLabelText('Password'), 'Secret123');
    expect(button('Register').hasAttribute('disabled')).toBe(true);
    await ticksBothConsents();
    await userEvent.click(button('Register'));

    await vi.waitFor(() => expect(router.state.location.pathname).toBe('/'));
    expect(server.seen.find((r) => r.path === '/auth/register')?.body).toEqual({
      email: 'nova@brivan.test',
      password: 'Secret123',
      username: 'nova',
      verificationToken: 'vt',
      kvkkConsent: true,
      dataProcessingConsent: true,
    });
    expect(server.seen[0]?.body).toEqual({
      email: 'nova@brivan.test',
      type: 'register',
      locale: 'en',
    });
    expect(useAuthStore.getState()).toMatchObject({ isAuthenticated: true, user });
  });

  it('shows the username and password rules together', async () => {
    renderRegister();
    await userEvent.type(screen.getByLabelText('Email'), 'nova@brivan.test{Enter}');
    await fillCode('123456');
    await userEvent.click(await screen.findByRole('button', { name: 'Verify' }));
    await userEvent.type(await screen.findByLabelText('Username'), 'no-dash');
    await userEvent.type(screen.getByLabelText('Password'), 'abcdefg1');
    await ticksBothConsents();
    await userEvent.click(button('Register'));
    expect(screen.getByText('3-32 chars, letters/numbers/underscores only')).toBeTruthy();
    expect(screen.getByText('Min 8 chars, 1 uppercase, 1 lowercase, 1 number')).toBeTruthy();
    expect(server.paths()).not.toContain('POST /auth/register');
  });

  it('shows a server refusal and stays on the step', async () => {
    server.restore();
    server = fakeApi(() => ({ status: 409, data: { message: ['Email already registered', 'x'] } }));
    renderRegister();
    await userEvent.type(screen.getByLabelText('Email'), 'demo@brivan.test{Enter}');
    expect(await screen.findByText('Email already registered')).toBeTruthy();
    expect(button('Send Code')).toBeTruthy();
  });

  it('a legal link opens its page without ticking the box', async () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    renderRegister();
    await userEvent.type(screen.getByLabelText('Email'), 'nova@brivan.test{Enter}');
    await fillCode('123456');
    await userEvent.click(await screen.findByRole('button', { name: 'Verify' }));
    await userEvent.click(await screen.findByRole('link', { name: 'KVKK Aydınlatma Metni' }));
    expect(open).toHaveBeenCalledWith('http://127.0.0.1:8787/kvkk', '_blank', 'noopener');
    expect(screen.getAllByRole<HTMLInputElement>('checkbox').map((c) => c.checked)).toEqual([
      false,
      false,
    ]);
  });
});

describe('going back and on again', () => {
  // As the service does: a code is spent once verified, and a second send within the pause
  // is refused.
  function strictAnswer(request: SeenRequest) {
    const earlier = server.seen.slice(0, -1).filter((r) => r.path === request.path).length;
    if (request.path === '/auth/otp/send' && earlier > 0)
      return { status: 429, data: { message: 'OTP_COOLDOWN' } };
    if (request.path === '/auth/otp/verify' && earlier > 0)
      return { status: 400, data: { message: 'Invalid or expired code' } };
    return answer(request);
  }

  it('keeps the proven address through the code and address steps, and registers', async () => {
    server.restore();
    server = fakeApi(strictAnswer);
    const { router } = renderRegister();
    await userEvent.type(screen.getByLabelText('Email'), 'nova@brivan.test{Enter}');
    await fillCode('123456');
    await userEvent.click(await screen.findByRole('button', { name: 'Verify' }));
    await screen.findByLabelText('Username');

    // Details → code → details: the spent code is not sent again.
    await userEvent.click(button('← Back'));
    await userEvent.click(await screen.findByRole('button', { name: 'Verify' }));
    await screen.findByLabelText('Username');
    // Details → code → address → on: no second send, straight back to the details.
    await userEvent.click(button('← Back'));
    await userEvent.click(await screen.findByRole('button', { name: '← Back' }));
    await userEvent.click(await screen.findByRole('button', { name: 'Send Code' }));
    await userEvent.type(await screen.findByLabelText('Username'), 'nova');
    await userEvent.type(screen.getByLabelText('Password'), 'Secret123');
    await ticksBothConsents();
    await userEvent.click(button('Register'));

    await vi.waitFor(() => expect(router.state.location.pathname).toBe('/'));
    expect(server.paths().filter((path) => path.startsWith('POST'))).toEqual([
      'POST /auth/otp/send',
      'POST /auth/otp/verify',
      'POST /auth/register',
    ]);
  });

  it('back at the address before verifying returns to the code sent, its pause running on', async () => {
    server.restore();
    server = fakeApi(strictAnswer);
    renderRegister();
    await userEvent.type(screen.getByLabelText('Email'), 'nova@brivan.test{Enter}');
    await screen.findByText('We sent a 6-digit code to nova@brivan.test');
    await userEvent.click(button('← Back'));
    await userEvent.click(await screen.findByRole('button', { name: 'Send Code' }));
    expect(await screen.findByText('We sent a 6-digit code to nova@brivan.test')).toBeTruthy();
    expect(screen.getByRole('button', { name: /^Resend in \d+s$/ }).hasAttribute('disabled')).toBe(
      true,
    );
    expect(screen.queryByRole('alert')).toBeNull();
    expect(server.paths()).toEqual(['POST /auth/otp/send']);

    // Another address is a new proof: its code is sent.
    await userEvent.click(button('← Back'));
    await userEvent.clear(await screen.findByLabelText('Email'));
    await userEvent.type(screen.getByLabelText('Email'), 'other@brivan.test{Enter}');
    await screen.findByText('OTP_COOLDOWN');
    expect(server.paths()).toEqual(['POST /auth/otp/send', 'POST /auth/otp/send']);
  });
});

describe('a browser sign-up handed over', () => {
  function handOver(provider: string, email: string) {
    sessionStorage.setItem('brivan_oauth_profile_token', 'pt');
    sessionStorage.setItem('brivan_oauth_email', email);
    sessionStorage.setItem('brivan_oauth_provider', provider);
  }

  it('from Google opens at the details with the address, and registers with the profile token', async () => {
    handOver('google', 'g@brivan.test');
    renderRegister();
    expect(screen.getByLabelText<HTMLInputElement>('Email').value).toBe('g@brivan.test');
    expect(sessionStorage.getItem('brivan_oauth_profile_token')).toBeNull();
    await userEvent.type(screen.getByLabelText('Username'), 'gplayer');
    await userEvent.type(screen.getByLabelText('Password'), 'Secret123');
    await ticksBothConsents();
    await userEvent.click(button('Register'));
    await vi.waitFor(() => expect(server.paths()).toContain('POST /auth/register'));
    expect(server.seen.find((r) => r.path === '/auth/register')?.body).toEqual({
      email: 'g@brivan.test',
      password: 'Secret123',
      username: 'gplayer',
      kvkkConsent: true,
      dataProcessingConsent: true,
      oauthToken: 'pt',
    });
  });

  it('from Steam starts at the address step, and back from the details abandons it', async () => {
    handOver('steam', '');
    renderRegister();
    await userEvent.type(screen.getByLabelText('Email'), 's@brivan.test{Enter}');
    await fillCode('123456');
    await userEvent.click(await screen.findByRole('button', { name: 'Verify' }));
    await screen.findByLabelText('Username');
    await userEvent.click(button('← Back'));
    expect(screen.getByLabelText<HTMLInputElement>('Email').value).toBe('');
    expect(button('Send Code')).toBeTruthy();
  });
});
