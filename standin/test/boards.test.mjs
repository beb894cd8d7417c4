import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startRealtimeStandin, until } from './client.mjs';

const { api, connected, inChannel } = await startRealtimeStandin();

const send = (method, path, body, token) =>
  fetch(`${api.base}${path}`, {
    method,
    headers: { ...(body ? { 'Content-Type': 'application/json' } : {}), Authorization: `Bearer ${token}` },
    body: body ? JSON.stringify(body) : undefined,
  }).then(async (res) => ({ status: res.status, data: await res.json() }));

const account = () => api.fresh('boards');

/** A seeded server of one board owned by `owner` with `member` in it, and the board's path. */
async function board(owner, member, extra = {}) {
  const { data } = await api.post('/__test/boards/seed-dashboard', {
    email: owner.email,
    memberEmails: [member.email],
    channels: 5,
    categories: 1,
    ...extra,
  });
  const channel = data.channels.find((c) => c.type === 'BOARD');
  return { seeded: data, channel, path: `/api/v1/servers/${data.serverId}/channels/${channel.id}/board` };
}

test('the seed makes every kind of channel, some at fixed cells, with a post on each board', async () => {
  const owner = await account();
  const member = await account();
  const { seeded } = await board(owner, member, { channels: 30, categories: 3 });
  assert.equal(seeded.channels.length, 30);
  assert.deepEqual([...new Set(seeded.channels.map((c) => c.type))].sort(), ['ANNOUNCEMENT', 'BOARD', 'TEXT', 'VIDEO', 'VOICE']);
  const listed = await send('GET', `/api/v1/servers/${seeded.serverId}/channels`, undefined, member.token);
  assert.ok(listed.data.some((c) => c.gridRow !== null && c.gridCol !== null));
  const boardChannel = seeded.channels.find((c) => c.type === 'BOARD');
  const posts = await send('GET', `/api/v1/servers/${seeded.serverId}/channels/${boardChannel.id}/board`, undefined, member.token);
  assert.equal(posts.data.length, 1);
});

test('one vote per user: a second vote moves it, and only the voter sees their own vote', async () => {
  const owner = await account();
  const member = await account();
  const { path } = await board(owner, member);
  const created = await send('POST', path, { type: 'POLL', content: JSON.stringify(['A', 'B']) }, owner.token);
  assert.equal(created.status, 201);
  const events = await inChannel(owner.token, path.split('/')[6]);
  const vote = (token, optionIdx) => send('POST', `${path}/${created.data.id}/vote`, { optionIdx }, token);

  assert.deepEqual((await vote(member.token, 0)).data._voteCount, { 0: 1 });
  const moved = await vote(member.token, 1);
  assert.deepEqual(moved.data._voteCount, { 1: 1 });
  assert.equal(moved.data._myVote, 1);

  const ownerView = (await send('GET', path, undefined, owner.token)).data.find((p) => p.id === created.data.id);
  assert.equal('_myVote' in ownerView, false);
  assert.deepEqual(ownerView._voteCount, { 1: 1 });
  await until(() => events.filter(([event]) => event === 'board:vote_updated').length === 2);
  const pushed = events.filter(([event]) => event === 'board:vote_updated').map(([, p]) => p.post);
  assert.ok(pushed.every((post) => !('_myVote' in post)));

  for (const bad of [-1, 2, 'x']) assert.equal((await vote(member.token, bad)).status, 400);
});

test('ticks toggle and go to the room; editing keeps what the editor sends', async () => {
  const owner = await account();
  const member = await account();
  const { path, channel } = await board(owner, member);
  const items = [{ text: 'a', checked: false }, { text: 'b', checked: false }];
  const created = await send('POST', path, { type: 'CHECKLIST', content: JSON.stringify(items) }, member.token);
  const events = await inChannel(owner.token, channel.id);
  const ticked = await send('POST', `${path}/${created.data.id}/check`, { itemIdx: 1 }, member.token);
  assert.deepEqual(JSON.parse(ticked.data.content), [items[0], { text: 'b', checked: true }]);
  await until(() => events.some(([event, p]) => event === 'board:post_updated' && p.post.id === created.data.id));

  const edited = await send('PATCH', `${path}/${created.data.id}`, { content: ticked.data.content, title: 'Liste' }, member.token);
  assert.equal(edited.data.title, 'Liste');
  assert.equal(JSON.parse(edited.data.content)[1].checked, true);
});

test('posts are checked by kind, and only the author or a channel manager changes them', async () => {
  const owner = await account();
  const member = await account();
  const { path } = await board(owner, member);
  const cases = [
    [{ type: 'POLL', content: JSON.stringify(['A']) }, 400],
    [{ type: 'POLL', content: 'not json' }, 400],
    [{ type: 'IMAGE', content: 'javascript:alert(1)' }, 400],
    [{ type: 'IMAGE', content: 'https://cdn.example/a.png' }, 201],
    [{ type: 'CHECKLIST', content: '[]' }, 400],
    [{ type: 'STICKY', content: 'hi', color: 'red' }, 400],
    [{ type: 'TEXT', content: 'x'.repeat(5001) }, 400],
    [{ type: 'WIKI', content: 'x' }, 400],
  ];
  for (const [body, status] of cases) assert.equal((await send('POST', path, body, member.token)).status, status, JSON.stringify(body));

  const mine = await send('POST', path, { type: 'TEXT', content: 'owner' }, owner.token);
  assert.equal((await send('PATCH', `${path}/${mine.data.id}`, { content: 'taken' }, member.token)).status, 403);
  assert.equal((await send('DELETE', `${path}/${mine.data.id}`, undefined, member.token)).status, 403);
  const theirs = await send('POST', path, { type: 'TEXT', content: 'member' }, member.token);
  assert.equal((await send('DELETE', `${path}/${theirs.data.id}`, undefined, owner.token)).status, 200);
});

test('a poll with votes keeps its options; appending is allowed', async () => {
  const owner = await account();
  const member = await account();
  const { path } = await board(owner, member);
  const poll = await send('POST', path, { type: 'POLL', content: JSON.stringify(['A', 'B', 'C']) }, owner.token);
  await send('POST', `${path}/${poll.data.id}/vote`, { optionIdx: 2 }, member.token);
  const shorter = await send('PATCH', `${path}/${poll.data.id}`, { content: JSON.stringify(['A', 'B']) }, owner.token);
  assert.equal(shorter.status, 409);
  const longer = await send('PATCH', `${path}/${poll.data.id}`, { content: JSON.stringify(['A', 'B', 'C', 'D']) }, owner.token);
  assert.equal(longer.status, 200);
  assert.deepEqual(longer.data._voteCount, { 2: 1 });
});

test('moving categories pushes each new position to the members', async () => {
  const owner = await account();
  const member = await account();
  const { seeded } = await board(owner, member, { categories: 2 });
  const socket = await connected(member.token);
  const got = [];
  socket.on('server:category_updated', (payload) => got.push(payload.category));
  const [first, second] = seeded.categories;
  const answer = await send(
    'PATCH',
    `/api/v1/servers/${seeded.serverId}/categories/reorder`,
    { categories: [{ id: first.id, position: 1 }, { id: second.id, position: 0 }] },
    owner.token,
  );
  assert.equal(answer.status, 200);
  await until(() => got.length === 2);
  assert.deepEqual(
    got.map((c) => [c.id, c.position]),
    [
      [first.id, 1],
      [second.id, 0],
    ],
  );
});
