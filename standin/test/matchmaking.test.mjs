import assert from 'node:assert/strict';
import { once } from 'node:events';
import { test } from 'node:test';
import { startRealtimeStandin, until } from './client.mjs';

const { api, client } = await startRealtimeStandin();

const DEMO = { email: 'demo@brivan.test', password: 'Demo1234!', id: 'u-demo' };
const MIRA = { email: 'mira@brivan.test', password: 'Mira1234!', id: 'u-mira' };
const DOUBLE_UP = { game: 'tft', gameMode: 'double_up', region: 'TR', rankTier: 0 };

const tokenOf = async (who) => (await api.login(who.email, who.password)).accessToken;

const fresh = () => api.fresh('mm');

/** A connection that records every event it receives. */
async function listening(token) {
  const socket = client(token);
  const got = [];
  socket.onAny((event, payload) => got.push([event, payload]));
  await once(socket, 'connect');
  return { socket, got, of: (event) => got.filter(([e]) => e === event).map(([, p]) => p) };
}

const status = async (token) => (await api.get('/api/v1/matchmaking/queue/status', { token })).data;

test('two players fill a Double Up team: found, confirmed one by one, all ready, then free', async () => {
  const [demo, mira] = [await tokenOf(DEMO), await tokenOf(MIRA)];
  const [demoLive, miraLive] = [await listening(demo), await listening(mira)];

  const joined = await api.post('/api/v1/matchmaking/queue', DOUBLE_UP, { token: demo });
  assert.equal(joined.status, 201);
  assert.equal(joined.data.userId, 'u-demo');
  assert.equal(joined.data.game, 'tft');
  await until(() => demoLive.of('matchmaking:queue_update').length === 1);
  assert.deepEqual(demoLive.of('matchmaking:queue_update')[0], { game: 'tft', count: 1 });
  const queued = await status(demo);
  assert.equal(queued.status, 'queuing');
  assert.equal(queued.queueCount, 1);
  assert.equal(queued.match, null);

  assert.equal((await api.post('/api/v1/matchmaking/queue', DOUBLE_UP, { token: demo })).status, 409);
  await api.post('/api/v1/matchmaking/queue', DOUBLE_UP, { token: mira });
  await until(() => demoLive.of('matchmaking:match_found').length && miraLive.of('matchmaking:match_found').length);
  const [found] = demoLive.of('matchmaking:match_found');
  assert.deepEqual(miraLive.of('matchmaking:match_found'), [found]);
  assert.deepEqual(found.playerIds, ['u-demo', 'u-mira']);
  assert.deepEqual(
    found.players.map((p) => [p.userId, p.username, p.ready]),
    [
      ['u-demo', 'demo', false],
      ['u-mira', 'mira', false],
    ],
  );
  // The conversation is made when the match starts, not before.
  assert.equal(found.dmChannelId, null);
  const matched = await status(mira);
  assert.equal(matched.status, 'matched');
  assert.deepEqual(matched.match, found);

  // Only a player of the match confirms it.
  const outsider = await fresh();
  assert.equal((await api.post(`/api/v1/matchmaking/ready/${found.matchId}`, undefined, { token: outsider.token })).status, 404);
  const first = await api.post(`/api/v1/matchmaking/ready/${found.matchId}`, undefined, { token: demo });
  assert.deepEqual(first.data, { allReady: false });
  await until(() => miraLive.of('matchmaking:ready_update').length === 1);
  assert.deepEqual(miraLive.of('matchmaking:ready_update')[0], { matchId: found.matchId, userId: 'u-demo' });
  assert.equal((await status(demo)).status, 'ready');

  const second = await api.post(`/api/v1/matchmaking/ready/${found.matchId}`, undefined, { token: mira });
  assert.equal(second.data.allReady, true);
  assert.match(second.data.dmChannelId, /^dm-/);
  await until(() => demoLive.of('matchmaking:room_ready').length === 1);
  const order = demoLive.got.map(([event]) => event).filter((e) => e.startsWith('matchmaking:') && e !== 'matchmaking:queue_update');
  assert.deepEqual(order, [
    'matchmaking:match_found',
    'matchmaking:ready_update',
    'matchmaking:ready_update',
    'matchmaking:all_ready',
    'matchmaking:room_ready',
  ]);
  const [room] = demoLive.of('matchmaking:room_ready');
  assert.deepEqual(room.playerIds, ['u-demo', 'u-mira']);
  assert.equal(room.dmChannelId, second.data.dmChannelId);
  assert.equal(demoLive.of('matchmaking:all_ready')[0].dmChannelId, room.dmChannelId);
  assert.equal(demoLive.of('dm:channel_created').at(-1).dmChannelId, room.dmChannelId);
  assert.ok(room.roomId);
  // The match is done: both may queue again.
  assert.equal((await status(demo)).status, 'idle');
  assert.equal((await api.post('/api/v1/matchmaking/queue', DOUBLE_UP, { token: demo })).status, 201);
});

