// The realtime connection against the stand-in's socket.io side: a restart of that
// side while signed in, and a handshake refused for an expired access token.
import assert from 'node:assert/strict';
import { SLOW, freshAccount, ok, socketsOf } from './support/accounts.mjs';
import { storeSessionBeforeLoad } from './support/session.mjs';
import { screenshot, test, waitUntil } from './support/harness.mjs';

const of = (account) => `email=${encodeURIComponent(account.email)}`;
const emitted = (account, event) =>
  ok('GET', `/__test/realtime/emitted?${of(account)}&event=${encodeURIComponent(event)}`);
const push = (account, event, payload) =>
  ok('POST', '/__test/realtime/push', { event, payload, to: { email: account.email } });

const fromSomeoneElse = (id, content) => ({
  id,
  content,
  userId: 'u-someone-else',
  user: { id: 'u-someone-else', username: 'kestrel' },
  createdAt: new Date().toISOString(),
});

async function signedInAndConnected(page, context, baseUrl) {
  // An account of its own, so no other session of the stand-in shares its rooms or emits.
  const account = await freshAccount('rt');
  await storeSessionBeforeLoad(context, account);
  await page.goto(`${baseUrl}/`);
  await page.locator('.main-layout').waitFor();
  await waitUntil(
    async () => (await socketsOf(account)).length === 1,
    'the first connection',
    SLOW,
  );
  return account;
}

const bellRows = (page) => page.locator('.bell__list .notification-item');

async function openBell(page) {
  if ((await page.locator('.bell__popup').count()) === 0)
    await page.locator('.bell__button').click();
  await page.locator('.bell__popup').waitFor();
}

test('a restart of the realtime side: reconnect, one rejoin, a later message listed once', async ({
  page,
  context,
  baseUrl,
}) => {
  const account = await signedInAndConnected(page, context, baseUrl);
  // A conversation the account is in, so its room may be joined.
  const { id: openDm } = await ok('POST', '/__test/dms', {
    members: [account.email, 'mira@brivan.test'],
  });

  // Open a DM through the bell, so the resync has a room to rejoin.
  await push(account, 'dm:new', {
    dmChannelId: openDm,
    message: fromSomeoneElse('m-before', 'before the restart'),
  });
  await page.locator('.bell__badge').filter({ hasText: '1' }).waitFor();
  await openBell(page);
  await bellRows(page).filter({ hasText: 'before the restart' }).click();
  await page.locator('.bell__badge').waitFor({ state: 'detached' });
  // The conversation joins its room once when it opens.
  await waitUntil(
    async () => (await emitted(account, 'dm:join')).length === 1,
    'the open conversation joining its room',
    SLOW,
  );

  // Take the realtime side down until the client has tried again at least once, then up.
  let attempts = 0;
  page.on('websocket', () => {
    attempts += 1;
  });
  await ok('POST', '/__test/realtime/drop', { down: true });
  try {
    await waitUntil(async () => (await socketsOf(account)).length === 0, 'the drop', SLOW);
    await waitUntil(() => attempts > 0, 'a reconnection attempt while down', SLOW);
  } finally {
    await ok('POST', '/__test/realtime/up');
  }

  const [back] = await waitUntil(
    async () => {
      const list = await socketsOf(account);
      return list.length === 1 && list[0].rooms.includes(`dm:${openDm}`) && list;
    },
    'the reconnection rejoining the open DM',
    SLOW,
  );
  assert.ok(back.rooms.includes(`user:${back.userId}`));

  // Ordered on the one connection: the message, then a marker that closes the check.
  const delivered = await push(account, 'message:new', {
    channelId: `c-elsewhere-${account.id}`,
    message: fromSomeoneElse('m-after', 'after the restart'),
  });
  assert.deepEqual(delivered, { delivered: 1 });
  await push(account, 'dm:new', {
    dmChannelId: `dm-marker-${account.id}`,
    message: fromSomeoneElse('m-marker', 'marker'),
  });
  await openBell(page);
  await bellRows(page).filter({ hasText: 'marker' }).first().waitFor();
  assert.equal(await bellRows(page).filter({ hasText: 'after the restart' }).count(), 1);
  assert.equal(await bellRows(page).count(), 3);
  assert.equal(await page.locator('.bell__badge').textContent(), '2');

  const joins = await emitted(account, 'dm:join');
  assert.deepEqual(
    joins.map((j) => j.payload),
    [{ dmChannelId: openDm }, { dmChannelId: openDm }],
    'the join on opening, then one rejoin of the open DM',
  );
  assert.deepEqual(await emitted(account, 'channel:join'), [], 'no channel was open');
  await screenshot(page, 'realtime-after-restart');
});

test('a handshake refused for an expired token is retried with the renewed one', async ({
  page,
  context,
  baseUrl,
}) => {
  const account = await signedInAndConnected(page, context, baseUrl);
  // The first screen's own requests are done, so none of them renews the token before the
  // reconnecting handshake tries the expired one.
  await page.waitForLoadState('networkidle');
  const before = await page.evaluate(() => localStorage.getItem('brivan_token'));
  const since = Date.now();

  await ok('POST', '/__test/expire-access', { email: account.email });
  await ok('POST', '/__test/realtime/drop', {});

  const handshakes = await waitUntil(
    async () => {
      const list = await ok('GET', `/__test/realtime/handshakes?${of(account)}`);
      return (await socketsOf(account)).length === 1 && list.at(-1)?.accepted && list.length > 1
        ? list
        : null;
    },
    'an accepted handshake after the expiry',
    SLOW,
  );
  // A refused handshake names no user: this account's list holds only accepted ones (the
  // first connection, then the one with the renewed token; a token change may add a
  // reconnect of its own), and one socket is left.
  assert.ok(handshakes.every((h) => h.accepted));
  const all = await ok('GET', '/__test/realtime/handshakes');
  assert.ok(
    all.some((h) => !h.accepted && h.at >= since),
    'the expired token was refused first',
  );
  const after = await page.evaluate(() => localStorage.getItem('brivan_token'));
  assert.ok(after && after !== before, 'the token was renewed');

  const { delivered } = await push(account, 'dm:new', {
    dmChannelId: `dm-after-expiry-${account.id}`,
    message: fromSomeoneElse('m-expiry', 'after the renewal'),
  });
  assert.equal(delivered, 1);
  await openBell(page);
  await bellRows(page).filter({ hasText: 'after the renewal' }).waitFor();
});
