import assert from 'node:assert/strict';
import { after, beforeEach, test } from 'node:test';
import { startStandin } from './client.mjs';

const api = await startStandin();
after(() => api.close());
beforeEach(() => api.reset());

const DEMO = { email: 'demo@brivan.test', password: 'Demo1234!' };
const MIRA = { email: 'mira@brivan.test', password: 'Mira1234!' };
const tokenOf = async (account) => (await api.login(account.email, account.password)).accessToken;
const setBalance = (account, balance) => api.post('/__test/velm', { email: account.email, balance });
const setPlan = (account, plan) => api.post('/__test/billing/subscription', { email: account.email, plan });
const balanceOf = async (token) => (await api.get('/api/v1/velm/balance', { token })).data.balance;
const ownedIds = async (token) =>
  (await api.get('/api/v1/shop/inventory', { token })).data.map((entry) => entry.itemId);

test('the catalogue has what the shop shows: every rarity, unpriced and subscribers-only items, banners, themes, bundles', async () => {
  const token = await tokenOf(DEMO);
  const { data: items } = await api.get('/api/v1/shop/items');
  for (const rarity of ['COMMON', 'RARE', 'EPIC', 'LEGENDARY']) assert.ok(items.some((i) => i.rarity === rarity));
  assert.ok(items.some((i) => i.velmPrice === null));
  assert.ok(items.some((i) => i.isOrbelsExclusive));
  const banners = items.filter((i) => i.type === 'PROFILE_BANNER').map((i) => i.styleConfig.background);
  assert.ok(banners.some((b) => b.startsWith('linear-gradient')) && banners.some((b) => b.startsWith('#')));
  assert.ok(items.some((i) => i.type === 'PROFILE_BANNER' && i.styleConfig.borderAccent));
  assert.ok(items.filter((i) => i.type === 'THEME').every((i) => i.styleConfig.accent));
  for (const type of ['SERVER_BACKGROUND', 'CHANNEL_FRAME']) assert.ok(items.some((i) => i.type === type));
  const { data: bundles } = await api.get('/api/v1/shop/bundles', { token });
  assert.equal(bundles.length, 2);
  assert.ok(bundles.every((b) => b.items.length > 1 && b.velmPrice > 0 && b.discountPercent > 0));
});

test('the server prices a purchase with the plan discount and moves the balance and transactions', async () => {
  const { data: item } = await api.get('/api/v1/shop/items/color-phoenix');
  const table = [
    ['FREE', 0, item.velmPrice],
    ['ORBELS_PRO', 15, Math.floor(item.velmPrice * 0.85)],
  ];
  for (const [plan, percent, price] of table) {
    await api.reset();
    const fresh = await tokenOf(DEMO);
    await setPlan(DEMO, plan);
    await setBalance(DEMO, 1000);
    assert.equal((await api.get('/api/v1/shop/discount', { token: fresh })).data.discountPercent, percent);
    const bought = await api.post('/api/v1/shop/purchase/color-phoenix', undefined, { token: fresh });
    assert.equal(bought.status, 200, plan);
    assert.equal(await balanceOf(fresh), 1000 - price, plan);
    assert.ok((await ownedIds(fresh)).includes('color-phoenix'));
    const { data: moves } = await api.get('/api/v1/velm/transactions?page=1&limit=5', { token: fresh });
    assert.equal(moves.total, 1);
    assert.equal(moves.items[0].amount, -price);
  }
});