test('the queue update reaches only those queued for that game', async () => {
  const [demo, mira] = [await tokenOf(DEMO), await tokenOf(MIRA)];
  const [demoLive, miraLive] = [await listening(demo), await listening(mira)];
  await api.post('/api/v1/matchmaking/queue', { game: 'lol', gameMode: 'flex', region: 'TR', rankTier: 7 }, { token: demo });
  await api.post('/api/v1/matchmaking/queue', { game: 'valorant', region: 'TR', rankTier: 0 }, { token: mira });
  await until(() => miraLive.of('matchmaking:queue_update').length === 1);
  const other = await fresh();
  await api.post('/api/v1/matchmaking/queue', { game: 'lol', gameMode: 'normal', region: 'EUW', rankTier: 0 }, { token: other.token });
  await until(() => demoLive.of('matchmaking:queue_update').length === 2);
  assert.deepEqual(demoLive.of('matchmaking:queue_update').at(-1), { game: 'lol', count: 2 });
  assert.deepEqual(miraLive.of('matchmaking:queue_update'), [{ game: 'valorant', count: 1 }]);

  await api.del('/api/v1/matchmaking/queue', { token: demo });
  assert.equal((await status(demo)).status, 'idle');
  assert.equal((await status(other.token)).queueCount, 1);
});

test('bad queue forms are refused with the field named', async () => {
  const demo = await tokenOf(DEMO);
  const cases = [
    [{ region: 'TR' }, /game/],
    [{ game: 'chess', region: 'TR' }, /game/],
    [{ game: 'lol' }, /region/],
    [{ game: 'lol', region: 'TR', rankTier: -1 }, /rankTier/],
    [{ game: 'lol', region: 'TR', partyId: 'party-none' }, /Party not found/],
  ];
  for (const [body, message] of cases) {
    const answer = await api.post('/api/v1/matchmaking/queue', body, { token: demo });
    assert.ok(answer.status === 400 || answer.status === 404, JSON.stringify(body));
    assert.match(answer.data.message, message);
  }
  assert.equal((await api.post('/api/v1/matchmaking/queue', DOUBLE_UP)).status, 401);
});

