import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startRealtimeStandin, until } from './client.mjs';

const { api, connected } = await startRealtimeStandin();

/** A fresh account: its token, id and user name. */
const account = () => api.fresh('pal');

/** A connection of the user that records every event it receives. */
async function listen(token) {
  const socket = await connected(token);
  const got = [];
  socket.onAny((event, payload) => got.push([event, payload]));
  return Object.assign(got, { socket });
}
const heard = (got, event) => got.filter(([e]) => e === event).map(([, p]) => p);

test('a request by user name reaches the addressee, who alone answers it', async () => {
  const [a, b, c] = [await account(), await account(), await account()];
  const bHears = await listen(b.token);
  const aHears = await listen(a.token);

  const refusals = [
    [{ username: 'nobody_here' }, 404],
    [{ username: a.username.toUpperCase() }, 400],
    [{ username: '  ' }, 400],
    [{}, 400],
  ];
  for (const [body, status] of refusals) {
    const { status: got, data } = await api.post('/api/v1/friends/request', body, { token: a.token });
    assert.equal(got, status, JSON.stringify(body));
    assert.equal(typeof data.message, 'string');
  }

  const sent = await api.post('/api/v1/friends/request', { username: b.username }, { token: a.token });
  assert.equal(sent.status, 201);
  assert.equal(sent.data.status, 'PENDING');
  assert.deepEqual([sent.data.requesterId, sent.data.addresseeId], [a.id, b.id]);
  const twice = await api.post('/api/v1/friends/request', { username: b.username }, { token: a.token });
  const back = await api.post('/api/v1/friends/request', { username: a.username }, { token: b.token });
  assert.deepEqual([twice.status, back.status], [409, 409]);

  const [announced] = await until(() => heard(bHears, 'friend:request_received').length && heard(bHears, 'friend:request_received'));
  assert.equal(announced.id, sent.data.id);
  assert.equal(announced.requester.username, a.username);

  for (const token of [a.token, b.token]) {
    const { data } = await api.get('/api/v1/friends/pending', { token });
    assert.deepEqual(data.map((r) => r.id), [sent.data.id]);
  }
  for (const token of [a.token, c.token]) {
    const { status } = await api.post(`/api/v1/friends/accept/${sent.data.id}`, undefined, { token });
    assert.equal(status, 404);
  }

  const accepted = await api.post(`/api/v1/friends/accept/${sent.data.id}`, undefined, { token: b.token });
  assert.equal(accepted.status, 200);
  assert.equal(accepted.data.friend.id, a.id);
  await until(() => heard(aHears, 'friend:request_accepted').length && heard(bHears, 'friend:request_accepted').length);
  assert.equal(heard(aHears, 'friend:request_accepted')[0].friend.id, b.id);
  assert.equal(heard(bHears, 'friend:request_accepted')[0].friend.id, a.id);
  const { data: friends } = await api.get('/api/v1/friends', { token: a.token });
  assert.deepEqual(friends.map((f) => f.friend.username), [b.username]);
  const { data: online } = await api.get('/api/v1/friends/online', { token: a.token });
  assert.deepEqual(online.map((f) => f.friend.status), ['ONLINE']);
  assert.deepEqual((await api.get('/api/v1/friends/pending', { token: b.token })).data, []);
  assert.equal((await api.post('/api/v1/friends/request', { username: b.username }, { token: a.token })).status, 409);

  const removed = await api.del(`/api/v1/friends/${a.id}`, { token: b.token });
  assert.equal(removed.status, 204);
  await until(() => heard(aHears, 'friend:removed').length);
  assert.deepEqual(heard(aHears, 'friend:removed'), [{ userId: b.id }]);
  assert.equal((await api.del(`/api/v1/friends/${a.id}`, { token: b.token })).status, 404);
});

