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

/** A group of Mira, Demo and a new account; each listening. */
async function groupOfThree() {
  const [miraToken, demoToken, third] = [await mira(), await demo(), await api.fresh('dmgroup')];
  const { data: group } = await api.post('/api/v1/dm/group', { targetUserIds: ['u-demo', third.id] }, { token: miraToken });
  const tokens = { mira: miraToken, demo: demoToken, third: third.token };
  const seen = { mira: await listen(miraToken), demo: await listen(demoToken), third: await listen(third.token) };
  const act = async (who, method, action) => {
    const { status, data } = await send(method, action, group.id, tokens[who]);
    assert.ok(status < 300, `${who} ${action}: ${status}`);
    return data;
  };
  const events = (who) => seen[who].map(([event]) => event);
  return { id: group.id, act, events, seen };
}

test('in a group each member answers for themselves; the call ends when fewer than two are left', async () => {
  const call = await groupOfThree();
  await call.act('mira', 'POST', 'call');
  await until(() => call.events('demo').length === 1 && call.events('third').length === 1);
  // Demo turns it down: Mira still calls and the third member still rings.
  await call.act('demo', 'POST', 'reject');
  await call.act('third', 'POST', 'accept');
  await until(() => call.events('mira').length === 1);
  assert.deepEqual(call.seen.mira, [['dm:call_accept', { dmChannelId: call.id }]]);
  // Demo joins the running call, then leaves it: the others stay in.
  const joined = await call.act('demo', 'POST', 'call');
  assert.equal(joined.running, true);
  await until(() => call.events('mira').length === 2 && call.events('third').length === 2);
  await call.act('demo', 'DELETE', 'end');
  // Mira hangs up too: the third member is alone and their call ends.
  await call.act('mira', 'DELETE', 'end');
  await until(() => call.events('third').length === 3);
  assert.deepEqual(call.events('third'), ['dm:call_start', 'dm:call_accept', 'dm:call_end']);
  assert.deepEqual(call.events('demo'), ['dm:call_start']);
  assert.deepEqual(call.events('mira'), ['dm:call_accept', 'dm:call_accept']);
  // The call is gone: answering it is refused.
  assert.equal((await send('POST', 'accept', call.id, await demo())).status, 404);
});

test('a group call ends for the caller once every member rung has turned it down', async () => {
  const call = await groupOfThree();
  await call.act('mira', 'POST', 'call');
  await until(() => call.events('demo').length === 1 && call.events('third').length === 1);
  await call.act('demo', 'POST', 'reject');
  await call.act('third', 'POST', 'reject');
  await until(() => call.events('mira').length === 1);
  assert.deepEqual(call.seen.mira, [['dm:call_reject', { dmChannelId: call.id }]]);
  assert.deepEqual([call.events('demo'), call.events('third')], [['dm:call_start'], ['dm:call_start']]);
});

test('a caller who hangs up before anyone answers stops the ringing of every member', async () => {
  const call = await groupOfThree();
  await call.act('mira', 'POST', 'call');
  await until(() => call.events('demo').length === 1 && call.events('third').length === 1);
  await call.act('mira', 'DELETE', 'end');
  await until(() => call.events('demo').length === 2 && call.events('third').length === 2);
  for (const who of ['demo', 'third']) assert.deepEqual(call.events(who), ['dm:call_start', 'dm:call_end']);
});
