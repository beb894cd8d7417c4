// Fresh stand-in accounts for a test, and the calls a test makes to the API beside the page.
import assert from 'node:assert/strict';
import { API_URL, storeSessionBeforeLoad } from './session.mjs';
import { waitUntil } from './harness.mjs';

export const SLOW = { tries: 400, interval: 50 };
let serial = 0;

export async function call(method, path, body, token) {
  const response = await fetch(`${API_URL}${path}`, {
    method,
    headers: {
      ...(body === undefined ? {} : { 'content-type': 'application/json' }),
      ...(token ? { authorization: `Bearer ${token}` } : {}),
    },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  return { status: response.status, data: text ? JSON.parse(text) : null };
}

/** A call that must succeed; answers its body. */
export async function ok(method, path, body, token) {
  const { status, data } = await call(method, path, body, token);
  assert.ok(status < 300, `${method} ${path} answered ${status}: ${JSON.stringify(data)}`);
  return data;
}

/** A new server of `owner` named `name` that `guest` has joined by its invite; answers the server. */
export async function serverWithGuest(owner, guest, name) {
  const server = await ok('POST', '/api/v1/servers', { name }, owner.tokens.accessToken);
  await ok(
    'POST',
    `/api/v1/invites/${server.inviteCode}/join`,
    undefined,
    guest.tokens.accessToken,
  );
  return server;
}

/**
 * A fresh account of its own, so no other test shares its servers, rooms or friends;
 * answers { email, password, username, id, tokens }.
 */
export async function freshAccount(prefix = 'acct') {
  serial += 1;
  const stamp = `${Date.now().toString(36)}${process.pid}${serial}`;
  const email = `${prefix}.${stamp}@brivan.test`;
  const password = 'Secret123';
  const username = `${prefix}_${stamp}`.slice(0, 32);
  await ok('POST', '/api/v1/auth/otp/send', { email, type: 'register' });
  const { code } = await ok('GET', `/__test/otp?email=${encodeURIComponent(email)}&type=register`);
  const { verificationToken } = await ok('POST', '/api/v1/auth/otp/verify', {
    email,
    code,
    type: 'register',
  });
  const { user, tokens } = await ok('POST', '/api/v1/auth/register', {
    email,
    password,
    username,
    verificationToken,
    kvkkConsent: true,
    dataProcessingConsent: true,
  });
  return { email, password, username, id: user.id, tokens };
}

/** Gives the account the items, then wears each of them as that account. */
export async function wear(account, items) {
  for (const { type, id } of items) {
    await ok('POST', '/__test/shop/grant', { email: account.email, itemId: id });
    await ok('POST', '/api/v1/shop/equip', { type, itemId: id }, account.tokens.accessToken);
  }
}

/** The account's realtime connections, as the stand-in lists them. */
export const socketsOf = (account) =>
  ok('GET', `/__test/realtime/sockets?email=${encodeURIComponent(account.email)}`);

/** Waits until the account has a realtime connection. */
export const connected = (account) =>
  waitUntil(async () => (await socketsOf(account)).length > 0, 'the connection', SLOW);

/** Opens the app signed in as the account and waits for its realtime connection; answers the tokens. */
export async function signedIn(page, context, baseUrl, account) {
  const tokens = await storeSessionBeforeLoad(context, account);
  await page.goto(`${baseUrl}/`);
  await page.locator('.main-layout').waitFor();
  await connected(account);
  return tokens;
}
