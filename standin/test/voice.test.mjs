import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { once } from 'node:events';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, afterEach, beforeEach, test } from 'node:test';
import { AccessToken, TokenVerifier } from 'livekit-server-sdk';
import { io as connect } from 'socket.io-client';
import { startStandin } from './client.mjs';

// A key pair of this test only, in a file like the one scripts/media writes.
const dir = mkdtempSync(join(tmpdir(), 'brivan-voice-test-'));
const keyFile = join(dir, 'keys.yaml');
const KEY = 'APItestvoice01';
const SECRET = 'a-secret-for-these-tests-only-0123456789';
writeFileSync(keyFile, `${KEY}: ${SECRET}\n`, { mode: 0o600 });

// Nothing listens on this media address: a kick's removal from the media room fails quietly.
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

const signIn = async (email, password) => (await api.login(email, password)).accessToken;
const mira = () => signIn('mira@brivan.test', 'Mira1234!');
const demo = () => signIn('demo@brivan.test', 'Demo1234!');

/** Demo joins the lounge (owned by Mira) through its invite. */
async function demoInLounge() {
  const token = await demo();
  assert.equal((await api.post('/api/v1/invites/LOUNGE42/join', undefined, { token })).status, 200);
  return token;
}

async function listen(token) {
  const socket = connect(api.base, { auth: { token }, transports: ['websocket'], reconnection: false });
  sockets.push(socket);
  const seen = [];
  socket.onAny((event, payload) => seen.push([event, payload]));
  await once(socket, 'connect');
  return seen;
}