test('a rejected request is gone for both sides; demo starts with one from kaan', async () => {
  const [a, b] = [await account(), await account()];
  const aHears = await listen(a.token);
  const bHears = await listen(b.token);
  const { data: request } = await api.post('/api/v1/friends/request', { username: b.username }, { token: a.token });
  assert.equal((await api.post(`/api/v1/friends/reject/${request.id}`, undefined, { token: a.token })).status, 404);
  assert.equal((await api.post(`/api/v1/friends/reject/${request.id}`, undefined, { token: b.token })).status, 200);
  assert.deepEqual((await api.get('/api/v1/friends/pending', { token: a.token })).data, []);
  // Only the sender hears of the rejection.
  await until(() => heard(aHears, 'friend:request_rejected').length);
  assert.deepEqual(heard(aHears, 'friend:request_rejected'), [{ requestId: request.id, userId: b.id }]);
  assert.deepEqual(heard(bHears, 'friend:request_rejected'), []);

  const demo = (await api.login('demo@brivan.test', 'Demo1234!')).accessToken;
  const { data: pending } = await api.get('/api/v1/friends/pending', { token: demo });
  assert.deepEqual(pending.map((r) => r.requester.username), ['kaan']);
  const { data: friends } = await api.get('/api/v1/friends', { token: demo });
  assert.deepEqual(friends.map((f) => f.friend.username), ['mira']);
});

test('the test control makes many online friends at once, half of them decorated', async () => {
  const a = await account();
  const made = await api.post('/__test/friends', { a: a.email, count: 10, decorated: true });
  assert.deepEqual(made.data, { added: 10 });
  const { data: online } = await api.get('/api/v1/friends/online', { token: a.token });
  assert.equal(online.length, 10);
  assert.equal(online.filter((f) => f.friend.activeNamePlate).length, 5);
  assert.equal((await api.post('/__test/friends', { a: a.email, count: 0 })).status, 400);
});

