import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { join } from 'node:path';
import { once } from 'node:events';
import { test } from 'node:test';
import { AccessToken, TokenVerifier } from 'livekit-server-sdk';
import { startMediaStandin, startStandin, until } from './client.mjs';

// A key pair of this test only.
const KEY = 'APItestvoice01';
const SECRET = 'a-secret-for-these-tests-only-0123456789';
const { api, dir, listen: listenTo, client } = await startMediaStandin({ name: 'voice', key: KEY, secret: SECRET });
const listen = (token) => listenTo(token, 'voice:');

const signIn = async (email, password) => (await api.login(email, password)).accessToken;
const mira = () => signIn('mira@brivan.test', 'Mira1234!'); // owns Squad HQ
const demo = () => signIn('demo@brivan.test', 'Demo1234!'); // a member with `kick_members`

/** A new account; with `member`, one of Squad HQ with the default role only. */
async function fresh({ member = false } = {}) {
  const { token, id } = await api.fresh('voice');
  if (member) assert.equal((await api.post('/api/v1/invites/SQUADHQ1/join', undefined, { token })).status, 200);
  return { token, id };
}

const joinVoice = (channelId, token) => api.post(`/api/v1/voice/channels/${channelId}/join`, undefined, { token });

test('a room token only for members, for voice and video channels', async () => {
  const miraToken = await mira();
  const outsider = (await fresh()).token;
  for (const [channelId, token, status] of [
    ['c-lobby', outsider, 404],
    ['c-nope', miraToken, 404],
    ['c-general', miraToken, 400],
    [undefined, miraToken, 404],
  ]) {
    const res = await api.post('/api/v1/voice/token', { channelId }, { token });
    assert.equal(res.status, status, String(channelId));
  }
  assert.equal((await api.post('/api/v1/voice/token', { channelId: 'c-lobby' })).status, 401);

  const { status, data } = await api.post('/api/v1/voice/token', { channelId: 'c-stream' }, { token: miraToken });
  assert.equal(status, 200);
  assert.deepEqual([data.configured, data.url, data.qualityLimits.maxAudioBitrate], [true, 'ws://127.0.0.1:9', 64000]);
  const claims = await new TokenVerifier(KEY, SECRET).verify(data.token);
  assert.deepEqual([claims.sub, claims.name, claims.video.room, claims.video.roomJoin], ['u-mira', 'Mira', 'c-stream', true]);
  assert.equal(JSON.stringify(data).includes(SECRET), false);
});

