import assert from 'node:assert/strict';
import { after, beforeEach, test } from 'node:test';
import { io } from 'socket.io-client';
import { CHECKOUT_TTL_MS, velmBalance, velmTransactions } from '../lib/billing.mjs';
import { startStandin } from './client.mjs';

const api = await startStandin();
after(() => api.close());
beforeEach(() => api.reset());

const DEMO = 'demo@brivan.test';
const demoToken = async () => (await api.login(DEMO, 'Demo1234!')).accessToken;
const checkoutIdOf = (url) => new URL(url).pathname.split('/').pop();

// A realtime connection of the user that records the payment events it receives.
async function listen(token) {
  const socket = io(api.base, { auth: { token }, transports: ['websocket'], forceNew: true });
  const events = [];
  socket.onAny((event, payload) => {
    if (event.startsWith('payment:')) events.push([event, payload]);
  });
  await new Promise((resolve, reject) => {
    socket.once('connect', resolve);
    socket.once('connect_error', reject);
  });
  return { events, close: () => socket.close() };
}

async function until(check, what) {
  for (let i = 0; i < 100; i += 1) {
    if (check()) return;
    await new Promise((r) => setTimeout(r, 20));
  }
  throw new Error(`gave up waiting for ${what}`);
}

async function form(path) {
  const res = await fetch(`${api.base}${path}`, {
    method: 'POST',
    headers: { 'content-type': 'application/x-www-form-urlencoded' },
    body: '',
  });
  return { status: res.status, text: await res.text(), headers: res.headers };
}

test('checkout rules: what may be bought, and when', async () => {
  const token = await demoToken();
  const checkout = (body) => api.post('/api/v1/payments/checkout', body, { token });
  for (const [body, status] of [
    [{ type: 'velm', planKey: 'VELM_500' }, 200],
    [{ type: 'subscription', planKey: 'ORBELS_PRO' }, 200],
    [{ type: 'velm', planKey: 'velm_500' }, 400],
    [{ type: 'velm', planKey: 'VELM_250' }, 400],
    [{ type: 'subscription', planKey: 'FREE' }, 400],
    [{ type: 'subscription', planKey: 'GOLD' }, 400],
    [{ type: 'boost', planKey: 'ORBELS' }, 400],
    [{}, 400],
  ]) {
    const res = await checkout(body);
    assert.equal(res.status, status, JSON.stringify(body));
    if (status === 200) {
      assert.equal(new URL(res.data.checkoutUrl).origin, api.base);
      assert.equal(checkoutIdOf(res.data.checkoutUrl), res.data.checkoutId);
    }
  }
  assert.equal((await api.post('/api/v1/payments/checkout', { type: 'velm', planKey: 'VELM_100' })).status, 401);

  // The two older endpoints start the same checkouts.
  const velm = await api.post('/api/v1/payments/velm/purchase', { packageId: 'velm_100' }, { token });
  const tier = await api.post('/api/v1/payments/subscription/create', { plan: 'ORBELS' }, { token });
  assert.deepEqual([velm.status, tier.status], [200, 200]);
  const listed = (await api.get(`/__test/billing/checkouts?email=${DEMO}`)).data;
  assert.deepEqual(
    listed.map((c) => [c.type, c.planKey, c.status]),
    [
      ['velm', 'VELM_500', 'open'],
      ['subscription', 'ORBELS_PRO', 'open'],
      ['velm', 'VELM_100', 'open'],
      ['subscription', 'ORBELS', 'open'],
    ],
  );

  // While a paid plan runs a tier is changed, not bought again; Velm still sells.
  await api.post('/__test/billing/subscription', { email: DEMO, plan: 'ORBELS' });
  assert.equal((await checkout({ type: 'subscription', planKey: 'ORBELS_ULTRA' })).status, 409);
  assert.equal((await checkout({ type: 'velm', planKey: 'VELM_100' })).status, 200);
});

