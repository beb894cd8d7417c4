import assert from 'node:assert/strict';
import { test } from 'node:test';
import { TokenVerifier } from 'livekit-server-sdk';
import { startMediaStandin, until } from './client.mjs';

const KEY = 'APItestmerge01';
const SECRET = 'another-secret-for-these-tests-only-98765';
const { api, listen: listenTo } = await startMediaStandin({ name: 'merge', key: KEY, secret: SECRET });
const listen = (token) => listenTo(token, 'voice:merge:');

const signIn = async (email, password) => (await api.login(email, password)).accessToken;
const mira = () => signIn('mira@brivan.test', 'Mira1234!'); // owns Squad HQ and Brivan Lounge
const demo = () => signIn('demo@brivan.test', 'Demo1234!'); // a Squad HQ member without voice_merge

async function squadMember() {
  const { token, id } = await api.fresh('merge');
  assert.equal((await api.post('/api/v1/invites/SQUADHQ1/join', undefined, { token })).status, 200);
  return { token, id };
}

const eventOf = (seen, name) => until(() => seen.find(([event]) => event === name)?.[1]);
const joinVoice = (channelId, token) => api.post(`/api/v1/voice/channels/${channelId}/join`, undefined, { token });
const ask = (token, sourceChannelId, targetChannelId) =>
  api.post('/api/v1/voice/merge/request', { sourceChannelId, targetChannelId }, { token });
const vote = (token, mergeId, value) => api.post(`/api/v1/voice/merge/${mergeId}/vote`, { vote: value }, { token });
const roomOf = async (token) => (await new TokenVerifier(KEY, SECRET).verify(token)).video.room;

/** Mira in the Lounge's voice room, Demo in Squad HQ's lobby. */
async function twoRooms() {
  const miraToken = await mira();
  const demoToken = await demo();
  await joinVoice('c-lounge-voice', miraToken);
  await joinVoice('c-lobby', demoToken);
  return { miraToken, demoToken };
}

test('who may ask, and for which channels', async () => {
  const { miraToken, demoToken } = await twoRooms();
  await joinVoice('c-lounge-voice', miraToken);
  for (const [name, token, source, target, status] of [
    ['a target on a server the user is not in', demoToken, 'c-lobby', 'c-lounge-voice', 404],
    ['a member without the right', demoToken, 'c-lobby', 'c-stream', 403],
    ['a channel of the same server', miraToken, 'c-lounge-voice', 'c-lounge-voice', 400],
    ['from a room the user is not in', miraToken, 'c-stream', 'c-lounge-voice', 400],
    ['a text channel', miraToken, 'c-lounge-voice', 'c-general', 400],
    ['an unknown channel', miraToken, 'c-lounge-voice', 'c-nope', 404],
  ]) {
    assert.equal((await ask(token, source, target)).status, status, name);
  }
  assert.equal((await ask(undefined, 'c-lounge-voice', 'c-lobby')).status, 401);
});