test('conversations: members only, at most five, pages like channels, the author alone deletes', async () => {
  const [a, b, c, d, e, f] = await Promise.all([1, 2, 3, 4, 5, 6].map(() => account()));
  const bHears = await listen(b.token);
  const eHears = await listen(e.token);

  const { data: dm } = await api.post('/api/v1/dm', { targetUserId: b.id }, { token: a.token });
  assert.equal((await api.post('/api/v1/dm', { targetUserId: a.id }, { token: b.token })).data.id, dm.id);
  assert.equal((await api.get(`/api/v1/dm/${dm.id}/messages`, { token: c.token })).status, 404);
  assert.equal((await api.post(`/api/v1/dm/${dm.id}/members`, { targetUserId: c.id }, { token: c.token })).status, 404);

  for (let i = 1; i <= 60; i += 1) {
    await api.post(`/api/v1/dm/${dm.id}/messages`, { content: `line ${i}` }, { token: i % 2 ? a.token : b.token });
  }
  const first = await api.get(`/api/v1/dm/${dm.id}/messages?limit=50`, { token: b.token });
  assert.deepEqual([first.data.messages.length, first.data.hasMore, first.data.messages[0].content], [50, true, 'line 60']);
  const second = await api.get(`/api/v1/dm/${dm.id}/messages?limit=50&cursor=${first.data.nextCursor}`, { token: b.token });
  assert.deepEqual([second.data.messages.length, second.data.hasMore, second.data.nextCursor], [10, false, null]);
  assert.equal((await api.get(`/api/v1/dm/${dm.id}/messages?cursor=nonsense`, { token: b.token })).status, 400);
  await until(() => heard(bHears, 'dm:new').length === 60);

  const newest = first.data.messages[0]; // b's line 60
  assert.equal((await api.del(`/api/v1/dm/${dm.id}/messages/${newest.id}`, { token: a.token })).status, 403);
  bHears.socket.emit('dm:message:delete', { channelId: dm.id, messageId: first.data.messages[1].id }); // a's line
  bHears.socket.emit('dm:message:delete', { channelId: dm.id, messageId: newest.id });
  await until(async () => (await api.get(`/api/v1/dm/${dm.id}/messages?limit=1`, { token: a.token })).data.messages[0].content === 'line 59');
  const { data: list } = await api.get('/api/v1/dm', { token: a.token });
  assert.equal(list.find((x) => x.id === dm.id).lastMessage.content, 'line 59');
  // Only the author's delete is heard, by every member, with the new last line.
  await until(() => heard(bHears, 'dm:message_deleted').length === 1);
  assert.deepEqual(heard(bHears, 'dm:message_deleted'), [
    { dmChannelId: dm.id, messageId: newest.id, lastMessage: list.find((x) => x.id === dm.id).lastMessage },
  ]);

  for (const target of [c, d, e]) {
    const { status, data } = await api.post(`/api/v1/dm/${dm.id}/members`, { targetUserId: target.id }, { token: a.token });
    assert.equal(status, 200);
    assert.equal(data.members.at(-1).userId, target.id);
  }
  const again = await api.post(`/api/v1/dm/${dm.id}/members`, { targetUserId: c.id }, { token: a.token });
  const sixth = await api.post(`/api/v1/dm/${dm.id}/members`, { targetUserId: f.id }, { token: a.token });
  assert.deepEqual([again.status, sixth.status], [400, 400]);
  await until(() => heard(bHears, 'dm:member_added').length === 3);
  assert.deepEqual(heard(eHears, 'dm:channel_created').map((p) => p.id), [dm.id]);
  assert.deepEqual(heard(eHears, 'dm:member_added'), []);

  const tooBig = await api.post('/api/v1/dm/group', { targetUserIds: [b.id, c.id, d.id, e.id, f.id] }, { token: a.token });
  assert.equal(tooBig.status, 400);
  const withSelf = await api.post('/api/v1/dm/group', { targetUserIds: [a.id, b.id] }, { token: a.token });
  assert.equal(withSelf.status, 400);
  const group = await api.post('/api/v1/dm/group', { targetUserIds: [b.id, e.id, e.id] }, { token: a.token });
  assert.equal(group.status, 201);
  assert.deepEqual(group.data.members.map((m) => m.userId), [a.id, b.id, e.id]);
  await until(() => heard(eHears, 'dm:channel_created').length === 2);

  // A member leaves a group, never another member, never a one-to-one conversation.
  const leave = (channelId, userId, token) => api.del(`/api/v1/dm/${channelId}/members/${userId}`, { token });
  assert.equal((await leave(group.data.id, b.id, a.token)).status, 403);
  assert.equal((await leave(group.data.id, e.id, c.token)).status, 404);
  assert.equal((await leave(group.data.id, e.id, e.token)).status, 204);
  await until(() => heard(bHears, 'dm:member_removed').length === 1);
  assert.deepEqual(heard(bHears, 'dm:member_removed'), [{ dmChannelId: group.data.id, userId: e.id }]);
  // The leaver's own sessions hear it too; the two left keep a group, apart from their own pair.
  await until(() => heard(eHears, 'dm:member_removed').length === 1);
  const { data: kept } = await api.get('/api/v1/dm', { token: a.token });
  const shrunk = kept.find((x) => x.id === group.data.id);
  assert.deepEqual([shrunk.isGroup, shrunk.members.map((m) => m.userId)], [true, [a.id, b.id]]);
  const pair = await api.post('/api/v1/dm', { targetUserId: b.id }, { token: a.token });
  assert.notEqual(pair.data.id, group.data.id);
  assert.equal(pair.data.isGroup, undefined);
  assert.equal((await api.get(`/api/v1/dm/${group.data.id}/messages`, { token: e.token })).status, 404);
  // A group of two may still be left; the pair's own conversation may not.
  assert.equal((await leave(group.data.id, b.id, b.token)).status, 204);
  assert.equal((await leave(pair.data.id, a.id, a.token)).status, 400);
});
