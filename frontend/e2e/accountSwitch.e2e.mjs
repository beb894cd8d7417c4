// Two accounts one after the other on the same page, without a reload: the second
// sees nothing of the first (its server, its DM, its notifications) and joins none
// of its rooms.
import assert from 'node:assert/strict';
import { SLOW, freshAccount, ok, socketsOf } from './support/accounts.mjs';
import { screenshot, test, waitUntil } from './support/harness.mjs';

const of = (account) => `email=${encodeURIComponent(account.email)}`;
const emitted = (account, event) =>
  ok('GET', `/__test/realtime/emitted?${of(account)}&event=${encodeURIComponent(event)}`);
const rooms = async (account) => (await socketsOf(account))[0]?.rooms ?? [];

async function signInThroughForm(page, account) {
  await page.getByLabel('Email').fill(account.email);
  await page.getByLabel('Password').fill(account.password);
  await page.getByRole('button', { name: 'Log In' }).click();
  await page.locator('.main-layout').waitFor();
  await waitUntil(async () => (await socketsOf(account)).length === 1, 'a connection', SLOW);
}

/** Drops every realtime connection and waits until the account is connected again. */
async function reconnect(account) {
  await ok('POST', '/__test/realtime/drop', {});
  await waitUntil(async () => (await socketsOf(account)).length === 1, 'the reconnection', SLOW);
}

test('a second account on the same page sees nothing of the first and joins none of its rooms', async ({
  page,
  baseUrl,
}) => {
  const a = await freshAccount('first');
  const b = await freshAccount('second');
  const { id: dmOfA } = await ok('POST', '/__test/dms', {
    members: [a.email, 'mira@brivan.test'],
  });
  const tokens = await ok('POST', '/api/v1/auth/login', { email: a.email, password: a.password });
  await ok('POST', '/api/v1/invites/SQUADHQ1/join', {}, tokens.tokens.accessToken);

  await page.goto(`${baseUrl}/login`);
  await signInThroughForm(page, a);

  // A opens the DM from the bell; its room is rejoined after a reconnect.
  await ok('POST', '/__test/realtime/push', {
    event: 'dm:new',
    payload: {
      dmChannelId: dmOfA,
      message: {
        id: 'm-1',
        content: 'only for A',
        userId: 'u-mira',
        user: { id: 'u-mira', username: 'mira' },
        createdAt: new Date().toISOString(),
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
  await ok('POST', '/api/v1/auth/logout', {}, tokenOfA);
  await ok('POST', '/__test/realtime/drop', {});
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
