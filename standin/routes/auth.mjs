// Accounts and sessions: one-time codes, registration, sign-in, token refresh
// with rotation, sign-out, the current user, set-up, passwords and sessions.
import { randomUUID } from 'node:crypto';
import {
  OTP_TYPES,
  authState,
  checkPassword,
  consumeOtp,
  consumeVerification,
  createOtp,
  dropProfileToken,
  hashPassword,
  issueSession,
  issueVerification,
  peekProfileToken,
  peekVerification,
  refreshTokens,
  revokeSession,
  revokeUserSessions,
} from '../lib/auth-state.mjs';
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import { sendCodeMail } from '../lib/outbox.mjs';
import {
  findUserByEmail,
  findUserByUsername,
  isValidEmail,
  isValidPassword,
  isValidUsername,
  normaliseEmail,
  publicUser,
  signInUser,
} from '../lib/users.mjs';

const PASSWORD_RULE = 'Min 8 chars, 1 uppercase, 1 number';
const USERNAME_RULE = '3-32 chars, letters/numbers/underscores only';

const body = (request) => (request.body && typeof request.body === 'object' ? request.body : {});

const deviceOf = (request) => ({
  deviceInfo: request.headers['user-agent'],
  ipAddress: request.ip,
});

export default async function auth(app, { state }) {
  const store = authState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);

  app.post('/api/v1/auth/otp/send', async (request) => {
    const { email, type } = body(request);
    if (!OTP_TYPES.includes(type)) fail(400, 'Unknown code type', 'BAD_REQUEST');
    if (!isValidEmail(email)) fail(400, 'Invalid email address', 'INVALID_EMAIL');
    const account = findUserByEmail(state, email);
    if (type === 'register' && account) fail(409, 'Email already registered', 'EMAIL_TAKEN');
    if (type === 'reset' && !account) fail(404, 'User not found', 'USER_NOT_FOUND');
    if (type === 'change') {
      const { user } = requireUser(state, request);
      if (normaliseEmail(user.email) !== normaliseEmail(email)) fail(403, 'Not your address', 'FORBIDDEN');
    }
    const code = createOtp(store, type, email);
    if (code === 'cooldown') fail(429, 'OTP_COOLDOWN', 'OTP_COOLDOWN');
    sendCodeMail(state, { to: email, type, code });
    return { message: 'Code sent' };
  });

  app.post('/api/v1/auth/otp/verify', async (request) => {
    const { email, code, type } = body(request);
    if (!OTP_TYPES.includes(type)) fail(400, 'Unknown code type', 'BAD_REQUEST');
    if (!consumeOtp(store, type, email, code)) fail(400, 'Invalid or expired code', 'OTP_INVALID');
    return { verificationToken: issueVerification(store, type, email) };
  });

  app.post('/api/v1/auth/register', async (request, reply) => {
    const input = body(request);
    const { password, username, verificationToken, oauthToken } = input;
    if (input.kvkkConsent !== true || input.dataProcessingConsent !== true) {
      fail(400, 'Both consents are required', 'CONSENT_REQUIRED');
    }
    if (!isValidUsername(username)) fail(400, USERNAME_RULE, 'INVALID_USERNAME');
    if (!isValidPassword(password)) fail(400, PASSWORD_RULE, 'INVALID_PASSWORD');

    // The address comes from what the server issued, never from the client alone.
    let email;
    let link = {};
    if (oauthToken) {
      const profile = peekProfileToken(store, oauthToken);
      if (!profile) fail(400, 'Sign-in has expired, please try again', 'OAUTH_EXPIRED');
      if (profile.provider === 'google') {
        email = profile.email;
        if (input.email && normaliseEmail(input.email) !== email) fail(400, 'Email does not match', 'EMAIL_MISMATCH');
        link = { googleId: profile.providerId };
      } else {
        email = peekVerification(store, 'register', verificationToken);
        if (!email) fail(400, 'Verify your email first', 'VERIFICATION_REQUIRED');
        if (normaliseEmail(input.email) !== email) fail(400, 'Email does not match', 'EMAIL_MISMATCH');
        link = { steamId: profile.providerId };
      }
    } else {
      email = peekVerification(store, 'register', verificationToken);
      if (!email) fail(400, 'Verify your email first', 'VERIFICATION_REQUIRED');
      if (normaliseEmail(input.email) !== email) fail(400, 'Email does not match', 'EMAIL_MISMATCH');
    }
    if (findUserByEmail(state, email)) fail(409, 'Email already registered', 'EMAIL_TAKEN');
    if (findUserByUsername(state, username)) fail(409, 'Username already taken', 'USERNAME_TAKEN');

    if (verificationToken) consumeVerification(store, 'register', verificationToken);
    if (oauthToken) dropProfileToken(store, oauthToken);
    const user = {
      id: `u-${randomUUID()}`,
      email,
      username,
      displayName: null,
      hasPassword: true,
      needsSetup: false,
      createdAt: new Date().toISOString(),
      ...link,
    };
    state.users.set(user.id, user);
    store.passwords.set(user.id, hashPassword(password));
    const { tokens } = issueSession(store, user.id, deviceOf(request));
    return reply.code(201).send({ tokens, user: signInUser(user) });
  });

  app.post('/api/v1/auth/login', async (request) => {
    const { email, password } = body(request);
    const user = findUserByEmail(state, email);
    if (!user || !checkPassword(store.passwords.get(user.id), password)) {
      fail(401, 'Invalid email or password', 'INVALID_CREDENTIALS');
    }
    const { tokens } = issueSession(store, user.id, deviceOf(request));
    return { tokens, user: signInUser(user) };
  });

  app.post('/api/v1/auth/refresh', async (request) => {
    const tokens = refreshTokens(store, body(request).refreshToken);
    if (!tokens) fail(401, 'Invalid refresh token', 'INVALID_REFRESH_TOKEN');
    return { tokens };
  });

  app.post('/api/v1/auth/logout', async (request) => {
    const { sessionId } = requireUser(state, request);
    revokeSession(store, sessionId);
    return { message: 'Signed out' };
  });

  app.get('/api/v1/auth/me', async (request) => publicUser(requireUser(state, request).user));

  app.post('/api/v1/auth/complete-setup', async (request) => {
    const { user } = requireUser(state, request);
    const { username, displayName } = body(request);
    if (username !== undefined) {
      if (!isValidUsername(username)) fail(400, USERNAME_RULE, 'INVALID_USERNAME');
      const other = findUserByUsername(state, username);
      if (other && other.id !== user.id) fail(409, 'Username already taken', 'USERNAME_TAKEN');
      user.username = username;
    }
    if (typeof displayName === 'string') user.displayName = displayName.slice(0, 32) || null;
    user.needsSetup = false;
    return publicUser(user);
  });

  // Answers alike whether or not the address has an account.
  app.post('/api/v1/auth/forgot-password', async (request) => {
    const { email } = body(request);
    if (!isValidEmail(email)) fail(400, 'Invalid email address', 'INVALID_EMAIL');
    const code = findUserByEmail(state, email) && createOtp(store, 'reset', email);
    if (code && code !== 'cooldown') sendCodeMail(state, { to: email, type: 'reset', code });
    return { message: 'If the address has an account, a code is on its way' };
  });

  app.post('/api/v1/auth/reset-password', async (request) => {
    const { email, verificationToken, newPassword } = body(request);
    if (!isValidPassword(newPassword)) fail(400, PASSWORD_RULE, 'INVALID_PASSWORD');
    const proven = peekVerification(store, 'reset', verificationToken);
    if (!proven || proven !== normaliseEmail(email))
      fail(400, 'Verification has expired, request a new code', 'VERIFICATION_REQUIRED');
    const user = findUserByEmail(state, email);
    if (!user) fail(404, 'User not found', 'USER_NOT_FOUND');
    consumeVerification(store, 'reset', verificationToken);
    store.passwords.set(user.id, hashPassword(newPassword));
    user.hasPassword = true;
    revokeUserSessions(store, user.id);
    return { message: 'Password updated' };
  });

  app.post('/api/v1/auth/change-password', async (request) => {
    const { user, sessionId } = requireUser(state, request);
    const { code, currentPassword, newPassword } = body(request);
    if (!isValidPassword(newPassword)) fail(400, PASSWORD_RULE, 'INVALID_PASSWORD');
    if (user.hasPassword !== false && !checkPassword(store.passwords.get(user.id), currentPassword)) {
      fail(400, 'Current password is incorrect', 'WRONG_PASSWORD');
    }
    if (!consumeOtp(store, 'change', user.email, code)) fail(400, 'Invalid or expired code', 'OTP_INVALID');
    store.passwords.set(user.id, hashPassword(newPassword));
    user.hasPassword = true;
    revokeUserSessions(store, user.id, { except: sessionId });
    return { message: 'Password updated' };
  });

  // Oldest first; the session asking carries `current: true`.
  app.get('/api/v1/auth/sessions', async (request) => {
    const { user, sessionId } = requireUser(state, request);
    return [...store.sessions.values()]
      .filter((s) => s.userId === user.id)
      .map(({ id, deviceInfo, ipAddress, lastUsedAt }) => ({
        id,
        deviceInfo,
        ipAddress,
        lastUsedAt,
        current: id === sessionId,
      }));
  });

  app.delete('/api/v1/auth/sessions/:sessionId', async (request) => {
    const { user } = requireUser(state, request);
    const session = store.sessions.get(request.params.sessionId);
    if (!session || session.userId !== user.id) fail(404, 'Session not found', 'NOT_FOUND');
    revokeSession(store, session.id);
    return { message: 'Session revoked' };
  });

  // Ends every other session of the user; the one asking stays signed in.
  app.delete('/api/v1/auth/sessions', async (request) => {
    const { user, sessionId } = requireUser(state, request);
    revokeUserSessions(store, user.id, { except: sessionId });
    return { message: 'Sessions revoked' };
  });
}