test('the hosted page shows the item and its price, Pay starts the plan once', async () => {
  const token = await demoToken();
  const live = await listen(token);
  const { checkoutUrl, checkoutId } = (
    await api.post('/api/v1/payments/checkout', { type: 'subscription', planKey: 'ORBELS_PRO' }, { token })
  ).data;
  const shown = await fetch(checkoutUrl);
  const html = await shown.text();
  assert.equal(shown.status, 200);
  assert.match(html, /Orbels Pro/);
  assert.match(html, /₺119\.99/);
  assert.match(html, />Pay</);
  assert.match(html, />Decline</);
  assert.doesNotMatch(html, /card|cvc|<input/i);
  assert.equal(shown.headers.get('cache-control'), 'no-store');

  const paid = await form(`/checkout/${checkoutId}/pay`);
  assert.equal(paid.status, 200);
  assert.match(paid.text, /Payment complete/);
  await until(() => live.events.length > 0, 'the success event');
  assert.deepEqual(live.events, [['payment:success', { type: 'subscription', planKey: 'ORBELS_PRO', checkoutId }]]);
  const me = (await api.get('/api/v1/subscription/me', { token })).data;
  assert.equal(me.plan, 'ORBELS_PRO');
  assert.equal(me.cancelAtPeriodEnd, false);
  const days = (Date.parse(me.currentPeriodEnd) - Date.now()) / 86_400_000;
  assert.ok(days > 29.9 && days <= 30, `a 30-day period, got ${days}`);

  // Single use: the page and both buttons are closed now.
  assert.equal((await fetch(checkoutUrl)).status, 409);
  assert.equal((await form(`/checkout/${checkoutId}/pay`)).status, 409);
  assert.equal((await form(`/checkout/${checkoutId}/decline`)).status, 409);
  assert.equal((await fetch(`${api.base}/checkout/not-a-checkout`)).status, 404);
  const history = (await api.get('/api/v1/payments/history?page=1&limit=5', { token })).data;
  assert.deepEqual(
    history.items.map((p) => [p.planKey, p.amountKurus, p.status]),
    [['ORBELS_PRO', 11999, 'paid']],
  );
  live.close();
});

test('Pay for a package credits the balance; Decline charges nothing and says why', async (t) => {
  const token = await demoToken();
  const live = await listen(token);
  const start = async (planKey) =>
    (await api.post('/api/v1/payments/checkout', { type: 'velm', planKey }, { token })).data.checkoutId;

  const bought = await start('VELM_1000');
  await form(`/checkout/${bought}/pay`);
  const declined = await start('VELM_100');
  const answer = await form(`/checkout/${declined}/decline`);
  assert.match(answer.text, /Payment declined/);
  await until(() => live.events.length === 2, 'both events');
  assert.deepEqual(live.events, [
    ['payment:success', { type: 'velm', velmAmount: 1000, checkoutId: bought }],
    ['payment:failed', { reason: 'Ödeme reddedildi.', type: 'velm', velmAmount: 100, checkoutId: declined }],
  ]);
  const checkouts = (await api.get(`/__test/billing/checkouts?email=${DEMO}`)).data;
  assert.deepEqual(
    checkouts.map((c) => c.status),
    ['paid', 'declined'],
  );
  assert.equal(velmBalance(api.state, 'u-demo'), 1000);
  assert.deepEqual(
    velmTransactions(api.state, 'u-demo').map((t) => [t.amount, t.balance]),
    [[1000, 1000]],
  );

  // The silent settle of the test controls sends nothing: the client finds out by polling.
  const quiet = (await api.post('/api/v1/payments/checkout', { type: 'subscription', planKey: 'ORBELS' }, { token }))
    .data.checkoutId;
  const settled = await api.post('/__test/billing/settle', { checkoutId: quiet, outcome: 'paid', silent: true });
  assert.deepEqual(settled.data, { id: quiet, status: 'paid' });
  await new Promise((r) => setTimeout(r, 100));
  assert.equal(live.events.length, 2);
  assert.equal((await api.get('/api/v1/subscription/me', { token })).data.plan, 'ORBELS');
  t.after(() => live.close());
});

test('a checkout expires after 30 minutes', async (t) => {
  const token = await demoToken();
  const { checkoutId, checkoutUrl } = (
    await api.post('/api/v1/payments/checkout', { type: 'velm', planKey: 'VELM_100' }, { token })
  ).data;
  const realNow = Date.now;
  t.after(() => {
    Date.now = realNow;
  });
  Date.now = () => realNow() + CHECKOUT_TTL_MS - 1_000;
  assert.equal((await fetch(checkoutUrl)).status, 200);
  Date.now = () => realNow() + CHECKOUT_TTL_MS;
  assert.equal((await fetch(checkoutUrl)).status, 410);
  assert.equal((await form(`/checkout/${checkoutId}/pay`)).status, 410);
  const [listed] = (await api.get(`/__test/billing/checkouts?email=${DEMO}`)).data;
  assert.equal(listed.status, 'expired');
});

