import assert from 'node:assert/strict';
import { after, beforeEach, test } from 'node:test';
import { startStandin } from './client.mjs';

const api = await startStandin();
after(() => api.close());
beforeEach(() => api.reset());

const DEMO = { email: 'demo@brivan.test', password: 'Demo1234!' };
const MIRA = { email: 'mira@brivan.test', password: 'Mira1234!' };
const tokenOf = async (account) => (await api.login(account.email, account.password)).accessToken;

async function call(method, path, body, token) {
  const res = await fetch(`${api.base}${path}`, {
    method,
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
    body: JSON.stringify(body),
  });
  return { status: res.status, data: await res.json() };
}

async function upload(path, token, { type, name = 'picture' }) {
  const form = new FormData();
  form.append('file', new Blob([Buffer.from('picture')], { type }), name);
  const res = await fetch(`${api.base}${path}`, { method: 'POST', headers: { Authorization: `Bearer ${token}` }, body: form });
  return { status: res.status, data: await res.json() };
}

test('a profile edit is checked field by field and only for one’s own id', async () => {
  const token = await tokenOf(DEMO);
  const cases = [
    [{ username: 'ab' }, 400],
    [{ username: 'a-b' }, 400],
    [{ username: 'a_b' }, 200],
    [{ username: 'MIRA' }, 409],
    [{ displayName: 'x'.repeat(65) }, 400],
    [{ bio: 'x'.repeat(501) }, 400],
    [{ bannerColor: '#12' }, 400],
    [{ bannerColor: '123456' }, 400],
    [{ bannerColor: '#abc' }, 200],
    [{ bannerColor: '#A1B2C3' }, 200],
    [{ bannerColor: null }, 200],
    [{ status: 'BUSY' }, 400],
    [{ status: 'DO_NOT_DISTURB' }, 200],
  ];
  for (const [body, status] of cases) {
    const answer = await call('PATCH', '/api/v1/users/u-demo', body, token);
    assert.equal(answer.status, status, JSON.stringify(body));
    if (status === 409) assert.match(answer.data.message, /username/);
  }
  assert.equal((await call('PATCH', '/api/v1/users/u-mira', { bio: 'mine' }, token)).status, 403);
});

test('a GIF avatar needs a plan that allows animated avatars; the banner photo Orbels Pro', async () => {
  const token = await tokenOf(DEMO);
  const gif = await upload('/api/v1/storage/upload', token, { type: 'image/gif', name: 'a.gif' });
  assert.equal((await call('PATCH', '/api/v1/users/u-demo', { avatarUrl: gif.data.url }, token)).status, 403);
  assert.equal((await upload('/api/v1/users/me/banner', token, { type: 'image/png' })).status, 403);

  await api.post('/__test/billing/subscription', { email: DEMO.email, plan: 'ORBELS' });
  assert.equal((await call('PATCH', '/api/v1/users/u-demo', { avatarUrl: gif.data.url }, token)).status, 200);
  assert.equal((await upload('/api/v1/users/me/banner', token, { type: 'image/png' })).status, 403);

  await api.post('/__test/billing/subscription', { email: DEMO.email, plan: 'ORBELS_PRO' });
  assert.equal((await upload('/api/v1/users/me/banner', token, { type: 'text/plain' })).status, 400);
  const banner = await upload('/api/v1/users/me/banner', token, { type: 'image/png' });
  assert.equal(banner.status, 200);
  const shown = await api.get('/api/v1/users/u-demo', { token });
  assert.equal(shown.data.bannerUrl, banner.data.bannerUrl);
  await api.del('/api/v1/users/me/banner', { token });
  assert.equal((await api.get('/api/v1/users/u-demo', { token })).data.bannerUrl, null);
});

test('the seeded accounts joined on a day of their own, not at the start of 1970', async () => {
  const token = await tokenOf(DEMO);
  for (const id of ['u-demo', 'u-kaan']) {
    const { createdAt } = (await api.get(`/api/v1/users/${id}`, { token })).data;
    assert.equal(createdAt, '2024-01-20T10:00:00.000Z', id);
  }
});

