// Credentials of the stand-in: password hashes, sessions with rotating refresh
// tokens, short-lived access tokens, one-time codes, verification tokens and
// browser sign-in hand-overs. Nothing here is ever written to a log.
import { randomBytes, randomInt, randomUUID, scryptSync, timingSafeEqual, createHash } from 'node:crypto';
import { DEMO_USERS, SEEDED_SINCE } from './state.mjs';
import { normaliseEmail } from './users.mjs';
import { onReset } from './testing.mjs';

const MINUTE = 60_000;
export const DEFAULT_TIMES = Object.freeze({
  accessTtlMs: 15 * MINUTE,
  refreshTtlMs: 30 * 24 * 60 * MINUTE,
  otpTtlMs: 10 * MINUTE,
  otpCooldownMs: MINUTE,
  verificationTtlMs: 15 * MINUTE,
  oauthTtlMs: 10 * MINUTE,
});
export const OTP_MAX_ATTEMPTS = 5;
export const OTP_TYPES = ['register', 'reset', 'change'];

const opaque = (bytes = 32) => randomBytes(bytes).toString('base64url');
const digest = (text) => createHash('sha256').update(text).digest('base64url');

export function hashPassword(password) {
  const salt = randomBytes(16);
  const hash = scryptSync(password, salt, 32, { N: 4096 });
  return `${salt.toString('base64url')}.${hash.toString('base64url')}`;
}

export function checkPassword(stored, password) {
  if (!stored || typeof password !== 'string') return false;
  const [salt, hash] = stored.split('.');
  const expected = Buffer.from(hash, 'base64url');
  const actual = scryptSync(password, Buffer.from(salt, 'base64url'), expected.length, { N: 4096 });
  return timingSafeEqual(expected, actual);
}

function seedUsers(state, auth) {
  state.users.clear();
  auth.passwords.clear();
  for (const demo of DEMO_USERS) {
    const { password, ...user } = demo;
    state.users.set(user.id, { ...user, hasPassword: true, needsSetup: false, createdAt: SEEDED_SINCE });
    auth.passwords.set(user.id, hashPassword(password));
  }
}

function freshAuth() {
  return {
    times: { ...DEFAULT_TIMES },
    passwords: new Map(), // userId -> hash
    sessions: new Map(), // sessionId -> { id, userId, refreshDigest, refreshExpiresAt, previousDigests, deviceInfo, ipAddress, lastUsedAt }
    accessTokens: new Map(), // digest -> { userId, sessionId, expiresAt }
    otps: new Map(), // `${type}:${email}` -> { code, expiresAt, sentAt, attempts }
    verifications: new Map(), // digest -> { email, type, expiresAt }
    profileTokens: new Map(), // digest -> { provider, email, providerId, expiresAt }
    flows: new Map(), // flow id -> { provider, openerOrigin, expiresAt }
  };
}

/** The credentials area of the state, created on first use and reset with the stand-in. */
export function authState(state) {
  if (!state.auth) {
    state.auth = freshAuth();
    seedUsers(state, state.auth);
    onReset(state, () => {
      const next = freshAuth();
      Object.assign(state.auth, next);
      seedUsers(state, state.auth);
    });
  }
  return state.auth;
}

// Sessions and tokens.

/**
 * Calls `listener` with the user's id whenever a sign-in (not a refresh) opens a session.
 * Listeners stay across resets: the areas that add them are made once.
 */
export function onSignIn(auth, listener) {
  auth.signInListeners ??= [];
  auth.signInListeners.push(listener);
}

export function issueSession(auth, userId, { deviceInfo, ipAddress } = {}) {
  for (const listener of auth.signInListeners ?? []) listener(userId);
  const session = {
    id: randomUUID(),
    userId,
    deviceInfo: deviceInfo || undefined,
    ipAddress: ipAddress || undefined,
    lastUsedAt: new Date().toISOString(),
    previousDigests: new Set(),
  };
  auth.sessions.set(session.id, session);
  return { session, tokens: rotateTokens(auth, session) };
}

function rotateTokens(auth, session) {
  if (session.refreshDigest) session.previousDigests.add(session.refreshDigest);
  const accessToken = opaque();
  const refreshToken = opaque(48);
  const now = Date.now();
  session.refreshDigest = digest(refreshToken);
  session.refreshExpiresAt = now + auth.times.refreshTtlMs;
  session.lastUsedAt = new Date(now).toISOString();
  auth.accessTokens.set(digest(accessToken), {
    userId: session.userId,
    sessionId: session.id,
    expiresAt: now + auth.times.accessTtlMs,
  });
  return { accessToken, refreshToken };
}

/**
 * Calls `listener` with the session's id whenever a session ends (revoked, signed out, replayed
 * or expired), so that what the session holds open is closed with it. Listeners stay across resets.
 */
export function onSessionEnd(auth, listener) {
  auth.sessionEndListeners ??= [];
  auth.sessionEndListeners.push(listener);
}

export function revokeSession(auth, sessionId) {
  auth.sessions.delete(sessionId);
  for (const [key, entry] of auth.accessTokens) if (entry.sessionId === sessionId) auth.accessTokens.delete(key);
  for (const listener of auth.sessionEndListeners ?? []) listener(sessionId);
}

