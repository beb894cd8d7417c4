import assert from 'node:assert/strict';
import { once } from 'node:events';
import { test } from 'node:test';
import { mayJoinRoom, setRoomCheck } from '../lib/realtime.mjs';
import { createState } from '../lib/state.mjs';
import { startRealtimeStandin } from './client.mjs';

const { api, client, connected } = await startRealtimeStandin();

const until = async (check) => {
  for (let i = 0; i < 200; i++) {
    const value = await check();
    if (value) return value;
    await new Promise((resolve) => setImmediate(resolve));
  }
  throw new Error('condition never held');
};

test('handshake tokens are checked like Bearer tokens', async () => {
  const tokens = await api.login('demo@brivan.test', 'Demo1234!');
  for (const token of [undefined, '', 'not-a-token']) {
    const socket = client(token);
    const [error] = await once(socket, 'connect_error');
    assert.match(error.message, /Unauthorized/);
  }
  await connected(tokens.accessToken);

  await api.post('/__test/expire-access', { email: 'demo@brivan.test' });
  const [error] = await once(client(tokens.accessToken), 'connect_error');
  assert.match(error.message, /Unauthorized/);

  const { data: handshakes } = await api.get('/__test/realtime/handshakes');
  assert.deepEqual(
    handshakes.map((h) => h.accepted),
    [false, false, false, true, false],
  );
});

test('a push reaches the named user, room or everyone; emitted events are listed', async () => {
  const demo = await connected((await api.login('demo@brivan.test', 'Demo1234!')).accessToken);
  const mira = await connected((await api.login('mira@brivan.test', 'Mira1234!')).accessToken);
  demo.emit('channel:join', { channelId: 'c-general' });
  await until(
    async () => (await api.get('/__test/realtime/emitted?event=channel:join')).data.length === 1,
  );

  const got = { demo: [], mira: [] };
  demo.onAny((event, payload) => got.demo.push([event, payload]));
  mira.onAny((event, payload) => got.mira.push([event, payload]));
  const push = async (to, event) =>
    (await api.post('/__test/realtime/push', { event, payload: { n: event }, to })).data.delivered;

  assert.equal(await push({ email: 'mira@brivan.test' }, 'to:mira'), 1);
  assert.equal(await push({ room: 'channel:c-general' }, 'to:room'), 1);
  assert.equal(await push(undefined, 'to:all'), 2);
  await until(() => got.demo.length === 2 && got.mira.length === 2);
  assert.deepEqual(
    got.demo.map(([event]) => event),
    ['to:room', 'to:all'],
  );
  assert.deepEqual(got.mira[0], ['to:mira', { n: 'to:mira' }]);

  mira.emit('typing:start', { channelId: 'c-general' });
  mira.emit('presence:heartbeat');
  const { data: emitted } = await until(async () => {
    const res = await api.get('/__test/realtime/emitted?email=mira@brivan.test');
    return res.data.length === 2 && res;
  });
  assert.deepEqual(
    emitted.map((e) => [e.event, e.payload]),
    [
      ['typing:start', { channelId: 'c-general' }],
      ['presence:heartbeat', null],
    ],
  );
});

test('rooms, typing and presence behave as the service does', async () => {
  const demo = await connected((await api.login('demo@brivan.test', 'Demo1234!')).accessToken);
  const mira = await connected((await api.login('mira@brivan.test', 'Mira1234!')).accessToken);
  const { data: dm } = await api.post('/__test/dms', { members: ['demo@brivan.test', 'mira@brivan.test'] });
  for (const socket of [demo, mira]) socket.emit('channel:join', { channelId: 'c-offtopic' });
  demo.emit('dm:join', { dmChannelId: dm.id });
  const { data: sockets } = await until(async () => {
    const res = await api.get('/__test/realtime/sockets?email=demo@brivan.test');
    return res.data[0]?.rooms.length === 3 && res;
  });
  assert.deepEqual(sockets[0].rooms, ['channel:c-offtopic', `dm:${dm.id}`, 'user:u-demo']);

  const typing = once(demo, 'typing:start');
  const status = once(demo, 'user:status');
  mira.emit('typing:start', { channelId: 'c-offtopic' });
  mira.emit('presence:update', { status: 'DO_NOT_DISTURB' });
  assert.deepEqual((await typing)[0], { channelId: 'c-offtopic', username: 'mira' });
  assert.deepEqual((await status)[0], { userId: 'u-mira', status: 'DO_NOT_DISTURB' });

  const activity = once(demo, 'user:activity');
  mira.emit('presence:activity', { activity: 'Valorant', details: 'Playing Valorant' });
  assert.deepEqual((await activity)[0], {
    userId: 'u-mira',
    activity: 'Valorant',
    details: 'Playing Valorant',
  });

  demo.emit('channel:leave', { channelId: 'c-offtopic' });
  await until(async () => {
    const res = await api.get('/__test/realtime/sockets?email=demo@brivan.test');
    return !res.data[0].rooms.includes('channel:c-offtopic');
  });
});

