import assert from 'node:assert/strict';
import { once } from 'node:events';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, afterEach, beforeEach, test } from 'node:test';
import { TokenVerifier } from 'livekit-server-sdk';
import { io as connect } from 'socket.io-client';
import { startStandin } from './client.mjs';

// A key pair of this test only, in a file like the one scripts/media writes.
const dir = mkdtempSync(join(tmpdir(), 'brivan-dm-call-test-'));
const keyFile = join(dir, 'keys.yaml');
const KEY = 'APItestdmcall01';
const SECRET = 'another-secret-for-these-tests-0123456789';
writeFileSync(keyFile, `${KEY}: ${SECRET}\n`, { mode: 0o600 });

const api = await startStandin({ media: { keyFile, url: 'ws://127.0.0.1:9' } });
const sockets = [];
after(async () => {
  await api.close();
  rmSync(dir, { recursive: true, force: true });
});
beforeEach(() => api.reset());
afterEach(() => {
  for (const socket of sockets.splice(0)) socket.close();
});

const DM = 'dm-demo'; // the demo accounts' conversation
const mira = async () => (await api.login('mira@brivan.test', 'Mira1234!')).accessToken;
const demo = async () => (await api.login('demo@brivan.test', 'Demo1234!')).accessToken;

async function listen(token) {
  const socket = connect(api.base, { auth: { token }, transports: ['websocket'], reconnection: false });
  sockets.push(socket);
  const seen = [];
  socket.onAny((event, payload) => event.startsWith('dm:call') && seen.push([event, payload]));
  await once(socket, 'connect');
  return seen;
}

const until = async (check) => {
  for (let i = 0; i < 400; i++) {
    if (check()) return;
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
  throw new Error('condition never held');
};

let serial = 0;
async function outsider() {
  serial += 1;
  const email = `dmcall.${serial}@brivan.test`;
  await api.register({ email, username: `dmcall_${serial}` });
  return (await api.login(email, 'Secret123')).accessToken;
}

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
