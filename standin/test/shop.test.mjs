import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startRealtimeStandin } from './client.mjs';

const { api, connected } = await startRealtimeStandin();

const DEMO = { email: 'demo@brivan.test', password: 'Demo1234!' };
const MIRA = { email: 'mira@brivan.test', password: 'Mira1234!' };
const tokenOf = async (account) => (await api.login(account.email, account.password)).accessToken;

async function listening(token) {
  const socket = await connected(token);
  const events = [];
  socket.on('user:decorations_updated', (payload) => events.push(payload));
  return events;
}

const until = async (check) => {
  for (let i = 0; i < 200; i++) {
    if (check()) return;
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
  throw new Error('condition never held');
};

test('the catalogue holds an item for every renderer name, preset, rarity and seeded banner', async () => {
  const { data: items } = await api.get('/api/v1/shop/items');
  const values = (type, key) => items.filter((i) => i.type === type).map((i) => i.styleConfig?.[key]);
  const rings = ['dragon-ring', 'cosmic-portal', 'ice-crystal', 'lightning-crown', 'cherry-blossom'];
  rings.push('shadow-aura', 'golden-laurel', 'pixel-glitch', 'music-pulse');
  const table = [
    ['AVATAR_DECORATION', 'avatarDecoEffect', rings],
    ['PROFILE_EFFECT', 'effectType', ['snow', 'sakura', 'bubbles', 'smoke', 'confetti', 'lightning', 'firefly', 'galaxy']],
    ['NAME_PLATE', 'plateType', ['flame', 'aurora', 'cosmic', 'rgb', 'ice', 'gold', 'plasma', 'velm']],
    ['SERVER_BACKGROUND', 'backgroundEffect', ['starrain', 'aurora', 'rain', 'particles', 'sakura', 'lava']],
    ['CHANNEL_FRAME', 'frameEffect', ['ice', 'fire', 'velm', 'electric', 'nature', 'cosmic']],
  ];
  for (const [type, key, names] of table) {
    for (const name of names) assert.ok(values(type, key).includes(name), `${type} ${name}`);
  }
  const presets = items.filter((i) => i.type === 'AVATAR_DECORATION').map((i) => i.cssData);
  for (const key of ['frame-velm', 'frame-gold', 'frame-cyber', 'frame-fire', 'frame-diamond']) {
    assert.ok(presets.includes(key), key);
  }
  const colours = items.filter((i) => i.type === 'NAME_COLOR');
  for (const rarity of ['COMMON', 'RARE', 'EPIC', 'LEGENDARY']) {
    assert.ok(colours.some((i) => i.rarity === rarity), rarity);
  }
  const hexes = (i) => i.styleConfig?.gradient?.match(/#[0-9a-f]{6}/gi) ?? [];
  assert.ok(colours.some((i) => i.styleConfig?.gradient && hexes(i).length === 1), 'a one-colour gradient');
  assert.ok(colours.some((i) => i.styleConfig && !i.styleConfig.color && hexes(i).length === 0), 'no hex');
  const banners = items.filter((i) => i.id.startsWith('seed-banner-'));
  assert.equal(banners.length, 13);
  assert.ok(banners.every((b) => b.type === 'PROFILE_BANNER'));
  assert.ok(items.some((i) => i.type === 'THEME' && i.id.startsWith('seed-theme-')));
  assert.ok(items.some((i) => i.type === 'CHAT_BUBBLE'));

  const { data: ringsOnly } = await api.get('/api/v1/shop/items?type=PROFILE_EFFECT');
  assert.ok(ringsOnly.length === 8 && ringsOnly.every((i) => i.type === 'PROFILE_EFFECT'));
  assert.equal((await api.get('/api/v1/shop/items/nope')).status, 404);
});

test('the overlay pictures are animated files the content host serves', async () => {
  const { data: items } = await api.get('/api/v1/shop/items?type=AVATAR_DECORATION');
  const overlays = items.map((i) => i.imageUrl).filter(Boolean);
  const byExtension = { gif: 'GIF89a', apng: '\x89PNG' };
  for (const extension of Object.keys(byExtension)) {
    const path = overlays.find((u) => u.endsWith(`.${extension}`));
    assert.ok(path, extension);
    // A media path "/<storage>/<rest>" lives at "<content host>/<rest>".
    const response = await fetch(`${api.base}/${path.split('/').slice(2).join('/')}`);
    const bytes = Buffer.from(await response.arrayBuffer());
    assert.equal(bytes.subarray(0, 4).toString('latin1'), byExtension[extension].slice(0, 4));
    if (extension === 'apng') assert.ok(bytes.includes(Buffer.from('acTL')), 'an animation chunk');
    else assert.ok(bytes.includes(Buffer.from('NETSCAPE2.0')), 'a looping animation');
  }
});

test('equipping needs the item, the right slot and a signed-in user', async () => {
  const token = await tokenOf(DEMO);
  const equip = (body) => api.post('/api/v1/shop/equip', body, { token });
  assert.equal((await api.post('/api/v1/shop/equip', { type: 'NAME_PLATE', itemId: 'plate-rgb' })).status, 401);
  assert.equal((await equip({ type: 'NAME_PLATE', itemId: 'plate-rgb' })).status, 403);
  await api.post('/__test/shop/grant', { email: DEMO.email, itemId: 'plate-rgb' });
  const cases = [
    [{ type: 'NAME_COLOR', itemId: 'plate-rgb' }, 400],
    [{ type: 'SERVER_BACKGROUND', itemId: 'bg-rain' }, 400],
    [{ type: 'toString', itemId: 'plate-rgb' }, 400],
    [{ type: 'NAME_PLATE', itemId: 'no-such-item' }, 404],
    [{ type: 'NAME_PLATE' }, 404],
    [{ type: 'NAME_PLATE', itemId: 'plate-rgb' }, 200],
  ];
  for (const [body, status] of cases) assert.equal((await equip(body)).status, status, JSON.stringify(body));
  const { data: inventory } = await api.get('/api/v1/shop/inventory', { token });
  assert.deepEqual(
    inventory.map((e) => [e.itemId, e.item.id]),
    [['plate-rgb', 'plate-rgb']],
  );
  const { data: me } = await api.get('/api/v1/auth/me', { token });
  assert.equal(me.activeNamePlateId, 'plate-rgb');
  assert.equal(me.activeNamePlate.styleConfig.plateType, 'rgb');
});

test('every change of what a user wears reaches every connected user', async () => {
  const demo = await tokenOf(DEMO);
  const [own, other] = await Promise.all([listening(demo), listening(await tokenOf(MIRA))]);
  await api.post('/__test/shop/grant', { email: DEMO.email, itemId: 'deco-ice-crystal' });
  await api.post('/__test/shop/grant', { email: DEMO.email, itemId: THEME_ID });
  await api.post('/api/v1/shop/equip', { type: 'AVATAR_DECORATION', itemId: 'deco-ice-crystal' }, { token: demo });
  await api.post('/api/v1/shop/equip', { type: 'THEME', itemId: THEME_ID }, { token: demo });
  await api.post('/api/v1/shop/unequip', { type: 'AVATAR_DECORATION' }, { token: demo });
  await until(() => own.length === 3 && other.length === 3);
  assert.deepEqual(own, other);
  assert.equal(own[0].userId, 'u-demo');
  assert.equal(own[0].decorations.activeAvatarDecorationId, 'deco-ice-crystal');
  assert.equal(own[0].decorations.activeAvatarDecoration.styleConfig.avatarDecoEffect, 'ice-crystal');
  assert.deepEqual(own[1].decorations, { activeThemeId: THEME_ID });
  assert.deepEqual(own[2].decorations, { activeAvatarDecorationId: null, activeAvatarDecoration: null });
});

const THEME_ID = 'seed-theme-crimson-crescent';

test('mira and the lounge start decorated, and a reset brings that back', async () => {
  const mira = await tokenOf(MIRA);
  const me = async () => (await api.get('/api/v1/auth/me', { token: mira })).data;
  const start = await me();
  for (const slot of ['AvatarDecoration', 'ProfileEffect', 'NamePlate', 'NameColor', 'ProfileBanner']) {
    assert.ok(start[`active${slot}`]?.id, slot);
    assert.equal(start[`active${slot}Id`], start[`active${slot}`].id);
  }
  const decorations = async () =>
    (await api.get('/api/v1/shop/server/s-lounge/decorations', { token: mira })).data;
  const lounge = await decorations();
  assert.equal(lounge.background.styleConfig.backgroundEffect, 'aurora');
  assert.equal(lounge.channelFrame.styleConfig.frameEffect, 'velm');

  await api.post('/api/v1/shop/unequip', { type: 'NAME_PLATE' }, { token: mira });
  await api.post('/api/v1/shop/server/s-lounge/unequip', { type: 'SERVER_BACKGROUND' }, { token: mira });
  assert.equal((await me()).activeNamePlate, null);
  assert.equal((await decorations()).background, null);

  await api.reset();
  const again = await tokenOf(MIRA);
  const after = (await api.get('/api/v1/auth/me', { token: again })).data;
  assert.equal(after.activeNamePlateId, start.activeNamePlateId);
  const back = (await api.get('/api/v1/shop/server/s-lounge/decorations', { token: again })).data;
  assert.equal(back.background.id, lounge.background.id);
});

test('only the owner decorates a server, with an item the owner has', async () => {
  const demo = await tokenOf(DEMO);
  const mira = await tokenOf(MIRA);
  const path = '/api/v1/shop/server/s-lounge';
  assert.equal((await api.get(`${path}/decorations`, { token: demo })).status, 403);
  assert.equal((await api.get('/api/v1/shop/server/nowhere/decorations', { token: mira })).status, 404);
  await api.post('/__test/shop/grant', { email: DEMO.email, itemId: 'bg-lava' });
  const equip = (token, body) => api.post(`${path}/equip`, body, { token });
  assert.equal((await equip(demo, { type: 'SERVER_BACKGROUND', itemId: 'bg-lava' })).status, 403);
  assert.equal((await equip(mira, { type: 'SERVER_BACKGROUND', itemId: 'bg-lava' })).status, 403);
  assert.equal((await equip(mira, { type: 'NAME_PLATE', itemId: 'plate-aurora' })).status, 400);
  await api.post('/__test/shop/grant', { email: MIRA.email, itemId: 'frame-fire' });
  const { status, data } = await equip(mira, { type: 'CHANNEL_FRAME', itemId: 'frame-fire' });
  assert.equal(status, 200);
  assert.equal(data.channelFrame.id, 'frame-fire');
  assert.equal(data.background.id, 'bg-aurora');
});

test('a grant names an account and an item the catalogue holds', async () => {
  const cases = [
    [{ email: 'nobody@brivan.test', itemId: 'plate-rgb' }, 404],
    [{ email: DEMO.email, itemId: 'no-such-item' }, 404],
    [{ email: DEMO.email, itemId: 'plate-rgb' }, 200],
  ];
  for (const [body, status] of cases) {
    assert.equal((await api.post('/__test/shop/grant', body)).status, status, JSON.stringify(body));
  }
  const first = (await api.post('/__test/shop/grant', { email: DEMO.email, itemId: 'plate-rgb' })).data;
  const second = (await api.post('/__test/shop/grant', { email: DEMO.email, itemId: 'plate-rgb' })).data;
  assert.equal(first.id, second.id, 'granted once');
});

test('a server can be filled with plain or decorated made-up members, and a reset takes them away', async () => {
  const mira = await tokenOf(MIRA);
  const cases = [
    [{ serverId: 'nowhere', count: 1 }, 404],
    [{ serverId: 's-arena', count: 0 }, 400],
    [{ serverId: 's-arena', count: 5001 }, 400],
    [{ serverId: 's-arena', count: 1.5 }, 400],
    [{ serverId: 's-arena', count: 3, decorated: true }, 200],
    [{ serverId: 's-arena', count: 2 }, 200],
  ];
  for (const [body, status] of cases) {
    assert.equal((await api.post('/__test/servers/fill-members', body)).status, status, JSON.stringify(body));
  }
  const members = async (token) => (await api.get('/api/v1/servers/s-arena/members', { token })).data;
  const crowd = (await members(mira)).filter((m) => m.userId.startsWith('u-crowd-'));
  assert.equal(crowd.length, 5);
  const decorated = crowd.filter((m) => m.user.activeAvatarDecoration);
  assert.equal(decorated.length, 3);
  for (const m of decorated) {
    assert.ok(m.user.activeAvatarDecoration.styleConfig.avatarDecoEffect);
    assert.ok(m.user.activeNamePlate.styleConfig.plateType);
    assert.match(m.user.activeNameColor.styleConfig.gradient, /gradient/);
  }
  assert.equal(new Set(crowd.map((m) => m.userId)).size, 5);
  await api.reset();
  const again = await tokenOf(MIRA);
  assert.equal((await members(again)).filter((m) => m.userId.startsWith('u-crowd-')).length, 0);
});