test('a room is joined only by its members; typing only from inside the room', async () => {
  await api.register({ email: 'kit@brivan.test', username: 'kit' });
  const { data: created } = await api.post('/__test/dms', { members: ['kit@brivan.test', 'mira@brivan.test'] });
  const { data: theirs } = await api.post('/__test/dms', { members: ['demo@brivan.test', 'mira@brivan.test'] });
  const kitTokens = await api.login('kit@brivan.test', 'Secret123');
  const kit = await connected(kitTokens.accessToken);
  const mira = await connected((await api.login('mira@brivan.test', 'Mira1234!')).accessToken);

  // Not in the demo users' DM; no such DM; a channel of a server it is not in; its own DM.
  for (const [event, payload] of [
    ['dm:join', { dmChannelId: theirs.id }],
    ['dm:join', { dmChannelId: 'dm-nobody' }],
    ['channel:join', { channelId: 'c-offtopic' }],
    ['dm:join', { dmChannelId: created.id }],
  ]) {
    kit.emit(event, payload);
  }
  const roomsOf = async (email) => (await api.get(`/__test/realtime/sockets?email=${email}`)).data[0].rooms;
  await until(async () => (await roomsOf('kit@brivan.test')).length === 2);
  await new Promise((resolve) => setTimeout(resolve, 50));
  const { data: me } = await api.get('/__test/realtime/sockets?email=kit@brivan.test');
  assert.deepEqual(me[0].rooms, [`dm:${created.id}`, `user:${me[0].userId}`]);

  // Outside "c-offtopic" kit's typing reaches nobody; once a member of its server, it does.
  mira.emit('channel:join', { channelId: 'c-offtopic' });
  await until(async () => (await roomsOf('mira@brivan.test')).includes('channel:c-offtopic'));
  const heard = [];
  mira.on('typing:start', (payload) => heard.push(payload));
  kit.emit('typing:start', { channelId: 'c-offtopic' });
  assert.equal((await api.post('/api/v1/invites/SQUADHQ1/join', {}, { token: kitTokens.accessToken })).status, 200);
  kit.emit('channel:join', { channelId: 'c-offtopic' });
  await until(async () => (await roomsOf('kit@brivan.test')).includes('channel:c-offtopic'));
  kit.emit('typing:start', { channelId: 'c-offtopic' });
  await until(() => heard.length === 1);
  assert.deepEqual(heard, [{ channelId: 'c-offtopic', username: 'kit' }]);
});

test('a kind of room without a check is refused', () => {
  const fresh = createState();
  assert.equal(mayJoinRoom(fresh, 'channel', 'u-demo', 'c1'), false);
  assert.equal(mayJoinRoom(fresh, 'board', 'u-demo', 'b1'), false);
  setRoomCheck(fresh, 'channel', (userId) => userId === 'u-demo');
  assert.equal(mayJoinRoom(fresh, 'channel', 'u-demo', 'c1'), true);
  assert.equal(mayJoinRoom(fresh, 'channel', 'u-mira', 'c1'), false);
});

test("an activity ends with the user's last connection", async () => {
  await api.post('/__test/friends', { a: 'demo@brivan.test', b: 'mira@brivan.test' });
  const demo = await connected((await api.login('demo@brivan.test', 'Demo1234!')).accessToken);
  const miraToken = (await api.login('mira@brivan.test', 'Mira1234!')).accessToken;
  const first = await connected(miraToken);
  const second = await connected(miraToken);
  const seen = [];
  demo.on('user:activity', (payload) => seen.push(payload));
  first.emit('presence:activity', { activity: 'Valorant', details: 'Playing Valorant' });
  await until(() => seen.length === 1);

  // One of two connections ends: the activity stays.
  first.close();
  await until(async () => (await api.get('/__test/realtime/sockets?email=mira@brivan.test')).data.length === 1);
  second.close();
  await until(() => seen.length === 2);
  assert.deepEqual(seen[1], { userId: 'u-mira', activity: null, details: null });

  // A user without an activity leaves without a message.
  const third = await connected(miraToken);
  third.close();
  await until(async () => (await api.get('/__test/realtime/sockets?email=mira@brivan.test')).data.length === 0);
  await new Promise((resolve) => setTimeout(resolve, 50));
  assert.equal(seen.length, 2);
});

test('a dropped endpoint refuses connections until it is up again; clients then reconnect', async () => {
  const token = (await api.login('demo@brivan.test', 'Demo1234!')).accessToken;
  const socket = await connected(token, {
    reconnection: true,
    reconnectionDelay: 10,
    reconnectionDelayMax: 20,
  });
  const lost = once(socket, 'disconnect');
  await api.post('/__test/realtime/drop', { down: true });
  await lost;
  await new Promise((resolve) => socket.io.once('reconnect_error', resolve));
  assert.equal(socket.connected, false);

  const back = once(socket, 'connect');
  await api.post('/__test/realtime/up', {});
  await back;
  const { data } = await api.get('/__test/realtime/sockets?email=demo@brivan.test');
  assert.equal(data.length, 1);
});

test("a revoked session's connections close at once; other sessions keep theirs", async () => {
  const kept = await api.login('demo@brivan.test', 'Demo1234!');
  const revoked = await api.login('demo@brivan.test', 'Demo1234!');
  const stays = await connected(kept.accessToken);
  const goes = await connected(revoked.accessToken);
  const goesToo = await connected(revoked.accessToken);
  const { data: sessions } = await api.get('/api/v1/auth/sessions', { token: kept.accessToken });
  const target = sessions.find((session) => !session.current);

  const closed = [once(goes, 'disconnect'), once(goesToo, 'disconnect')];
  const res = await api.del(`/api/v1/auth/sessions/${target.id}`, { token: kept.accessToken });
  assert.equal(res.status, 200);
  const reasons = (await Promise.all(closed)).map(([reason]) => reason);
  assert.deepEqual(reasons, ['io server disconnect', 'io server disconnect']);
  assert.equal(stays.connected, true);

  // Revoking every other session closes theirs too; the asker's stays.
  const other = await api.login('demo@brivan.test', 'Demo1234!');
  const otherSocket = await connected(other.accessToken);
  const otherClosed = once(otherSocket, 'disconnect');
  await api.del('/api/v1/auth/sessions', { token: kept.accessToken });
  await otherClosed;
  const { data: left } = await api.get('/__test/realtime/sockets?email=demo@brivan.test');
  assert.deepEqual(
    left.map((socket) => socket.id),
    [stays.id],
  );
});