test('stand-in players fill a queue and confirm after their delay; a player who left stays out', async () => {
  const demo = await tokenOf(DEMO);
  const live = await listening(demo);
  await api.post('/api/v1/matchmaking/queue', { game: 'apex', region: 'EU', rankTier: 0 }, { token: demo });
  const { data: filled } = await api.post('/__test/matchmaking/fill', { game: 'apex', region: 'EU', count: 2, readyAfterMs: 20 });
  assert.equal(filled.userIds.length, 2);
  await until(() => live.of('matchmaking:ready_update').length === 2);
  const [found] = live.of('matchmaking:match_found');
  assert.deepEqual(found.playerIds, ['u-demo', ...filled.userIds]);
  assert.deepEqual(new Set(live.of('matchmaking:ready_update').map((u) => u.userId)), new Set(filled.userIds));
  assert.equal(live.of('matchmaking:all_ready').length, 0);

  // Leaving the match frees the user and ends it: it can no longer be confirmed or rated, and
  // the stand-in players are back in the queue, where they form a match of their own.
  assert.deepEqual((await api.del('/api/v1/matchmaking/queue', { token: demo })).data, { left: 'match' });
  assert.equal((await status(demo)).status, 'idle');
  assert.equal((await api.post(`/api/v1/matchmaking/ready/${found.matchId}`, undefined, { token: demo })).status, 409);
  const rating = { matchId: found.matchId, targetId: filled.userIds[0], communication: 5, teamplay: 4, skill: 3, sportsmanship: 5 };
  assert.equal((await api.post('/api/v1/matchmaking/rate', rating, { token: demo })).status, 409);
  const again = await api.post('/__test/matchmaking/form', { game: 'apex', region: 'EU' });
  assert.deepEqual(again.data.playerIds, filled.userIds);

  // A match formed now from a queue that is not full.
  const mira = await tokenOf(MIRA);
  await api.post('/api/v1/matchmaking/queue', { game: 'lol', region: 'TR', rankTier: 0 }, { token: mira });
  await api.post('/__test/matchmaking/fill', { game: 'lol', region: 'TR', count: 1, readyAfterMs: null });
  const formed = await api.post('/__test/matchmaking/form', { game: 'lol', region: 'TR' });
  assert.equal(formed.data.playerIds.length, 2);
  assert.equal((await status(mira)).status, 'matched');
  assert.equal((await api.post('/__test/matchmaking/form', { game: 'lol', region: 'TR' })).status, 409);
});

test('ratings: players of the match only, never oneself, scores 1 to 5, a repeat replaces', async () => {
  const [demo, mira] = [await tokenOf(DEMO), await tokenOf(MIRA)];
  await api.post('/api/v1/matchmaking/queue', DOUBLE_UP, { token: demo });
  await api.post('/api/v1/matchmaking/queue', DOUBLE_UP, { token: mira });
  const matchId = await until(async () => (await status(demo)).match?.matchId);
  const scores = { communication: 5, teamplay: 5, skill: 4, sportsmanship: 2 };
  const outsider = await fresh();
  const cases = [
    [demo, { matchId, targetId: 'u-demo', ...scores }, 400],
    [outsider.token, { matchId, targetId: 'u-mira', ...scores }, 403],
    [demo, { matchId, targetId: outsider.id, ...scores }, 400],
    [demo, { matchId: 'match-none', targetId: 'u-mira', ...scores }, 403],
    [demo, { matchId, targetId: 'u-mira', ...scores, skill: 6 }, 400],
    [demo, { matchId, targetId: 'u-mira', ...scores, skill: 0 }, 400],
    [demo, { matchId, targetId: 'u-mira', communication: 3 }, 400],
  ];
  for (const [token, body, expected] of cases) {
    assert.equal((await api.post('/api/v1/matchmaking/rate', body, { token })).status, expected, JSON.stringify(body));
  }
  await api.post('/api/v1/matchmaking/rate', { matchId, targetId: 'u-mira', ...scores }, { token: demo });
  await api.post('/api/v1/matchmaking/rate', { matchId, targetId: 'u-mira', ...scores, sportsmanship: 5 }, { token: demo });
  const { data: stored } = await api.get(`/__test/matchmaking/ratings?matchId=${matchId}`);
  assert.equal(stored.length, 1);
  assert.equal(stored[0].sportsmanship, 5);
  assert.equal(stored[0].raterId, 'u-demo');

  const { data: score } = await api.get('/api/v1/matchmaking/score/u-mira', { token: outsider.token });
  assert.equal(score.ratingCount, 1);
  assert.equal(score.behaviorScore, Math.round((19 / 4 / 5) * 100));
  assert.equal((await api.get('/api/v1/matchmaking/score/u-demo', { token: demo })).data.behaviorScore, 100);
  const me = await api.get('/api/v1/auth/me', { token: mira });
  assert.equal(me.data.behaviorScore, 95);
});

