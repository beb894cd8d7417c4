import { screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it } from 'vitest';
import { renderAt } from '../test/render';
import { ForgotPasswordPage } from './ForgotPasswordPage';
import { fakeApi, type FakeOutcome } from './testAdapter';

let server: ReturnType<typeof fakeApi> | undefined;
afterEach(() => server?.restore());

async function requestCode(sendAnswer: FakeOutcome) {
  server = fakeApi((request) => {
    if (request.path === '/auth/otp/send') return sendAnswer;
    if (request.path === '/auth/otp/verify')
      return { status: 200, data: { verificationToken: 'vt' } };
    return { status: 200, data: { message: 'Password updated' } };
  });
  renderAt(<ForgotPasswordPage />, '/forgot-password');
  await userEvent.type(screen.getByLabelText('Email'), 'who@brivan.test{Enter}');
}

const codeStep = () => screen.queryByRole('group', { name: 'Verification Code' });

describe('password reset', () => {
  it.each([
    ['a sent code', { status: 200 }],
    ['an address without an account', { status: 404, data: { message: 'User not found' } }],
    ['any other refusal', { status: 400, data: { message: 'Nope' } }],
  ])('moves on to the code after %s', async (_, sendAnswer) => {
    await requestCode(sendAnswer);
    expect(await screen.findByRole('group', { name: 'Verification Code' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Resend in 60s' })).toBeTruthy();
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it.each([
    ['a cooldown', { status: 429, data: { message: 'OTP_COOLDOWN' } }, 'OTP_COOLDOWN'],
    ['no answer', 'network' as const, 'Something went wrong'],
    ['a rate limit', { status: 429, data: { message: 'Too many requests' } }, 'Too many requests'],
    [
      'a server fault',
      { status: 503, data: { message: 'Down for maintenance' } },
      'Down for maintenance',
    ],
  ])('stays and says so after %s', async (_, sendAnswer, text) => {
    await requestCode(sendAnswer);
    expect(await screen.findByText(text)).toBeTruthy();
    expect(codeStep()).toBeNull();
  });

  it('a code with an empty box is not six digits and is never sent', async () => {
    await requestCode({ status: 200 });
    await userEvent.click(screen.getAllByRole('textbox')[0]!);
    await userEvent.paste('654321');
    await userEvent.click(screen.getAllByRole('textbox')[2]!);
    await userEvent.keyboard('{Backspace}');
    await userEvent.click(screen.getByRole('button', { name: 'Verify' }));

    expect(screen.getByText('Enter 6-digit code')).toBeTruthy();
    expect(server?.paths()).not.toContain('POST /auth/otp/verify');
  });

  it('checks the new password, then shows the success card', async () => {
    await requestCode({ status: 200 });
    await userEvent.click(screen.getAllByRole('textbox')[0]!);
    await userEvent.paste('654321');
    await userEvent.click(screen.getByRole('button', { name: 'Verify' }));

    const password = await screen.findByLabelText('New Password');
    const confirm = screen.getByLabelText('Confirm Password');
    const reset = screen.getByRole('button', { name: 'Reset Password' });
    await userEvent.type(password, 'abcdefgh1');
    await userEvent.click(reset);
    expect(screen.getByText('Min 8 chars, 1 uppercase, 1 lowercase, 1 number')).toBeTruthy();

    await userEvent.clear(password);
    await userEvent.type(password, 'Fresh1234');
    await userEvent.type(confirm, 'Fresh1235');
    await userEvent.click(reset);
    expect(screen.getByText('Passwords do not match')).toBeTruthy();

    await userEvent.clear(confirm);
    await userEvent.type(confirm, 'Fresh1234');
    await userEvent.click(reset);
    expect(await screen.findByText('Your password has been reset!')).toBeTruthy();
    expect(server?.seen.at(-1)?.body).toEqual({
      email: 'who@brivan.test',
      verificationToken: 'vt',
      newPassword: 'Fresh1234',
    });
    expect(screen.getByRole('link', { name: 'Back to Login' }).getAttribute('href')).toBe('/login');
  });
});
