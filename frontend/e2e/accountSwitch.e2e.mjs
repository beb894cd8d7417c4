// Two accounts one after the other on the same page, without a reload: the second
// sees nothing of the first (its server, its DM, its notifications) and joins none
// of its rooms.
import assert from 'node:assert/strict';
import { API_URL } from './support/session.mjs';
import { screenshot, test, waitUntil } from './support/harness.mjs';

const SLOW = { tries: 400, interval: 50 };
let serial = 0;

async function call(method, path, body, token) {
  const response = await fetch(`${API_URL}${path}`, {
    method,
    headers: {
      ...(body === undefined ? {} : { 'content-type': 'application/json' }),
      ...(token ? { authorization: `Bearer ${token}` } : {}),
    },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  assert.ok(response.ok, `${method} ${path} answered ${response.status}: ${text}`);
  return text ? JSON.parse(text) : null;
}

async function freshAccount(name) {
  serial += 1;
  const stamp = `${Date.now().toString(36)}${process.pid}${serial}`;
  const email = `${name}.${stamp}@brivan.test`;
  const password = 'Secret123';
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
  await call('POST', '/api/v1/auth/register', {
    email,
    password,
    username: `${name}_${stamp}`.slice(0, 32),
    verificationToken,
    kvkkConsent: true,
    dataProcessingConsent: true,
  });
  return { email, password };
}

const of = (account) => `email=${encodeURIComponent(account.email)}`;
const sockets = (account) => call('GET', `/__test/realtime/sockets?${of(account)}`);
const emitted = (account, event) =>
  call('GET', `/__test/realtime/emitted?${of(account)}&event=${encodeURIComponent(event)}`);
const rooms = async (account) => (await sockets(account))[0]?.rooms ?? [];

async function signInThroughForm(page, account) {
  await page.getByLabel('Email').fill(account.email);
  await page.getByLabel('Password').fill(account.password);
  await page.getByRole('button', { name: 'Log In' }).click();
  await page.locator('.main-layout').waitFor();
  await waitUntil(async () => (await sockets(account)).length === 1, 'a connection', SLOW);
}

/** Drops every realtime connection and waits until the account is connected again. */
async function reconnect(account) {
  await call('POST', '/__test/realtime/drop', {});
  await waitUntil(async () => (await sockets(account)).length === 1, 'the reconnection', SLOW);
}

test('a second account on the same page sees nothing of the first and joins none of its rooms', async ({
  page,
  baseUrl,
}) => {
  const a = await freshAccount('first');
  const b = await freshAccount('second');
  const { id: dmOfA } = await call('POST', '/__test/dms', {
    members: [a.email, 'mira@brivan.test'],
  });
  const tokens = await call('POST', '/api/v1/auth/login', { email: a.email, password: a.password });
  await call('POST', '/api/v1/invites/SQUADHQ1/join', {}, tokens.tokens.accessToken);

  await page.goto(`${baseUrl}/login`);
  await signInThroughForm(page, a);

  // A opens the DM from the bell; its room is rejoined after a reconnect.
  await call('POST', '/__test/realtime/push', {
    event: 'dm:new',
    payload: {
      dmChannelId: dmOfA,
      message: {
        id: 'm-1',
        content: 'only for A',
        userId: 'u-mira',
        user: { id: 'u-mira', username: 'mira' },
      },
    },
    to: { email: a.email },
  });
  await page.locator('.bell__badge').filter({ hasText: '1' }).waitFor();
  await page.locator('.bell__button').click();
  await page.locator('.bell__list .notification-item').filter({ hasText: 'only for A' }).click();
  await reconnect(a);
  await waitUntil(async () => (await rooms(a)).includes(`dm:${dmOfA}`), 'A in its DM room', SLOW);

  // A opens a server from the rail.
  const server = page
    .getByRole('navigation', { name: 'Servers' })
    .getByRole('button', { name: 'Squad HQ', exact: true });
  await server.click();
  await waitUntil(
    () => page.evaluate(() => location.pathname === '/channels'),
    'the server opened',
    SLOW,
  );

  // A's session ends on the service: the next handshake is refused, the renewal too, and the
  // page signs out by itself.
  const tokenOfA = await page.evaluate(() => localStorage.getItem('brivan_token'));
  await call('POST', '/api/v1/auth/logout', {}, tokenOfA);
  await call('POST', '/__test/realtime/drop', {});
  await page.waitForURL(`${baseUrl}/login`, { timeout: 20_000 });
  assert.equal(await page.evaluate(() => localStorage.getItem('brivan_token')), null);

  await signInThroughForm(page, b);
  assert.equal(await server.count(), 0, 'A’s server is not in B’s rail');
  await reconnect(b);
  assert.deepEqual(
    (await rooms(b)).filter((room) => !room.startsWith('user:')),
    [],
  );
  assert.deepEqual(await emitted(b, 'dm:join'), [], 'no join of A’s DM was even asked for');
  assert.deepEqual(await emitted(b, 'channel:join'), []);
  assert.equal(await page.locator('.bell__badge').count(), 0, 'no unread count of A’s');
  await page.locator('.bell__button').click();
  await page.getByText('No notifications').waitFor();
  assert.equal(await page.getByText('only for A').count(), 0);
  await screenshot(page, 'account-switch-second');
});
