import assert from 'node:assert/strict';
import { test } from 'node:test';
import { TokenVerifier } from 'livekit-server-sdk';
import { startMediaStandin, until } from './client.mjs';

// A key pair of this test only.
const KEY = 'APItestdmcall01';
const SECRET = 'another-secret-for-these-tests-0123456789';
const { api, listen: listenTo } = await startMediaStandin({ name: 'dm-call', key: KEY, secret: SECRET });
const listen = (token) => listenTo(token, 'dm:call');

const DM = 'dm-demo'; // the demo accounts' conversation
const mira = async () => (await api.login('mira@brivan.test', 'Mira1234!')).accessToken;
const demo = async () => (await api.login('demo@brivan.test', 'Demo1234!')).accessToken;

const outsider = async () => (await api.fresh('dmcall')).token;

const ROUTES = [
  ['POST', 'call'],
  ['POST', 'accept'],
  ['POST', 'reject'],
  ['DELETE', 'end'],
];
const send = (method, action, dmChannelId, token) =>
  method === 'DELETE'
    ? api.del(`/api/v1/voice/dm/${dmChannelId}/${action}`, { token })
    : api.post(`/api/v1/voice/dm/${dmChannelId}/${action}`, undefined, { token });

test('only members of the conversation act on its call', async () => {
  const stranger = await outsider();
  const member = await mira();
  for (const [method, action] of ROUTES) {
    assert.equal((await send(method, action, DM, undefined)).status, 401, `${action} signed out`);
    assert.equal((await send(method, action, DM, stranger)).status, 403, `${action} by an outsider`);
    assert.equal((await send(method, action, 'dm-nope', member)).status, 404, `${action} of no conversation`);
  }
});

test('call and accept answer a token for the conversation’s own room, identity the user', async () => {
  for (const [action, token, id] of [
    ['call', await mira(), 'u-mira'],
    ['accept', await demo(), 'u-demo'],
  ]) {
    const { status, data } = await send('POST', action, DM, token);
    assert.equal(status, 200);
    assert.deepEqual([data.configured, data.url], [true, 'ws://127.0.0.1:9']);
    const claims = await new TokenVerifier(KEY, SECRET).verify(data.token);
    assert.deepEqual([claims.sub, claims.video.room, claims.video.roomJoin], [id, `dm-call:${DM}`, true]);
    assert.equal(JSON.stringify(data).includes(SECRET), false);
  }
});

test('each step reaches the other members only', async () => {
  const [miraToken, demoToken] = [await mira(), await demo()];
  const miraSeen = await listen(miraToken);
  const demoSeen = await listen(demoToken);
  await send('POST', 'call', DM, miraToken);
  await send('POST', 'accept', DM, demoToken);
  await send('DELETE', 'end', DM, miraToken);
  await send('POST', 'call', DM, demoToken);
  await send('POST', 'reject', DM, miraToken);
  await until(() => demoSeen.length === 3 && miraSeen.length === 2);
  assert.deepEqual(demoSeen, [
    ['dm:call_start', { dmChannelId: DM, callerId: 'u-mira' }],
    ['dm:call_end', { dmChannelId: DM }],
    ['dm:call_reject', { dmChannelId: DM }],
  ]);
  assert.deepEqual(miraSeen, [
    ['dm:call_accept', { dmChannelId: DM }],
    ['dm:call_start', { dmChannelId: DM, callerId: 'u-demo' }],
  ]);
});

test('without a media server nothing rings and no token is given', async () => {
  await api.post('/__test/voice', { configured: false });
  const demoSeen = await listen(await demo());
  const { data } = await send('POST', 'call', DM, await mira());
  assert.deepEqual(data, { token: '', url: '', configured: false });
  // A later event proves the earlier one would have arrived by now.
  await send('DELETE', 'end', DM, await mira());
  await until(() => demoSeen.length === 1);
  assert.deepEqual(demoSeen, [['dm:call_end', { dmChannelId: DM }]]);
});