test('parties: create, invite a friend who joins, the leader queues them together, kick, leave and disband', async () => {
  const [demo, mira] = [await tokenOf(DEMO), await tokenOf(MIRA)];
  const stranger = await fresh();
  await api.post('/__test/friends', { a: DEMO.email, b: MIRA.email });

  const { data: party } = await api.post('/api/v1/matchmaking/party', undefined, { token: demo });
  assert.deepEqual(party.members, ['u-demo']);
  // Asking again answers the party the user is in.
  assert.equal((await api.post('/api/v1/matchmaking/party', undefined, { token: demo })).data.partyId, party.partyId);
  const path = `/api/v1/matchmaking/party/${party.partyId}`;
  assert.equal((await api.get(path, { token: mira })).status, 404);
  assert.equal((await api.post(`${path}/invite`, { targetUserId: stranger.id }, { token: demo })).status, 403);
  assert.equal((await api.post(`${path}/join`, undefined, { token: mira })).status, 404);
  assert.equal((await api.post(`${path}/invite`, { targetUserId: 'u-mira' }, { token: demo })).status, 200);
  assert.deepEqual((await api.get(path, { token: mira })).data.members, ['u-demo']);
  assert.deepEqual((await api.post(`${path}/join`, undefined, { token: mira })).data.members, ['u-demo', 'u-mira']);

  // Only the leader queues the party, and both are then queued.
  assert.equal((await api.post('/api/v1/matchmaking/queue', { ...DOUBLE_UP, partyId: party.partyId }, { token: mira })).status, 403);
  await api.post('/api/v1/matchmaking/queue', { game: 'lol', region: 'TR', rankTier: 0, partyId: party.partyId }, { token: demo });
  assert.equal((await status(mira)).status, 'queuing');
  assert.equal((await status(mira)).queueCount, 2);

  // Only the leader removes a member; a changed party leaves the queue.
  assert.equal((await api.del(`${path}/kick/u-demo`, { token: mira })).status, 403);
  assert.deepEqual((await api.del(`${path}/kick/u-mira`, { token: demo })).data.members, ['u-demo']);
  assert.equal((await status(demo)).status, 'idle');
  assert.equal((await api.get(path, { token: mira })).status, 404);

  await api.post(`${path}/invite`, { targetUserId: 'u-mira' }, { token: demo });
  await api.post(`${path}/join`, undefined, { token: mira });
  assert.deepEqual((await api.del(`${path}/leave`, { token: mira })).data, { disbanded: false, members: ['u-demo'] });
  assert.deepEqual((await api.del(`${path}/leave`, { token: demo })).data, { disbanded: true, members: [] });
  assert.equal((await api.get(path, { token: demo })).status, 404);
});