test('plan changes: an upgrade at once, a downgrade waits, cancel and reactivate', async () => {
  const token = await demoToken();
  const post = (path, body) => api.post(`/api/v1${path}`, body, { token });
  assert.equal((await post('/payments/subscription/change', { newPlan: 'ORBELS_PRO' })).status, 400);
  await api.post('/__test/billing/subscription', { email: DEMO, plan: 'ORBELS' });

  const up = await post('/payments/subscription/change', { newPlan: 'ORBELS_ULTRA' });
  assert.deepEqual([up.data.isUpgrade, up.data.newPlan], [true, 'ORBELS_ULTRA']);
  const down = await post('/payments/subscription/change', { newPlan: 'ORBELS' });
  const me = (await api.get('/api/v1/subscription/me', { token })).data;
  assert.equal(me.plan, 'ORBELS_ULTRA');
  assert.deepEqual(me.pendingPlanChange, { newPlan: 'ORBELS', effectiveDate: me.currentPeriodEnd.slice(0, 10) });
  assert.deepEqual(down.data, { isUpgrade: false, ...me.pendingPlanChange });
  for (const [body, status] of [
    [{ newPlan: 'ORBELS_ULTRA' }, 409],
    [{ newPlan: 'FREE' }, 400],
    [{ newPlan: 'ULTRA' }, 400],
  ]) {
    assert.equal((await post('/payments/subscription/change', body)).status, status, body.newPlan);
  }
  assert.equal((await post('/payments/subscription/cancel-change')).status, 200);
  assert.equal((await post('/payments/subscription/cancel-change')).status, 400);

  const cancelled = await post('/payments/subscription/cancel');
  assert.deepEqual([cancelled.status, cancelled.data.cancelAtPeriodEnd], [200, true]);
  assert.equal((await post('/payments/subscription/change', { newPlan: 'ORBELS' })).status, 409);
  assert.equal((await post('/payments/subscription/reactivate')).data.cancelAtPeriodEnd, false);
  assert.equal((await post('/payments/subscription/reactivate')).status, 400);
  assert.equal((await post('/subscription/subscribe', { plan: 'ORBELS' })).status, 402);
});

test('test controls: a pushed cancel or expiry, and a plan refusal on the next call', async () => {
  const token = await demoToken();
  const live = await listen(token);
  await api.post('/__test/billing/subscription', { email: DEMO, plan: 'ORBELS_PRO', push: 'cancelled' });
  await api.post('/__test/billing/subscription', { email: DEMO, push: 'expired' });
  await until(() => live.events.length === 2, 'both events');
  assert.equal(live.events[0][0], 'payment:subscription_cancelled');
  assert.match(live.events[0][1].currentPeriodEnd, /^\d{4}-\d\d-\d\dT/);
  assert.deepEqual(live.events[1], ['payment:subscription_expired', {}]);
  assert.equal((await api.get('/api/v1/subscription/me', { token })).data.plan, 'FREE');

  await api.post('/__test/billing/refuse-next', { email: DEMO, code: 'maxOwnedServers', current: 5, max: 5 });
  const refused = await api.get('/api/v1/subscription/me', { token });
  assert.equal(refused.status, 403);
  assert.deepEqual(refused.data, {
    message: 'Your plan does not allow this',
    code: 'maxOwnedServers',
    upgradeRequired: true,
    current: 5,
    max: 5,
  });
  assert.equal((await api.get('/api/v1/subscription/me', { token })).status, 200);

  // Limited to one path, it waits for that call; a bare refusal carries no code or values.
  await api.post('/__test/billing/refuse-next', { email: DEMO, path: '/payments/checkout' });
  assert.equal((await api.get('/api/v1/subscription/me', { token })).status, 200);
  const bare = await api.post('/api/v1/payments/checkout', { type: 'velm', planKey: 'VELM_100' }, { token });
  assert.deepEqual([bare.status, bare.data], [403, { message: 'Your plan does not allow this', upgradeRequired: true }]);
  live.close();
});

test('billing details keep known text fields only', async () => {
  const token = await demoToken();
  assert.deepEqual((await api.get('/api/v1/payments/billing', { token })).data, {});
  const saved = await api.post('/api/v1/payments/billing', { fullName: 'Demo User', city: 'İzmir' }, { token });
  assert.deepEqual(saved.data, { fullName: 'Demo User', city: 'İzmir' });
  for (const body of [{ admin: 'yes' }, { city: 42 }, { fullName: 'x'.repeat(201) }]) {
    assert.equal((await api.post('/api/v1/payments/billing', body, { token })).status, 400);
  }
  assert.deepEqual((await api.get('/api/v1/payments/billing', { token })).data, { fullName: 'Demo User', city: 'İzmir' });
});

// What each case fills up to the limit and the call that goes one past it, for a user of `plan`.
const MIB = 1024 * 1024;
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);
async function postForm(path, token, fields) {
  const form = new FormData();
  for (const [key, value] of Object.entries(fields)) {
    if (typeof value === 'string') form.append(key, value);
    else form.append(key, new Blob([value], { type: 'image/png' }), 'a.png');
  }
  const res = await fetch(`${api.base}${path}`, { method: 'POST', headers: { Authorization: `Bearer ${token}` }, body: form });
  return { status: res.status, data: await res.json() };
}
const newServer = (user, name = 'S') => api.post('/api/v1/servers', { name }, { token: user.token });
const joined = async (user, server) => api.post(`/api/v1/invites/${server.inviteCode}/join`, undefined, { token: user.token });
async function serversOfOther(count) {
  const other = await api.fresh('host');
  await api.post('/__test/billing/subscription', { email: other.email, plan: 'ORBELS_ULTRA' });
  const list = [];
  for (let i = 0; i < count; i++) list.push((await newServer(other, `H${i}`)).data);
  return list;
}

