import assert from 'node:assert/strict';
import { after, beforeEach, test } from 'node:test';
import { startStandin } from './client.mjs';

const api = await startStandin();
after(() => api.close());
beforeEach(() => api.reset());

test('the one-ring bench account signs in wearing one animated ring, in no server, until the reset', async () => {
  const made = await api.post('/__test/bench/one-ring', {});
  assert.equal(made.status, 200);
  // Asking twice keeps the one account.
  assert.equal((await api.post('/__test/bench/one-ring', {})).status, 200);
  const { email, password } = made.data;
  const login = await api.post('/api/v1/auth/login', { email, password });
  assert.equal(login.status, 200);
  const token = login.data.tokens.accessToken;
  const me = (await api.get('/api/v1/auth/me', { token })).data;
  const user = me.user ?? me;
  assert.equal(user.activeAvatarDecoration.styleConfig.avatarDecoEffect, 'dragon-ring');
  for (const slot of ['activeProfileEffect', 'activeNamePlate', 'activeNameColor', 'activeProfileBanner']) {
    assert.equal(user[slot] ?? null, null, slot);
  }
  const servers = (await api.get('/api/v1/servers/my', { token })).data;
  assert.deepEqual(servers.servers ?? servers, []);

  await api.reset();
  assert.equal((await api.post('/api/v1/auth/login', { email, password })).status, 401);
});