test('the target room votes; ceil(n × 0.66) accepts start one merged room; the end hands rooms back', async () => {
  const { miraToken, demoToken } = await twoRooms();
  const kaan = await squadMember();
  await joinVoice('c-lobby', kaan.token);
  const [miraSeen, demoSeen] = [await listen(miraToken), await listen(demoToken)];

  const { status, data } = await ask(miraToken, 'c-lounge-voice', 'c-lobby');
  assert.equal(status, 200);
  assert.equal(data.immediate, false);
  const mergeId = data.merge.id;
  for (const seen of [miraSeen, demoSeen]) {
    const request = await eventOf(seen, 'voice:merge:vote_request');
    assert.deepEqual(
      [request.mergeId, request.initiator.id, request.targetChannel.id, request.targetParticipantCount],
      [mergeId, 'u-mira', 'c-lobby', 2],
    );
  }
  assert.equal((await ask(miraToken, 'c-lounge-voice', 'c-lobby')).status, 409, 'one merge a room');
  assert.equal((await vote(miraToken, mergeId, 'ACCEPT')).status, 403, 'only the target room votes');
  assert.equal((await vote(demoToken, mergeId, 'MAYBE')).status, 400);

  const first = await vote(demoToken, mergeId, 'ACCEPT');
  assert.deepEqual(first.data, { mergeId, acceptCount: 1, rejectCount: 0, totalNeeded: 2 });
  assert.equal((await vote(demoToken, mergeId, 'ACCEPT')).status, 409, 'one vote each');
  await vote(kaan.token, mergeId, 'ACCEPT');

  const started = await eventOf(demoSeen, 'voice:merge:started');
  assert.deepEqual(started.participants.sort(), ['u-demo', 'u-mira', kaan.id].sort());
  for (const id of started.participants) {
    assert.equal(await roomOf(started.tokenMap[id].token), started.livekitRoom);
    assert.equal(started.tokenMap[id].url, 'ws://127.0.0.1:9');
  }
  const active = await api.get('/api/v1/voice/merge/active', { token: demoToken });
  assert.equal(active.data.livekitRoom, started.livekitRoom);

  assert.equal((await api.post(`/api/v1/voice/merge/${mergeId}/end`, undefined, { token: demoToken })).status, 200);
  const ended = await eventOf(miraSeen, 'voice:merge:ended');
  assert.equal(await roomOf(ended.returnTokenMap['u-mira'].token), 'c-lounge-voice');
  assert.equal(await roomOf(ended.returnTokenMap['u-demo'].token), 'c-lobby');
  assert.equal((await api.get('/api/v1/voice/merge/active', { token: demoToken })).data, null);
});

test('an empty target room merges at once; the candidates are the rooms with someone in them', async () => {
  const miraToken = await mira();
  const demoToken = await demo();
  await joinVoice('c-lobby', demoToken);
  await joinVoice('c-lounge-voice', miraToken);
  const candidates = (await api.get('/api/v1/voice/merge/available', { token: miraToken })).data;
  assert.deepEqual(
    candidates.map((c) => [c.serverId, c.channelId, c.participantCount, c.participants.map((p) => p.id)]),
    [['s-hq', 'c-lobby', 1, ['u-demo']]],
  );
  const { data } = await ask(miraToken, 'c-lounge-voice', 'c-stream');
  assert.equal(data.immediate, true);
});

test('a rejection, an expiry and a withdrawn request each end the vote; none starts later', async () => {
  const { miraToken, demoToken } = await twoRooms();
  const miraSeen = await listen(miraToken);

  const rejected = (await ask(miraToken, 'c-lounge-voice', 'c-lobby')).data.merge.id;
  await vote(demoToken, rejected, 'REJECT');
  assert.equal((await eventOf(miraSeen, 'voice:merge:rejected')).mergeId, rejected);

  await api.post('/__test/voice-merge', { voteMs: 50 });
  const expired = (await ask(miraToken, 'c-lounge-voice', 'c-lobby')).data.merge.id;
  assert.equal((await eventOf(miraSeen, 'voice:merge:expired')).mergeId, expired);
  assert.equal((await vote(demoToken, expired, 'ACCEPT')).status, 404);

  await api.post('/__test/voice-merge', { voteMs: null });
  const withdrawn = (await ask(miraToken, 'c-lounge-voice', 'c-lobby')).data.merge.id;
  assert.equal((await api.post(`/api/v1/voice/merge/${withdrawn}/end`, undefined, { token: demoToken })).status, 403);
  assert.equal((await api.post(`/api/v1/voice/merge/${withdrawn}/end`, undefined, { token: miraToken })).status, 200);
  assert.equal((await vote(demoToken, withdrawn, 'ACCEPT')).status, 404);
  assert.equal(miraSeen.filter(([event]) => event === 'voice:merge:started').length, 0);
});