export function revokeUserSessions(auth, userId, { except } = {}) {
  for (const session of [...auth.sessions.values()]) {
    if (session.userId === userId && session.id !== except) revokeSession(auth, session.id);
  }
}

/**
 * Exchanges a refresh token for a new pair. A token that was already exchanged
 * is a replay: the whole session ends. Answers null when the token is refused.
 */
export function refreshTokens(auth, refreshToken) {
  if (typeof refreshToken !== 'string' || refreshToken === '') return null;
  const wanted = digest(refreshToken);
  for (const session of auth.sessions.values()) {
    if (session.previousDigests.has(wanted)) {
      revokeSession(auth, session.id);
      return null;
    }
    if (session.refreshDigest === wanted) {
      if (Date.now() >= session.refreshExpiresAt) {
        revokeSession(auth, session.id);
        return null;
      }
      for (const [key, entry] of auth.accessTokens) if (entry.sessionId === session.id) auth.accessTokens.delete(key);
      return rotateTokens(auth, session);
    }
  }
  return null;
}

/** The session an access token belongs to, or null when it is unknown or expired. */
export function resolveAccessToken(auth, accessToken) {
  if (!accessToken) return null;
  const entry = auth.accessTokens.get(digest(accessToken));
  if (!entry) return null;
  if (Date.now() >= entry.expiresAt) return null;
  const session = auth.sessions.get(entry.sessionId);
  if (!session) return null;
  session.lastUsedAt = new Date().toISOString();
  return { userId: entry.userId, sessionId: entry.sessionId };
}

/** Makes every access token of a user expire now (their refresh tokens still work). */
export function expireAccessTokens(auth, userId) {
  for (const entry of auth.accessTokens.values()) if (entry.userId === userId) entry.expiresAt = 0;
}

// One-time codes.

const otpKey = (type, email) => `${type}:${normaliseEmail(email)}`;

/** Answers the new code, or 'cooldown' when one was sent too recently. */
export function createOtp(auth, type, email) {
  const key = otpKey(type, email);
  const now = Date.now();
  const previous = auth.otps.get(key);
  if (previous && now - previous.sentAt < auth.times.otpCooldownMs) return 'cooldown';
  const code = String(randomInt(0, 1_000_000)).padStart(6, '0');
  auth.otps.set(key, { code, sentAt: now, expiresAt: now + auth.times.otpTtlMs, attempts: 0 });
  return code;
}

/** Checks a code; a used, expired or too often guessed code is gone. */
export function consumeOtp(auth, type, email, code) {
  const key = otpKey(type, email);
  const entry = auth.otps.get(key);
  if (!entry || Date.now() >= entry.expiresAt) return false;
  const given = Buffer.from(String(code ?? ''));
  const expected = Buffer.from(entry.code);
  if (given.length === expected.length && timingSafeEqual(given, expected)) {
    auth.otps.delete(key);
    return true;
  }
  entry.attempts += 1;
  if (entry.attempts >= OTP_MAX_ATTEMPTS) auth.otps.delete(key);
  return false;
}

export const lastOtp = (auth, type, email) => auth.otps.get(otpKey(type, email))?.code;

export function issueVerification(auth, type, email) {
  const token = opaque();
  auth.verifications.set(digest(token), {
    type,
    email: normaliseEmail(email),
    expiresAt: Date.now() + auth.times.verificationTtlMs,
  });
  return token;
}

/** The e-mail a verification token proves for the given purpose; single use. */
export function consumeVerification(auth, type, token) {
  if (typeof token !== 'string' || token === '') return null;
  const key = digest(token);
  const entry = auth.verifications.get(key);
  if (!entry || entry.type !== type || Date.now() >= entry.expiresAt) return null;
  auth.verifications.delete(key);
  return entry.email;
}

export function peekVerification(auth, type, token) {
  if (typeof token !== 'string' || token === '') return null;
  const entry = auth.verifications.get(digest(token));
  if (!entry || entry.type !== type || Date.now() >= entry.expiresAt) return null;
  return entry.email;
}

// Browser sign-in: flows started on the provider pages and profile tokens of new accounts.

export function startFlow(auth, provider, openerOrigin) {
  const id = opaque(18);
  auth.flows.set(id, { provider, openerOrigin, expiresAt: Date.now() + auth.times.oauthTtlMs });
  return id;
}

export function consumeFlow(auth, provider, id) {
  const flow = auth.flows.get(String(id ?? ''));
  if (!flow || flow.provider !== provider || Date.now() >= flow.expiresAt) return null;
  auth.flows.delete(id);
  return flow;
}

export function issueProfileToken(auth, { provider, email, providerId }) {
  const token = opaque();
  auth.profileTokens.set(digest(token), {
    provider,
    email: email ? normaliseEmail(email) : '',
    providerId,
    expiresAt: Date.now() + auth.times.oauthTtlMs,
  });
  return token;
}

/** What a profile token was issued for; the e-mail is the provider's, never the client's. */
export function peekProfileToken(auth, token) {
  if (typeof token !== 'string' || token === '') return null;
  const entry = auth.profileTokens.get(digest(token));
  if (!entry || Date.now() >= entry.expiresAt) return null;
  return entry;
}

export const dropProfileToken = (auth, token) => auth.profileTokens.delete(digest(token));