const until = async (check) => {
  for (let i = 0; i < 400; i++) {
    const value = await check();
    if (value) return value;
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
  throw new Error('condition never held');
};

test('a room token only for members, for voice and video channels', async () => {
  const miraToken = await mira();
  const demoToken = await demo();
  for (const [channelId, token, status] of [
    ['c-lounge-voice', demoToken, 403],
    ['c-nope', miraToken, 404],
    ['c-lounge-general', miraToken, 400],
    [undefined, miraToken, 404],
  ]) {
    const res = await api.post('/api/v1/voice/token', { channelId }, { token });
    assert.equal(res.status, status, String(channelId));
  }
  assert.equal((await api.post('/api/v1/voice/token', { channelId: 'c-lounge-voice' })).status, 401);

  const { status, data } = await api.post('/api/v1/voice/token', { channelId: 'c-arena-voice' }, { token: miraToken });
  assert.equal(status, 200);
  assert.deepEqual([data.configured, data.url, data.qualityLimits.maxAudioBitrate], [true, 'ws://127.0.0.1:9', 64000]);
  const claims = await new TokenVerifier(KEY, SECRET).verify(data.token);
  assert.deepEqual([claims.sub, claims.name, claims.video.room, claims.video.roomJoin], ['u-mira', 'Mira', 'c-arena-voice', true]);
  assert.equal(JSON.stringify(data).includes(SECRET), false);
});

test('test controls: limits, the answered address, no media server', async () => {
  const ask = async () =>
    (await api.post('/api/v1/voice/token', { channelId: 'c-lounge-voice' }, { token: await mira() })).data;
  await api.post('/__test/voice', {
    limits: { 'c-lounge-voice': { maxAudioBitrate: 32000, maxVideoFps: 15, bogus: 1, maxScreenFps: -1 } },
    url: 'wss://elsewhere.invalid',
  });
  const limited = await ask();
  assert.deepEqual(limited.qualityLimits, { maxAudioBitrate: 32000, maxVideoFps: 15 });
  assert.equal(limited.url, 'wss://elsewhere.invalid');

  await api.post('/__test/voice', { configured: false });
  assert.deepEqual(await ask(), { token: '', url: '', configured: false, qualityLimits: null });
  await api.reset();
  assert.equal((await ask()).configured, true);
});

test('without a key file the answer says no media server is set up', async () => {
  const bare = await startStandin({ media: { keyFile: join(dir, 'missing.yaml'), url: 'ws://127.0.0.1:9' } });
  try {
    const token = (await bare.login('mira@brivan.test', 'Mira1234!')).accessToken;
    const { data } = await bare.post('/api/v1/voice/token', { channelId: 'c-lounge-voice' }, { token });
    assert.deepEqual([data.configured, data.token], [false, '']);
  } finally {
    await bare.close();
  }
});

test('join, leave and the participant lists reach every member', async () => {
  const miraToken = await mira();
  const demoToken = await demoInLounge();
  const miraSeen = await listen(miraToken);
  const join = (channelId, token) => api.post(`/api/v1/voice/channels/${channelId}/join`, undefined, { token });

  assert.equal((await join('c-lounge-voice', miraToken)).status, 200);
  const joined = await join('c-lounge-voice', demoToken);
  assert.deepEqual(joined.data.participants, ['u-mira', 'u-demo']);
  // One voice channel at a time: joining another leaves the first.
  await join('c-lounge-squad', demoToken);
  assert.equal((await join('c-arena-voice', demoToken)).status, 403);

  const list = await api.get('/api/v1/voice/channels/c-lounge-voice/participants', { token: demoToken });
  assert.deepEqual(list.data, ['u-mira']);
  const all = await api.get('/api/v1/voice/server/s-lounge/participants', { token: demoToken });
  assert.deepEqual(all.data, { 'c-lounge-voice': ['u-mira'], 'c-lounge-squad': ['u-demo'] });
  assert.equal((await api.get('/api/v1/voice/server/s-arena/participants', { token: demoToken })).status, 403);

  await api.del('/api/v1/voice/channels/c-lounge-squad/leave', { token: demoToken });
  await until(() => miraSeen.length >= 5);
  assert.deepEqual(miraSeen, [
    ['voice:user_joined', { channelId: 'c-lounge-voice', userId: 'u-mira' }],
    ['voice:user_joined', { channelId: 'c-lounge-voice', userId: 'u-demo' }],
    ['voice:user_left', { channelId: 'c-lounge-voice', userId: 'u-demo' }],
    ['voice:user_joined', { channelId: 'c-lounge-squad', userId: 'u-demo' }],
    ['voice:user_left', { channelId: 'c-lounge-squad', userId: 'u-demo' }],
  ]);
});

test('move, mute and kick: only with the right, only for someone in the channel', async () => {
  const miraToken = await mira();
  const demoToken = await demoInLounge();
  await api.post('/api/v1/voice/channels/c-lounge-voice/join', undefined, { token: demoToken });
  const demoSeen = await listen(demoToken);
  const act = (path, body, token) => api.post(`/api/v1/voice/channels/${path}`, body, { token });

  for (const [path, body] of [
    ['c-lounge-squad/move-user', { targetUserId: 'u-mira', fromChannelId: 'c-lounge-voice' }],
    ['c-lounge-voice/mute-user', { userId: 'u-mira' }],
    ['c-lounge-voice/kick-user', { userId: 'u-mira' }],
  ]) {
    assert.equal((await act(path, body, demoToken)).status, 403, `${path} without the right`);
  }
  assert.equal((await act('c-lounge-voice/mute-user', { userId: 'u-nobody' }, miraToken)).status, 404);
  assert.equal(
    (await act('c-arena-voice/move-user', { targetUserId: 'u-demo', fromChannelId: 'c-lounge-voice' }, miraToken))
      .status,
    400,
  );

  assert.equal((await act('c-lounge-voice/mute-user', { userId: 'u-demo' }, miraToken)).status, 200);
  const moved = await act('c-lounge-squad/move-user', { targetUserId: 'u-demo', fromChannelId: 'c-lounge-voice' }, miraToken);
  assert.equal(moved.status, 200);
  const all = await api.get('/api/v1/voice/server/s-lounge/participants', { token: miraToken });
  assert.deepEqual(all.data, { 'c-lounge-voice': [], 'c-lounge-squad': ['u-demo'] });
  assert.equal((await act('c-lounge-squad/kick-user', { userId: 'u-demo' }, miraToken)).status, 200);

  await until(() => demoSeen.length >= 3);
  assert.deepEqual(demoSeen, [
    ['voice:user_server_muted', { userId: 'u-demo' }],
    ['voice:user_moved', { userId: 'u-demo', fromChannelId: 'c-lounge-voice', toChannelId: 'c-lounge-squad' }],
    ['voice:user_kicked', { channelId: 'c-lounge-squad', userId: 'u-demo' }],
  ]);
  assert.deepEqual((await api.get('/__test/voice')).data.participants, {});
});

/** A webhook as the media server signs it: a token over the body's SHA-256. */
async function webhook(event, { secret = SECRET } = {}) {
  const body = JSON.stringify({ id: `EV_${Math.random()}`, createdAt: `${Math.floor(Date.now() / 1000)}`, ...event });
  const token = new AccessToken(KEY, secret);
  token.sha256 = createHash('sha256').update(body).digest('base64');
  const res = await fetch(`${api.base}/api/v1/voice/webhook`, {
    method: 'POST',
    headers: { 'content-type': 'application/webhook+json', authorization: await token.toJwt() },
    body,
  });
  return res.status;
}

test('the media server webhook drops a participant whose connection ended', async () => {
  const miraToken = await mira();
  const demoToken = await demoInLounge();
  await api.post('/api/v1/voice/channels/c-lounge-voice/join', undefined, { token: demoToken });
  const miraSeen = await listen(miraToken);
  const room = { sid: 'RM_1', name: 'c-lounge-voice' };
  const participant = (sid) => ({ sid, identity: 'u-demo' });

  assert.equal(await webhook({ event: 'participant_left', room, participant: participant('PA_1') }, { secret: 'x'.repeat(40) }), 401);
  assert.deepEqual((await api.get('/__test/voice')).data.participants, { 'c-lounge-voice': ['u-demo'] });

  // The end of an older connection, after a rejoin, keeps the user in.
  assert.equal(await webhook({ event: 'participant_joined', room, participant: participant('PA_1') }), 200);
  assert.equal(await webhook({ event: 'participant_joined', room, participant: participant('PA_2') }), 200);
  assert.equal(await webhook({ event: 'participant_left', room, participant: participant('PA_1') }), 200);
  assert.deepEqual((await api.get('/__test/voice')).data.participants, { 'c-lounge-voice': ['u-demo'] });

  assert.equal(await webhook({ event: 'participant_left', room, participant: participant('PA_2') }), 200);
  assert.deepEqual((await api.get('/__test/voice')).data.participants, {});
  await until(() => miraSeen.length >= 2);
  assert.deepEqual(miraSeen, [
    ['voice:user_left', { channelId: 'c-lounge-voice', userId: 'u-demo' }],
    ['voice:participants_updated', { channelId: 'c-lounge-voice', participants: [] }],
  ]);
});
