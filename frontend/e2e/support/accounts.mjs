// Fresh stand-in accounts for tests that must not share one, and the shop's test control.
import assert from 'node:assert/strict';
import { API_URL } from './session.mjs';

export async function call(method, path, body, token) {
  const headers = {};
  if (body !== undefined) headers['content-type'] = 'application/json';
  if (token) headers.authorization = `Bearer ${token}`;
  const response = await fetch(`${API_URL}${path}`, {
    method,
    headers,
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  assert.ok(response.ok, `${method} ${path} answered ${response.status}: ${text}`);
  return text ? JSON.parse(text) : null;
}

let serial = 0;

/** Registers a new account through the one-time code; answers { email, password, username, tokens }. */
export async function freshAccount(prefix = 'acct') {
  serial += 1;
  const stamp = `${Date.now().toString(36)}${process.pid}${serial}`;
  const email = `${prefix}.${stamp}@brivan.test`;
  const password = 'Secret123';
  const username = `${prefix}_${stamp}`.slice(0, 32);
  await call('POST', '/api/v1/auth/otp/send', { email, type: 'register' });
  const { code } = await call(
    'GET',
    `/__test/otp?email=${encodeURIComponent(email)}&type=register`,
  );
  const { verificationToken } = await call('POST', '/api/v1/auth/otp/verify', {
    email,
    code,
    type: 'register',
  });
  const { tokens } = await call('POST', '/api/v1/auth/register', {
    email,
    password,
    username,
    verificationToken,
    kvkkConsent: true,
    dataProcessingConsent: true,
  });
  return { email, password, username, tokens };
}

/** Gives the account the items, then wears each of them as that account. */
export async function wear(account, items) {
  for (const { type, id } of items) {
    await call('POST', '/__test/shop/grant', { email: account.email, itemId: id });
    await call('POST', '/api/v1/shop/equip', { type, itemId: id }, account.tokens.accessToken);
  }
}