test('a purchase is refused when owned, short, unpriced or subscribers-only on FREE', async () => {
  const token = await tokenOf(DEMO);
  await setBalance(DEMO, 5000);
  await api.post('/__test/shop/grant', { email: DEMO.email, itemId: 'plate-ice' });
  const cases = [
    ['plate-ice', 5000, 409, 'ALREADY_OWNED'],
    ['plate-prototype', 5000, 400, 'NOT_FOR_SALE'],
    ['bubble-orbit', 5000, 403, 'orbelsExclusive'],
    ['color-phoenix', 10, 400, 'INSUFFICIENT_VELM'],
    ['nope', 5000, 404, 'NOT_FOUND'],
  ];
  for (const [itemId, balance, status, code] of cases) {
    await setBalance(DEMO, balance);
    const answer = await api.post(`/api/v1/shop/purchase/${itemId}`, undefined, { token });
    assert.deepEqual([answer.status, answer.data.code], [status, code], itemId);
    assert.equal(await balanceOf(token), balance, itemId);
  }
  const refusal = await api.post('/api/v1/shop/purchase/bubble-orbit', undefined, { token });
  assert.equal(refusal.data.upgradeRequired, true);
  await setPlan(DEMO, 'ORBELS');
  assert.equal((await api.post('/api/v1/shop/purchase/bubble-orbit', undefined, { token })).status, 200);
  assert.equal((await api.post('/api/v1/shop/purchase/x', undefined)).status, 401);
});

test('a bundle grants its items for its discounted price, once', async () => {
  const token = await tokenOf(DEMO);
  await setBalance(DEMO, 5000);
  const { data: bundles } = await api.get('/api/v1/shop/bundles', { token });
  const [bundle] = bundles;
  assert.equal((await api.post(`/api/v1/shop/purchase-bundle/${bundle.id}`, undefined, { token })).status, 200);
  assert.equal(await balanceOf(token), 5000 - bundle.velmPrice);
  const owned = await ownedIds(token);
  assert.ok(bundle.items.every((entry) => owned.includes(entry.itemId)));
  const again = await api.post(`/api/v1/shop/purchase-bundle/${bundle.id}`, undefined, { token });
  assert.equal(again.status, 409);
});

test('a gift goes to a friend who lacks the item, charged to the sender, with its message', async () => {
  const demo = await tokenOf(DEMO);
  const mira = await tokenOf(MIRA);
  await setBalance(DEMO, 2000);
  await api.register({ email: 'stranger@brivan.test', username: 'stranger' });
  const stranger = (await api.login('stranger@brivan.test', 'Secret123')).accessToken;
  const strangerId = (await api.get('/api/v1/auth/me', { token: stranger })).data.id;
  const cases = [
    ['plate-flame', { receiverId: 'u-demo' }, 400],
    ['plate-flame', { receiverId: strangerId }, 403],
    ['plate-flame', { receiverId: 'nobody' }, 404],
    ['plate-flame', { receiverId: 'u-mira', message: 'x'.repeat(201) }, 400],
    ['color-phoenix', { receiverId: 'u-mira' }, 409],
  ];
  for (const [itemId, body, status] of cases) {
    const answer = await api.post(`/api/v1/shop/gift/${itemId}`, body, { token: demo });
    assert.equal(answer.status, status, JSON.stringify(body));
  }
  assert.equal(await balanceOf(demo), 2000);
  const { data: plate } = await api.get('/api/v1/shop/items/plate-flame');
  const sent = await api.post('/api/v1/shop/gift/plate-flame', { receiverId: 'u-mira', message: 'gg' }, { token: demo });
  assert.equal(sent.status, 200);
  assert.equal(await balanceOf(demo), 2000 - plate.velmPrice);
  assert.equal(await balanceOf(mira), 0);
  assert.ok((await ownedIds(mira)).includes('plate-flame'));
  assert.ok(!(await ownedIds(demo)).includes('plate-flame'));
  const [received] = (await api.get('/api/v1/shop/gifts/received', { token: mira })).data;
  assert.deepEqual([received.item.id, received.message, received.sender.username], ['plate-flame', 'gg', 'demo']);
  assert.equal((await api.get('/api/v1/shop/gifts/sent', { token: demo })).data.length, 1);
});

