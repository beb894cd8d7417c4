import assert from 'node:assert/strict';
import { after, beforeEach, test } from 'node:test';
import { startStandin } from './client.mjs';

const api = await startStandin();
after(() => api.close());
beforeEach(() => api.reset());

const tokenOf = async (email, password) => (await api.login(email, password)).accessToken;
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);

async function upload(token, { name = 'gg', type = 'image/png', bytes = PNG, server = 's-hq' } = {}) {
  const form = new FormData();
  form.append('file', new Blob([bytes], { type }), 'gg.png');
  if (name !== null) form.append('name', name);
  const res = await fetch(`${api.base}/api/v1/servers/${server}/emojis`, {
    method: 'POST',
    headers: { Authorization: `Bearer ${token}` },
    body: form,
  });
  return { status: res.status, data: await res.json() };
}

test('an uploaded emoji is listed and served; members read, only manage_server writes', async () => {
  const owner = await tokenOf('mira@brivan.test', 'Mira1234!');
  const member = await tokenOf('demo@brivan.test', 'Demo1234!');
  const created = await upload(owner, { name: '  party.time ' });
  assert.equal(created.status, 201);
  assert.equal(created.data.name, 'party.time');
  assert.match(created.data.imageUrl, /^\/storage\/uploads\//);

  const listed = await api.get('/api/v1/servers/s-hq/emojis', { token: member });
  assert.deepEqual(listed.data, [created.data]);
  const picture = await fetch(`${api.base}${created.data.imageUrl.replace('/storage', '')}`);
  assert.equal(picture.headers.get('content-type'), 'image/png');
  assert.deepEqual(Buffer.from(await picture.arrayBuffer()), PNG);

  assert.equal((await upload(member)).status, 403);
  assert.equal((await api.del(`/api/v1/servers/s-hq/emojis/${created.data.id}`, { token: member })).status, 403);
  assert.equal((await api.del(`/api/v1/servers/s-hq/emojis/${created.data.id}`, { token: owner })).status, 200);
  assert.deepEqual((await api.get('/api/v1/servers/s-hq/emojis', { token: owner })).data, []);
});

test('bad uploads get a 400 with a message; one past the owner’s plan is refused', async () => {
  const owner = await tokenOf('mira@brivan.test', 'Mira1234!');
  for (const bad of [{ name: '   ' }, { name: null }, { name: 'x'.repeat(65) }, { type: 'image/svg+xml' }]) {
    const res = await upload(owner, bad);
    assert.equal(res.status, 400, JSON.stringify(bad));
    assert.equal(typeof res.data.message, 'string');
  }
  await api.post('/__test/billing/subscription', { email: 'mira@brivan.test', plan: 'ORBELS_ULTRA' });
  for (let i = 0; i < 100; i++) assert.equal((await upload(owner, { name: `e${i}` })).status, 201);
  // No plan holds more than the highest: a plain refusal.
  const full = await upload(owner, { name: 'one-more' });
  assert.equal(full.status, 400);
  assert.match(full.data.message, /at most 100/);
  assert.equal((await api.get('/api/v1/servers/s-hq/emojis', { token: owner })).data.length, 100);
});

test('an upload is answered with its media path and served; only pictures keep their type', async () => {
  const token = await tokenOf('demo@brivan.test', 'Demo1234!');
  const send = async (bytes, type, name) => {
    const form = new FormData();
    form.append('file', new Blob([bytes], { type }), name);
    const res = await fetch(`${api.base}/api/v1/storage/upload`, {
      method: 'POST',
      headers: { Authorization: `Bearer ${token}` },
      body: form,
    });
    return { status: res.status, data: await res.json() };
  };
  const picture = await send(PNG, 'image/png', 'icon.png');
  assert.equal(picture.status, 200);
  assert.match(picture.data.url, /^\/storage\/uploads\/.+\/icon\.png$/);
  const served = await fetch(`${api.base}${picture.data.url.replace('/storage', '')}`);
  assert.equal(served.headers.get('content-type'), 'image/png');
  assert.deepEqual(Buffer.from(await served.arrayBuffer()), PNG);

  const page = await send('<script>alert(1)</script>', 'text/html', '../../x.html');
  const servedPage = await fetch(`${api.base}${page.data.url.replace('/storage', '')}`);
  assert.equal(servedPage.headers.get('content-type'), 'application/octet-stream');
  assert.doesNotMatch(page.data.url, /\.\.\//);
  const anonymous = await fetch(`${api.base}/api/v1/storage/upload`, { method: 'POST', body: new FormData() });
  assert.equal(anonymous.status, 401);
});
