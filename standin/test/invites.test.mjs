import assert from 'node:assert/strict';
import { after, beforeEach, test } from 'node:test';
import { startStandin } from './client.mjs';

const api = await startStandin();
after(() => api.close());
beforeEach(() => api.reset());

test('invite information, valid or not', async () => {
  for (const [code, status, valid] of [
    ['JOINME123', 200, true],
    ['OLDCODE1', 200, false],
    ['FULLUP01', 200, false],
    ['NOPE0000', 404, undefined],
  ]) {
    const res = await api.get(`/api/v1/invites/${code}`);
    assert.deepEqual([res.status, res.data.valid], [status, valid], code);
  }
  const { data } = await api.get('/api/v1/invites/JOINME123');
  assert.deepEqual(Object.keys(data.server).sort(), ['description', 'iconUrl', 'id', 'memberCount', 'name']);
  assert.equal(data.server.name, 'Brivan Lounge');
});

test('joining by invite, with the refusal texts the app tells apart', async () => {
  const { accessToken: token } = await api.login('demo@brivan.test', 'Demo1234!');
  const join = (code) => api.post(`/api/v1/invites/${code}/join`, undefined, { token });
  const joined = await join('JOINME123');
  assert.deepEqual([joined.status, joined.data.id, joined.data.memberCount], [200, 's-lounge', 2]);
  for (const [code, status, message] of [
    ['LOUNGE42', 409, 'Already a member'],
    ['OLDCODE1', 410, 'Invite has expired'],
    ['FULLUP01', 410, 'Invite has reached maximum uses'],
    ['NOPE0000', 404, 'Invite not found'],
  ]) {
    const res = await join(code);
    assert.deepEqual([res.status, res.data.message], [status, message], code);
  }
  assert.deepEqual((await api.get('/__test/memberships?email=demo@brivan.test')).data, ['s-lounge', 's-hq']);
  assert.equal((await api.post('/api/v1/invites/ARENA2024/join')).status, 401);
});

test('members create, list and delete invites; a use-limited invite fills up', async () => {
  const mira = (await api.login('mira@brivan.test', 'Mira1234!')).accessToken;
  const demo = (await api.login('demo@brivan.test', 'Demo1234!')).accessToken;
  assert.equal((await api.post('/api/v1/servers/s-arena/invites', {}, { token: demo })).status, 403);
  assert.equal((await api.post('/api/v1/servers/s-arena/invites', { expiresIn: '2d' }, { token: mira })).status, 400);

  const created = await api.post('/api/v1/servers/s-arena/invites', { expiresIn: '1h', maxUses: 1 }, { token: mira });
  assert.equal(created.status, 201);
  assert.match(created.data.code, /^[A-Za-z0-9]{6,10}$/);
  assert.equal((await api.post(`/api/v1/invites/${created.data.code}/join`, undefined, { token: demo })).status, 200);
  const list = await api.get('/api/v1/servers/s-arena/invites', { token: mira });
  assert.ok(list.data.some((i) => i.code === created.data.code && i.uses === 1));
  const del = await api.del(`/api/v1/servers/s-arena/invites/${created.data.id}`, { token: mira });
  assert.equal(del.status, 200);
  assert.equal((await api.get(`/api/v1/invites/${created.data.code}`)).status, 404);
});