test('equipping a bought item fills the active fields of /auth/me; removing clears them', async () => {
  const token = await tokenOf(DEMO);
  await setBalance(DEMO, 1000);
  const wrong = await api.post('/api/v1/shop/equip', { type: 'NAME_PLATE', itemId: 'plate-flame' }, { token });
  assert.equal(wrong.status, 403);
  await api.post('/api/v1/shop/purchase/plate-flame', undefined, { token });
  const mismatch = await api.post('/api/v1/shop/equip', { type: 'NAME_COLOR', itemId: 'plate-flame' }, { token });
  assert.equal(mismatch.status, 400);
  await api.post('/api/v1/shop/equip', { type: 'NAME_PLATE', itemId: 'plate-flame' }, { token });
  const me = (await api.get('/api/v1/auth/me', { token })).data;
  assert.deepEqual([me.activeNamePlateId, me.activeNamePlate?.id], ['plate-flame', 'plate-flame']);
  await api.post('/api/v1/shop/unequip', { type: 'NAME_PLATE' }, { token });
  assert.equal((await api.get('/api/v1/auth/me', { token })).data.activeNamePlateId, null);
});

test('boosts: members only, capped by the plan, with the refusal where a higher plan allows more', async () => {
  const demo = await tokenOf(DEMO);
  const boost = () => api.post('/api/v1/servers/s-hq/boost', undefined, { token: demo });
  const serverOf = async () => (await api.get('/api/v1/servers/s-hq', { token: demo })).data;
  assert.equal((await api.post('/api/v1/servers/s-lounge/boost', undefined, { token: demo })).status, 403);

  const free = await boost();
  assert.deepEqual(
    [free.status, free.data.code, free.data.upgradeRequired, free.data.current, free.data.max],
    [403, 'maxBoostsPerServer', true, 0, 1],
  );

  await setPlan(DEMO, 'ORBELS');
  assert.equal((await api.get('/api/v1/servers/s-hq/boost/check', { token: demo })).data.canBoost, true);
  assert.equal((await boost()).status, 200);
  const capped = await boost();
  assert.deepEqual([capped.status, capped.data.upgradeRequired, capped.data.current, capped.data.max], [403, true, 1, 2]);

  await setPlan(DEMO, 'ORBELS_ULTRA');
  for (let i = 0; i < 4; i++) assert.equal((await boost()).status, 200);
  const top = await boost();
  assert.deepEqual([top.status, top.data.code], [400, 'BOOST_LIMIT']);

  const { data: status } = await api.get('/api/v1/servers/s-hq/boost', { token: demo });
  assert.deepEqual(status, { level: 1, boostCount: 5, boosters: [{ userId: 'u-demo', username: 'demo', count: 5 }] });
  const server = await serverOf();
  assert.deepEqual([server.boostLevel, server.boostCount], [1, 5]);
});

test('the boost control puts a status in place and the next boost counts from it', async () => {
  const demo = await tokenOf(DEMO);
  const set = await api.post('/__test/boosts', {
    serverId: 's-hq',
    boostCount: 6,
    boosters: [{ email: MIRA.email, count: 2 }],
  });
  assert.deepEqual([set.data.level, set.data.boostCount, set.data.boosters[0].username], [1, 6, 'mira']);
  await setPlan(DEMO, 'ORBELS');
  await api.post('/api/v1/servers/s-hq/boost', undefined, { token: demo });
  const { data } = await api.get('/api/v1/servers/s-hq/boost', { token: demo });
  assert.deepEqual([data.level, data.boostCount, data.boosters.length], [2, 7, 2]);
  await api.reset();
  const after = (await api.get('/api/v1/servers/s-hq/boost', { token: await tokenOf(DEMO) })).data;
  assert.deepEqual(after, { level: 0, boostCount: 0, boosters: [] });
});

test('the test controls check what they are given, and the catalogue grows for the benchmark', async () => {
  const cases = [
    ['/__test/velm', { email: DEMO.email, balance: -1 }, 400],
    ['/__test/velm', { email: 'nobody@brivan.test', balance: 1 }, 404],
    ['/__test/boosts', { serverId: 'nope' }, 404],
    ['/__test/boosts', { serverId: 's-hq', level: 7 }, 400],
    ['/__test/shop/catalogue', { count: 'many' }, 400],
  ];
  for (const [path, body, status] of cases) assert.equal((await api.post(path, body)).status, status, path);
  assert.equal((await api.post('/__test/shop/catalogue', { count: 2000 })).data.count, 2000);
  assert.equal((await api.get('/api/v1/shop/items')).data.length, 2000);
  await api.reset();
  assert.ok((await api.get('/api/v1/shop/items')).data.length < 200);
});