const LIMIT_CASES = [
  {
    what: 'a sixth owned server on FREE',
    plan: 'FREE',
    code: 'maxOwnedServers',
    refusal: [5, 10],
    async past(user) {
      for (let i = 0; i < 5; i++) assert.equal((await newServer(user)).status, 201);
      return newServer(user);
    },
  },
  {
    what: 'a sixteenth owned server on ORBELS_PRO offers ULTRA’s number',
    plan: 'ORBELS_PRO',
    code: 'maxOwnedServers',
    refusal: [15, 25],
    async past(user) {
      for (let i = 0; i < 15; i++) assert.equal((await newServer(user)).status, 201);
      return newServer(user);
    },
  },
  {
    what: 'an eleventh server joined on FREE',
    plan: 'FREE',
    code: 'maxJoinedServers',
    refusal: [10, 25],
    async past(user) {
      const hosts = await serversOfOther(11);
      for (const server of hosts.slice(0, 10)) assert.equal((await joined(user, server)).status, 200);
      return joined(user, hosts[10]);
    },
  },
  {
    what: 'a 21st member of a FREE owner’s server',
    plan: 'FREE',
    code: 'maxMembers',
    refusal: [20, 50],
    async past(user) {
      const { data: server } = await newServer(user);
      await api.post('/__test/servers/fill-members', { serverId: server.id, count: 19 });
      return joined(await api.fresh('late'), server);
    },
  },
  {
    what: 'an eleventh channel of a FREE owner’s server',
    plan: 'FREE',
    code: 'maxChannels',
    refusal: [10, 25],
    async past(user) {
      const { data: server } = await newServer(user);
      const create = () => api.post(`/api/v1/servers/${server.id}/channels`, { name: 'c', type: 'TEXT' }, { token: user.token });
      for (let i = 2; i < 10; i++) assert.equal((await create()).status, 201);
      return create();
    },
  },
  {
    what: 'an upload over ORBELS’s file size',
    plan: 'ORBELS',
    code: 'maxUploadSizeMB',
    refusal: [20, 50],
    past: (user) => postForm('/api/v1/storage/upload', user.token, { file: Buffer.alloc(20 * MIB + 1) }),
  },
  {
    what: 'an upload past FREE’s volume of the day',
    plan: 'FREE',
    code: 'dailyUploadLimitMB',
    refusal: [50, 200],
    async past(user) {
      await api.post('/__test/uploads/usage', { email: user.email, today: 50 * MIB - 4 });
      return postForm('/api/v1/storage/upload', user.token, { file: PNG });
    },
  },
  {
    what: 'an upload past FREE’s volume of the month',
    plan: 'FREE',
    code: 'monthlyUploadLimitMB',
    refusal: [150, 300],
    async past(user) {
      await api.post('/__test/uploads/usage', { email: user.email, today: 0, thisMonth: 150 * MIB - 4 });
      return postForm('/api/v1/storage/upload', user.token, { file: PNG });
    },
  },
  {
    what: 'an eleventh emoji of a FREE owner’s server',
    plan: 'FREE',
    code: 'maxServerEmojis',
    refusal: [10, 25],
    async past(user) {
      const { data: server } = await newServer(user);
      const add = (i) => postForm(`/api/v1/servers/${server.id}/emojis`, user.token, { name: `e${i}`, file: PNG });
      for (let i = 0; i < 10; i++) assert.equal((await add(i)).status, 201);
      return add(10);
    },
  },
];

for (const { what, plan, code, refusal, past } of LIMIT_CASES) {
  test(`a plan limit refuses ${what}`, async () => {
    const user = await api.fresh('limit');
    if (plan !== 'FREE') await api.post('/__test/billing/subscription', { email: user.email, plan });
    const answer = await past(user);
    assert.equal(answer.status, 403, JSON.stringify(answer.data));
    assert.deepEqual(
      [answer.data.code, answer.data.upgradeRequired, answer.data.current, answer.data.max],
      [code, true, ...refusal],
    );
  });
}

test('below every limit nothing is refused, and the seeded accounts keep their servers', async () => {
  const demo = { token: await demoToken() };
  assert.equal((await newServer(demo)).status, 201);
  assert.equal((await api.post('/api/v1/servers/s-hq/channels', { name: 'more', type: 'TEXT' }, { token: demo.token })).status, 201);
  const mira = (await api.login('mira@brivan.test', 'Mira1234!')).accessToken;
  assert.equal((await api.get('/api/v1/servers/my', { token: mira })).data.length, 3);
});