test('party events: the invite reaches the friend, each change the members and who went, a party queue the others', async () => {
  const [demo, mira] = [await tokenOf(DEMO), await tokenOf(MIRA)];
  const third = await fresh();
  await api.post('/__test/friends', { a: DEMO.email, b: MIRA.email });
  await api.post('/__test/friends', { a: DEMO.email, b: third.email });
  const [demoLive, miraLive, thirdLive] = [await listening(demo), await listening(mira), await listening(third.token)];
  const { data: party } = await api.post('/api/v1/matchmaking/party', undefined, { token: demo });
  const path = `/api/v1/matchmaking/party/${party.partyId}`;

  await api.post(`${path}/invite`, { targetUserId: 'u-mira' }, { token: demo });
  await until(() => miraLive.of('matchmaking:party_invite').length === 1);
  const [invite] = miraLive.of('matchmaking:party_invite');
  assert.deepEqual(
    [invite.partyId, invite.leaderId, invite.members, invite.invitedBy.id, invite.invitedBy.username],
    [party.partyId, 'u-demo', ['u-demo'], 'u-demo', 'demo'],
  );
  assert.equal(demoLive.of('matchmaking:party_invite').length, 0);

  await api.post(`${path}/join`, undefined, { token: mira });
  await api.post(`${path}/invite`, { targetUserId: third.id }, { token: demo });
  await api.post(`${path}/join`, undefined, { token: third.token });
  await api.post('/api/v1/matchmaking/queue', { game: 'lol', region: 'TR', rankTier: 0, partyId: party.partyId }, { token: demo });
  await until(() => thirdLive.of('matchmaking:party_queued').length === 1);
  for (const live of [miraLive, thirdLive]) {
    const [queued] = live.of('matchmaking:party_queued');
    assert.deepEqual([queued.partyId, queued.entry.userId, queued.entry.game, queued.entry.memberIds], [party.partyId, 'u-demo', 'lol', ['u-demo', 'u-mira', third.id]]);
  }
  assert.equal(demoLive.of('matchmaking:party_queued').length, 0);

  await api.del(`${path}/kick/${third.id}`, { token: demo });
  await api.del(`${path}/leave`, { token: demo });
  const changes = (live) => live.of('matchmaking:party_updated').map((p) => [p.members, p.disbanded, p.kicked]);
  const joined = [[['u-demo', 'u-mira'], false, false]];
  const thirdIn = [[['u-demo', 'u-mira', third.id], false, false]];
  const kicked = [[['u-demo', 'u-mira'], false, true]];
  const ended = [[[], true, false]];
  await until(() => miraLive.of('matchmaking:party_updated').length === 4);
  assert.deepEqual(changes(demoLive), [...joined, ...thirdIn, ...kicked, ...ended]);
  assert.deepEqual(changes(miraLive), [...joined, ...thirdIn, ...kicked, ...ended]);
  // The kicked member hears of their own removal and nothing after it.
  assert.deepEqual(changes(thirdLive), [...thirdIn, ...kicked]);
});

test('a player who leaves a found match ends it: the others are told, back in the queue in their place or, for the party, at the form; nothing to confirm, rate or read is left', async () => {
  const [demo, mira] = [await tokenOf(DEMO), await tokenOf(MIRA)];
  const solo = await fresh();
  await api.post('/__test/friends', { a: DEMO.email, b: MIRA.email });
  const [demoLive, miraLive, soloLive] = [await listening(demo), await listening(mira), await listening(solo.token)];
  const { data: party } = await api.post('/api/v1/matchmaking/party', undefined, { token: demo });
  await api.post(`/api/v1/matchmaking/party/${party.partyId}/invite`, { targetUserId: 'u-mira' }, { token: demo });
  await api.post(`/api/v1/matchmaking/party/${party.partyId}/join`, undefined, { token: mira });
  const dmsOf = async (token) => (await api.get('/api/v1/dm', { token })).data.map((c) => c.id);
  const soloDms = await dmsOf(solo.token);

  const apex = { game: 'apex', region: 'NA', rankTier: 0 };
  await api.post('/api/v1/matchmaking/queue', { ...apex, partyId: party.partyId }, { token: demo });
  await api.post('/api/v1/matchmaking/queue', apex, { token: solo.token });
  await until(() => soloLive.of('matchmaking:match_found').length === 1);
  const [found] = soloLive.of('matchmaking:match_found');
  assert.deepEqual(found.playerIds, ['u-demo', 'u-mira', solo.id]);
  await api.post(`/api/v1/matchmaking/ready/${found.matchId}`, undefined, { token: solo.token });

  assert.deepEqual((await api.del('/api/v1/matchmaking/queue', { token: mira })).data, { left: 'match' });
  await until(() => demoLive.of('matchmaking:match_cancelled').length && soloLive.of('matchmaking:match_cancelled').length);
  const [toDemo] = demoLive.of('matchmaking:match_cancelled');
  const [toSolo] = soloLive.of('matchmaking:match_cancelled');
  assert.deepEqual([toDemo.matchId, toDemo.leftBy.id, toDemo.leftBy.username, toDemo.status, toDemo.entry], [found.matchId, 'u-mira', 'mira', 'idle', null]);
  assert.deepEqual([toSolo.matchId, toSolo.leftBy.id, toSolo.status, toSolo.entry.userId, toSolo.entry.game], [found.matchId, 'u-mira', 'queuing', solo.id, 'apex']);
  assert.equal(miraLive.of('matchmaking:match_cancelled').length, 0);
  assert.deepEqual([(await status(demo)).status, (await status(mira)).status, (await status(solo.token)).status], ['idle', 'idle', 'queuing']);

  // Neither confirming nor rating reaches a match that never started; it left no conversation.
  const ready = await api.post(`/api/v1/matchmaking/ready/${found.matchId}`, undefined, { token: solo.token });
  assert.deepEqual([ready.status, ready.data.message], [409, 'mira left this match; it never started']);
  const rating = { matchId: found.matchId, targetId: 'u-demo', communication: 5, teamplay: 5, skill: 5, sportsmanship: 5 };
  assert.equal((await api.post('/api/v1/matchmaking/rate', rating, { token: solo.token })).status, 409);
  assert.deepEqual(await dmsOf(solo.token), soloDms);
  const { data: kept } = await api.get(`/__test/matchmaking/match?email=${encodeURIComponent(solo.email)}`);
  assert.deepEqual([kept.cancelledBy, kept.dmChannelId, kept.allReady], ['u-mira', null, false]);

  // The one sent back keeps their place: the next match puts them first.
  const { data: filled } = await api.post('/__test/matchmaking/fill', { game: 'apex', region: 'NA', count: 2, readyAfterMs: null });
  await until(() => soloLive.of('matchmaking:match_found').length === 2);
  assert.deepEqual(soloLive.of('matchmaking:match_found')[1].playerIds, [solo.id, ...filled.userIds]);
  await api.del(`/api/v1/matchmaking/party/${party.partyId}/leave`, { token: demo });
});