test('the custom status is trimmed, blank becomes null, and over 128 characters is refused', async () => {
  const token = await tokenOf(DEMO);
  assert.equal((await call('PATCH', '/api/v1/users/me/status', { customStatus: '  ranked  ' }, token)).data.customStatus, 'ranked');
  assert.equal((await call('PATCH', '/api/v1/users/me/status', { customStatus: '   ' }, token)).data.customStatus, null);
  assert.equal((await call('PATCH', '/api/v1/users/me/status', { customStatus: 'x'.repeat(129) }, token)).status, 400);
});

test('others see only visible connections; mira is seeded with music, games and a board', async () => {
  const demo = await tokenOf(DEMO);
  const mira = await tokenOf(MIRA);
  for (const path of ['steam', 'spotify']) {
    const opened = await (await fetch(`${api.base}/api/v1/auth/${path}/link?token=${encodeURIComponent(mira)}`)).text();
    const flow = /name="flow" value="([^"]+)"/.exec(opened)[1];
    await fetch(`${api.base}/api/v1/auth/${path}/link/finish?flow=${flow}&account=mira_${path}`);
  }
  const { data: own } = await api.get('/api/v1/users/me/connections', { token: mira });
  const spotify = own.find((c) => c.platform === 'spotify');
  assert.equal((await call('PATCH', `/api/v1/users/me/connections/${spotify.id}`, { visible: false }, mira)).status, 200);
  const { data: profile } = await api.get('/api/v1/users/u-mira', { token: demo });
  assert.deepEqual(
    profile.connections.map((c) => c.platform),
    ['steam'],
  );
  assert.equal(profile.featuredMatches.length, 1);
  assert.ok(profile.favoriteGames.some((g) => g.isFeatured));
  assert.equal(profile.createdAt, '2024-03-15T12:00:00.000Z');
  const { data: music } = await api.get('/api/v1/platforms/spotify/users/u-mira/activity', { token: demo });
  assert.equal(music.activity.gameName, 'Northern Lights');
  const { data: friends } = await api.get('/api/v1/users/u-mira/mutual-friends', { token: demo });
  assert.deepEqual(friends, []);
  const { data: servers } = await api.get('/api/v1/users/u-mira/mutual-servers', { token: demo });
  assert.ok(servers.length >= 1 && servers.every((s) => typeof s.memberCount === 'number'));
});

test('the Steam link page links the account given on its form and tells its opener', async () => {
  const token = await tokenOf(DEMO);
  const opened = await fetch(`${api.base}/api/v1/auth/steam/link?token=${encodeURIComponent(token)}`, {
    headers: { Referer: 'http://127.0.0.1:5173/settings' },
  });
  assert.equal(opened.headers.get('cache-control'), 'no-store');
  assert.equal(opened.headers.get('referrer-policy'), 'no-referrer');
  const page = await opened.text();
  assert.ok(!page.includes(token), 'the token is not written into the page');
  const flow = /name="flow" value="([^"]+)"/.exec(page)[1];
  const done = await fetch(`${api.base}/api/v1/auth/steam/link/finish?flow=${flow}&account=demo_steam`);
  const result = await done.text();
  assert.match(result, /<title>brivan-steam-linked:demo_steam<\/title>/);
  assert.match(result, /postMessage\(\{"type":"brivan-steam-linked"\}, openerOrigin\)/);
  assert.match(result, /"http:\/\/127\.0\.0\.1:5173"/);
  const again = await fetch(`${api.base}/api/v1/auth/steam/link/finish?flow=${flow}&account=other`);
  assert.equal(again.status, 400, 'a flow is used once');

  const { data: me } = await api.get('/api/v1/auth/me', { token });
  assert.match(me.steamId, /^\d+$/);
  const { data: connections } = await api.get('/api/v1/users/me/connections', { token });
  assert.equal(connections.find((c) => c.platform === 'steam').username, 'demo_steam');

  await api.del('/api/v1/auth/steam/unlink', { token });
  assert.equal((await api.get('/api/v1/auth/me', { token })).data.steamId, null);
  const bad = await fetch(`${api.base}/api/v1/auth/spotify/link?token=nope`);
  assert.equal(bad.status, 401);
});