test('test controls: limits, the answered address, no media server', async () => {
  const ask = async () =>
    (await api.post('/api/v1/voice/token', { channelId: 'c-lobby' }, { token: await mira() })).data;
  await api.post('/__test/voice', {
    limits: { 'c-lobby': { maxAudioBitrate: 32000, maxVideoFps: 15, bogus: 1, maxScreenFps: -1 } },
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
    const { data } = await bare.post('/api/v1/voice/token', { channelId: 'c-lobby' }, { token });
    assert.deepEqual([data.configured, data.token], [false, '']);
  } finally {
    await bare.close();
  }
});

test('join, leave and the participant lists reach every member', async () => {
  const miraToken = await mira();
  const demoToken = await demo();
  const miraSeen = await listen(miraToken);

  assert.equal((await joinVoice('c-lobby', miraToken)).status, 200);
  assert.deepEqual((await joinVoice('c-lobby', demoToken)).data.participants, ['u-mira', 'u-demo']);
  // One voice channel at a time: joining another leaves the first.
  await joinVoice('c-stream', demoToken);
  assert.equal((await joinVoice('c-lounge-voice', demoToken)).status, 404, 'not a member of the lounge');

  const list = await api.get('/api/v1/voice/channels/c-lobby/participants', { token: demoToken });
  assert.deepEqual(list.data, ['u-mira']);
  const all = await api.get('/api/v1/voice/server/s-hq/participants', { token: demoToken });
  assert.deepEqual(all.data, { 'c-lobby': ['u-mira'], 'c-stream': ['u-demo'] });
  assert.equal((await api.get('/api/v1/voice/server/s-lounge/participants', { token: demoToken })).status, 403);

  await api.del('/api/v1/voice/channels/c-stream/leave', { token: demoToken });
  await until(() => miraSeen.length >= 5);
  assert.deepEqual(miraSeen, [
    ['voice:user_joined', { channelId: 'c-lobby', userId: 'u-mira' }],
    ['voice:user_joined', { channelId: 'c-lobby', userId: 'u-demo' }],
    ['voice:user_left', { channelId: 'c-lobby', userId: 'u-demo' }],
    ['voice:user_joined', { channelId: 'c-stream', userId: 'u-demo' }],
    ['voice:user_left', { channelId: 'c-stream', userId: 'u-demo' }],
  ]);
});

test('move, mute and kick: for the owner or `kick_members`, only for someone in the channel', async () => {
  const miraToken = await mira();
  const demoToken = await demo();
  const kai = await fresh({ member: true });
  await joinVoice('c-lobby', miraToken);
  await joinVoice('c-lobby', kai.token);
  const kaiSeen = await listen(kai.token);
  const act = (path, body, token) => api.post(`/api/v1/voice/channels/${path}`, body, { token });

  for (const [path, body] of [
    ['c-stream/move-user', { targetUserId: 'u-mira', fromChannelId: 'c-lobby' }],
    ['c-lobby/mute-user', { userId: 'u-mira' }],
    ['c-lobby/kick-user', { userId: 'u-mira' }],
  ]) {
    assert.equal((await act(path, body, kai.token)).status, 403, `${path} without the right`);
  }
  assert.equal((await act('c-lobby/mute-user', { userId: 'u-nobody' }, miraToken)).status, 404);
  assert.equal(
    (await act('c-lounge-voice/move-user', { targetUserId: kai.id, fromChannelId: 'c-lobby' }, miraToken)).status,
    400,
    'channels of two servers',
  );

  assert.equal((await act('c-lobby/mute-user', { userId: kai.id }, miraToken)).status, 200);
  const moved = await act('c-stream/move-user', { targetUserId: kai.id, fromChannelId: 'c-lobby' }, demoToken);
  assert.equal(moved.status, 200);
  const all = await api.get('/api/v1/voice/server/s-hq/participants', { token: miraToken });
  assert.deepEqual(all.data, { 'c-lobby': ['u-mira'], 'c-stream': [kai.id] });
  assert.equal((await act('c-stream/kick-user', { userId: kai.id }, demoToken)).status, 200);

  await until(() => kaiSeen.length >= 3);
  assert.deepEqual(kaiSeen, [
    ['voice:user_server_muted', { userId: kai.id }],
    ['voice:user_moved', { userId: kai.id, fromChannelId: 'c-lobby', toChannelId: 'c-stream' }],
    ['voice:user_kicked', { channelId: 'c-stream', userId: kai.id }],
  ]);
  assert.deepEqual((await api.get('/__test/voice')).data.participants, { 'c-lobby': ['u-mira'] });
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
  await joinVoice('c-lobby', await demo());
  const miraSeen = await listen(miraToken);
  const room = { sid: 'RM_1', name: 'c-lobby' };
  const participant = (sid) => ({ sid, identity: 'u-demo' });

  assert.equal(await webhook({ event: 'participant_left', room, participant: participant('PA_1') }, { secret: 'x'.repeat(40) }), 401);
  assert.deepEqual((await api.get('/__test/voice')).data.participants, { 'c-lobby': ['u-demo'] });

  // The end of a connection never seen joining, or of an older one after a rejoin, keeps the user in.
  assert.equal(await webhook({ event: 'participant_left', room, participant: participant('PA_0') }), 200);
  assert.equal(await webhook({ event: 'participant_joined', room, participant: participant('PA_1') }), 200);
  assert.equal(await webhook({ event: 'participant_joined', room, participant: participant('PA_2') }), 200);
  assert.equal(await webhook({ event: 'participant_left', room, participant: participant('PA_1') }), 200);
  assert.deepEqual((await api.get('/__test/voice')).data.participants, { 'c-lobby': ['u-demo'] });

  assert.equal(await webhook({ event: 'participant_left', room, participant: participant('PA_2') }), 200);
  assert.deepEqual((await api.get('/__test/voice')).data.participants, {});
  await until(() => miraSeen.length >= 2);
  assert.deepEqual(miraSeen, [
    ['voice:user_left', { channelId: 'c-lobby', userId: 'u-demo' }],
    ['voice:participants_updated', { channelId: 'c-lobby', participants: [] }],
  ]);
});

const listed = async () => (await api.get('/__test/voice')).data.participants;

test('leaving the server, a kick or a ban takes the user out of its voice channels', async () => {
  const owner = await mira();
  for (const remove of [
    (member) => api.post('/api/v1/servers/s-hq/leave', undefined, { token: member.token }),
    (member) => api.post(`/api/v1/servers/s-hq/kick/${member.id}`, undefined, { token: owner }),
    (member) => api.post(`/api/v1/servers/s-hq/ban/${member.id}`, undefined, { token: owner }),
  ]) {
    const member = await fresh({ member: true });
    assert.equal((await joinVoice('c-lobby', member.token)).status, 200);
    const seen = await listen(owner);
    assert.equal((await remove(member)).status, 200);
    assert.deepEqual(await listed(), {});
    await until(() => seen.length >= 2);
    assert.deepEqual(seen, [
      ['voice:user_left', { channelId: 'c-lobby', userId: member.id }],
      ['voice:participants_updated', { channelId: 'c-lobby', participants: [] }],
    ]);
    // The media room's own word that the user is there again (an older token) lists nobody.
    const room = { sid: 'RM_1', name: 'c-lobby' };
    assert.equal(await webhook({ event: 'participant_joined', room, participant: { sid: 'PA_9', identity: member.id } }), 200);
    assert.deepEqual(await listed(), {});
  }
});

test('a rejoin stays listed whichever comes first, the old connection’s end or the new one', async () => {
  const demoToken = await demo();
  const room = { sid: 'RM_1', name: 'c-lobby' };
  const participant = (sid) => ({ sid, identity: 'u-demo' });
  for (const [index, order] of [
    ['participant_joined', 'participant_left'],
    ['participant_left', 'participant_joined'],
  ].entries()) {
    await joinVoice('c-lobby', demoToken);
    await webhook({ event: 'participant_joined', room, participant: participant(`PA_old${index}`) });
    // The app ended without leaving, came back and joined again.
    await joinVoice('c-lobby', demoToken);
    const sids = { participant_joined: `PA_new${index}`, participant_left: `PA_old${index}` };
    for (const event of order) assert.equal(await webhook({ event, room, participant: participant(sids[event]) }), 200);
    assert.deepEqual(await listed(), { 'c-lobby': ['u-demo'] }, order.join(' then '));
    await api.del('/api/v1/voice/channels/c-lobby/leave', { token: demoToken });
  }
});

test('a user whose realtime connections all ended is out of voice shortly after', async () => {
  const miraToken = await mira();
  const demoToken = await demo();
  await api.post('/__test/voice', { offlineGraceMs: 20 });
  const socket = client(demoToken);
  await once(socket, 'connect');
  await joinVoice('c-lobby', demoToken);
  await joinVoice('c-lobby', miraToken);
  const seen = await listen(miraToken);
  socket.close();
  await until(async () => (await listed())['c-lobby']?.length === 1);
  assert.deepEqual(await listed(), { 'c-lobby': ['u-mira'] });
  await until(() => seen.length >= 2);
  assert.deepEqual(seen, [
    ['voice:user_left', { channelId: 'c-lobby', userId: 'u-demo' }],
    ['voice:participants_updated', { channelId: 'c-lobby', participants: ['u-mira'] }],
  ]);
});