test("a member's cancel or leaving takes the party out of the queue, and the others hear who and why", async () => {
  const [demo, mira] = [await tokenOf(DEMO), await tokenOf(MIRA)];
  await api.post('/__test/friends', { a: DEMO.email, b: MIRA.email });
  const [demoLive, miraLive] = [await listening(demo), await listening(mira)];
  const { data: party } = await api.post('/api/v1/matchmaking/party', undefined, { token: demo });
  const path = `/api/v1/matchmaking/party/${party.partyId}`;
  await api.post(`${path}/invite`, { targetUserId: 'u-mira' }, { token: demo });
  await api.post(`${path}/join`, undefined, { token: mira });
  const queue = () => api.post('/api/v1/matchmaking/queue', { game: 'lol', region: 'EUW', rankTier: 0, partyId: party.partyId }, { token: demo });
  const heard = (live) => live.of('matchmaking:queue_cancelled').map((p) => [p.partyId, p.by.id, p.by.username, p.reason]);

  await queue();
  await api.del('/api/v1/matchmaking/queue', { token: mira });
  await until(() => heard(demoLive).length === 1);
  assert.deepEqual(heard(demoLive), [[party.partyId, 'u-mira', 'mira', 'cancelled']]);
  assert.equal((await status(demo)).status, 'idle');

  await queue();
  await api.del('/api/v1/matchmaking/queue', { token: demo });
  await until(() => heard(miraLive).length === 1);
  assert.deepEqual(heard(miraLive), [[party.partyId, 'u-demo', 'demo', 'cancelled']]);

  await queue();
  assert.deepEqual((await api.del(`${path}/leave`, { token: mira })).data, { disbanded: false, members: ['u-demo'] });
  await until(() => heard(demoLive).length === 2);
  assert.deepEqual(heard(demoLive)[1], [party.partyId, 'u-mira', 'mira', 'left_party']);
  assert.equal((await status(demo)).status, 'idle');
  assert.equal(heard(miraLive).length, 1);
  await api.del(`${path}/leave`, { token: demo });
});
