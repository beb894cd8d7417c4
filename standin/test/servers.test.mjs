import assert from 'node:assert/strict';
import { once } from 'node:events';
import { test } from 'node:test';
import { startRealtimeStandin, until } from './client.mjs';

const { api, connected } = await startRealtimeStandin();

const patch = (path, body, options = {}) =>
  fetch(`${api.base}${path}`, {
    method: 'PATCH',
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${options.token}` },
    body: JSON.stringify(body),
  }).then(async (res) => ({ status: res.status, data: await res.json() }));

const tokenOf = async (email, password) => (await api.login(email, password)).accessToken;
const mira = () => tokenOf('mira@brivan.test', 'Mira1234!');
const demo = () => tokenOf('demo@brivan.test', 'Demo1234!');

const fresh = () => api.fresh('servers');

/** Records every event a socket receives. */
function recorder(socket) {
  const got = [];
  socket.onAny((event, payload) => got.push([event, payload]));
  return got;
}

test('rights follow the owner and the roles; every refusal is a 403 with a message', async () => {
  const [owner, moderator, outsider] = [await mira(), await demo(), (await fresh()).token];
  const channel = { name: 'strategy', type: 'TEXT' };
  const cases = [
    ['the owner', owner, '/api/v1/servers/s-hq/channels', channel, 201],
    ['a moderator (manage_channels)', moderator, '/api/v1/servers/s-hq/channels', channel, 201],
    ['a moderator without manage_roles', moderator, '/api/v1/servers/s-hq/roles', { name: 'VIP' }, 403],
    ['a moderator without manage_server (no event)', moderator, '/api/v1/servers/s-hq', null, 403],
    ['a non-member', outsider, '/api/v1/servers/s-hq/channels', channel, 403],
    ['a non-member reading members', outsider, '/api/v1/servers/s-hq/members', undefined, 403],
  ];
  for (const [name, token, path, body, status] of cases) {
    const res =
      body === undefined
        ? await api.get(path, { token })
        : body === null
          ? await patch(path, { name: 'Renamed' }, { token })
          : await api.post(path, body, { token });
    assert.equal(res.status, status, name);
    if (status === 403) assert.match(res.data.message, /\w/, name);
  }

  // A role that maps kick_members to true gives the right; the default role alone does not.
  const { token: member, email } = await fresh();
  assert.equal((await api.post('/api/v1/invites/SQUADHQ1/join', undefined, { token: member })).status, 200);
  const kick = (token, userId) => api.post(`/api/v1/servers/s-hq/kick/${userId}`, undefined, { token });
  assert.equal((await kick(member, 'u-demo')).status, 403);
  assert.equal((await kick(moderator, 'u-mira')).status, 403, 'nobody removes the owner');
  const { data: members } = await api.get('/api/v1/servers/s-hq/members', { token: owner });
  const target = members.find((m) => m.user.username.startsWith('servers_'));
  assert.deepEqual(
    target.roles.map((r) => r.isDefault),
    [true],
  );
  assert.equal((await kick(moderator, target.userId)).status, 200);
  assert.deepEqual((await api.get(`/__test/memberships?email=${email}`)).data, []);
});

test('both joins share one rule set: refusals change nothing, a ban keeps a user out', async () => {
  for (const path of ['/api/v1/invites/{code}/join', '/api/v1/servers/join/{code}']) {
    const account = await fresh();
    const join = (code) => api.post(path.replace('{code}', code), undefined, { token: account.token });
    for (const [code, status, message] of [
      ['OLDCODE1', 410, 'Invite has expired'],
      ['FULLUP01', 410, 'Invite has reached maximum uses'],
      ['NOPE0000', 404, 'Invite not found'],
    ]) {
      const res = await join(code);
      assert.deepEqual([res.status, res.data.message], [status, message], `${path} ${code}`);
    }
    assert.deepEqual((await api.get(`/__test/memberships?email=${account.email}`)).data, [], path);
    const joined = await join('ARENA2024');
    assert.deepEqual([joined.status, joined.data.id, joined.data.memberCount], [200, 's-arena', 2], path);
    assert.equal((await join('ARENA2024')).data.message, 'Already a member', path);
    await api.reset();
  }

  // One use of a one-use invite: the second account is refused and not added.
  const owner = await mira();
  const { data: invite } = await api.post('/api/v1/servers/s-lounge/invites', { expiresIn: '24h', maxUses: 1 }, { token: owner });
  const first = await fresh();
  const second = await fresh();
  assert.equal((await api.post(`/api/v1/servers/join/${invite.code}`, undefined, { token: first.token })).status, 200);
  const refused = await api.post(`/api/v1/invites/${invite.code}/join`, undefined, { token: second.token });
  assert.deepEqual([refused.status, refused.data.message], [410, 'Invite has reached maximum uses']);
  assert.deepEqual((await api.get(`/__test/memberships?email=${second.email}`)).data, []);

  // A banned user's join is refused.
  const { data: members } = await api.get('/api/v1/servers/s-lounge/members', { token: owner });
  const banned = members.find((m) => m.user.username.startsWith('servers_'));
  assert.equal((await api.post(`/api/v1/servers/s-lounge/ban/${banned.userId}`, undefined, { token: owner })).status, 200);
  const back = await api.post('/api/v1/invites/JOINME123/join', undefined, { token: first.token });
  assert.deepEqual([back.status, back.data.message], [403, 'You are banned from this server']);
});

test('"server:*" events reach the members only; channel rooms are for members', async () => {
  const owner = await connected(await mira());
  const member = await connected(await demo());
  const outsiderAccount = await fresh();
  const outsider = await connected(outsiderAccount.token);
  const [toOwner, toMember, toOutsider] = [recorder(owner), recorder(member), recorder(outsider)];

  const token = await mira();
  const created = await api.post('/api/v1/servers/s-hq/channels', { name: 'clips', type: 'VIDEO', categoryId: 'cat-hq-voice' }, { token });
  assert.equal(created.status, 201);
  const id = created.data.id;
  assert.equal((await patch(`/api/v1/servers/s-hq/channels/${id}`, { name: 'highlights', colSpan: 4 }, { token })).status, 200);
  const reorder = [
    { id, position: 0, categoryId: null },
    { id: 'c-general', position: 5 },
  ];
  assert.equal((await patch('/api/v1/servers/s-hq/channels/reorder', { channels: reorder }, { token })).status, 200);
  assert.equal((await api.del(`/api/v1/servers/s-hq/categories/cat-hq-voice`, { token })).status, 200);
  assert.equal((await api.del(`/api/v1/servers/s-hq/channels/${id}`, { token })).status, 200);

  const expected = [
    'server:channel_created',
    'server:channel_updated',
    'server:channels_reordered',
    'server:category_deleted',
    'server:channel_deleted',
  ];
  const serverEvents = (got) => got.filter(([event]) => event.startsWith('server:'));
  await until(() => serverEvents(toMember).length === expected.length);
  for (const got of [toOwner, toMember]) {
    assert.deepEqual(
      serverEvents(got).map(([event]) => event),
      expected,
    );
  }
  const [, reordered] = serverEvents(toMember)[2];
  assert.deepEqual(reordered, { serverId: 's-hq', updates: reorder }, 'the items as sent, keys and all');
  assert.deepEqual(serverEvents(toOutsider), []);

  // Room joins: a member gets the channel room, an outsider does not.
  member.emit('channel:join', { channelId: 'c-general' });
  outsider.emit('channel:join', { channelId: 'c-general' });
  outsider.emit('channel:join', { channelId: 'c-nothing' });
  const rooms = async (email) => (await api.get(`/__test/realtime/sockets?email=${email}`)).data[0].rooms;
  await until(async () => (await rooms('demo@brivan.test')).includes('channel:c-general'));
  await until(async () => (await api.get('/__test/realtime/emitted?event=channel:join')).data.length === 3);
  const outsiderRooms = await rooms(outsiderAccount.email);
  assert.deepEqual([outsiderRooms.length, outsiderRooms[0].startsWith('user:')], [1, true]);

  // A kicked member leaves the server's rooms at once.
  await api.post('/api/v1/servers/s-hq/kick/u-demo', undefined, { token });
  await until(async () => !(await rooms('demo@brivan.test')).includes('channel:c-general'));
});

test('a join tells the members already there; a leave, kick or ban tells those who stay and the one removed', async () => {
  const ownerToken = await mira();
  const owner = recorder(await connected(ownerToken));
  const member = recorder(await connected(await demo()));
  const [newcomer, second, third] = [await fresh(), await fresh(), await fresh()];
  const toNewcomer = recorder(await connected(newcomer.token));
  const outsider = recorder(await connected((await fresh()).token));
  const { data: invite } = await api.post('/api/v1/servers/s-hq/invites', {}, { token: ownerToken });
  const joinAs = (token) => api.post(`/api/v1/invites/${invite.code}/join`, undefined, { token });
  for (const account of [newcomer, second, third]) assert.equal((await joinAs(account.token)).status, 200);

  await api.post(`/api/v1/servers/s-hq/leave`, undefined, { token: second.token });
  await api.post(`/api/v1/servers/s-hq/kick/${newcomer.id}`, undefined, { token: ownerToken });
  await api.post(`/api/v1/servers/s-hq/ban/${third.id}`, undefined, { token: ownerToken });
  // A refused join or kick tells no one.
  assert.equal((await joinAs(third.token)).status, 403);
  assert.equal((await api.post(`/api/v1/servers/s-hq/kick/${newcomer.id}`, undefined, { token: ownerToken })).status, 404);

  const membership = (got) =>
    got.filter(([event]) => event === 'server:member_joined' || event === 'server:member_left');
  const seen = (got) =>
    membership(got).map(([event, p]) => [event.slice('server:member_'.length), p.serverId, p.userId, p.reason]);
  await until(() => membership(owner).length === 6);
  const all = [
    ['joined', 's-hq', newcomer.id, undefined],
    ['joined', 's-hq', second.id, undefined],
    ['joined', 's-hq', third.id, undefined],
    ['left', 's-hq', second.id, 'left'],
    ['left', 's-hq', newcomer.id, 'kicked'],
    ['left', 's-hq', third.id, 'banned'],
  ];
  assert.deepEqual(seen(owner), all);
  assert.deepEqual(seen(member), all);
  // The newcomer's windows hear of the own join, of those who came after and of the own removal.
  await until(() => membership(toNewcomer).length === 5);
  assert.deepEqual(seen(toNewcomer), all.slice(0, 5));
  assert.deepEqual(membership(outsider), []);
  const { data: server } = await api.get('/api/v1/servers/s-hq', { token: ownerToken });
  assert.equal(server.memberCount, 2);

  // A server made in one window is announced to the creator's other windows.
  const { data: made } = await api.post('/api/v1/servers', { name: 'Made here' }, { token: newcomer.token });
  await until(() => membership(toNewcomer).length === 6);
  assert.deepEqual(seen(toNewcomer)[5], ['joined', made.id, newcomer.id, undefined]);
  assert.equal(membership(owner).length, 6, 'no one else hears of it');
});

test('the first connection announces the status, the last disconnection OFFLINE, to those who share a server', async () => {
  const watcher = await connected(await mira());
  const outsider = await connected((await fresh()).token);
  const [seen, unseen] = [recorder(watcher), recorder(outsider)];
  const statuses = (got) => got.filter(([event, p]) => event === 'user:status' && p.userId === 'u-demo').map(([, p]) => p.status);

  const token = await demo();
  const first = await connected(token);
  const second = await connected(token);
  await until(() => statuses(seen).length === 1);
  const members = async () => (await api.get('/api/v1/servers/s-hq/members', { token })).data;
  assert.equal((await members()).find((m) => m.userId === 'u-demo').user.status, 'ONLINE');

  first.close();
  await until(async () => (await api.get('/__test/realtime/sockets?email=demo@brivan.test')).data.length === 1);
  second.emit('presence:activity', { activity: 'Valorant', details: 'Playing Valorant' });
  await until(async () => (await members()).find((m) => m.userId === 'u-demo').user.currentActivity === 'Valorant');
  second.close();
  await until(() => statuses(seen).length === 2);
  assert.deepEqual(statuses(seen), ['ONLINE', 'OFFLINE']);
  const offline = (await members()).find((m) => m.userId === 'u-demo').user;
  assert.deepEqual([offline.status, offline.currentActivity], ['OFFLINE', undefined]);
  assert.deepEqual(statuses(unseen), [], 'no shared server, no friendship: no presence');
});

test('voice occupancy: both reads answer from one map, for members only', async () => {
  const token = await demo();
  assert.equal((await api.post('/__test/voice-participants', { channelId: 'c-lobby', userIds: ['u-mira', 'u-demo'] })).status, 200);
  assert.equal((await api.post('/__test/voice-participants', { channelId: 'c-general', userIds: [] })).status, 404);
  assert.deepEqual((await api.get('/api/v1/voice/channels/c-lobby/participants', { token })).data, ['u-mira', 'u-demo']);
  assert.deepEqual((await api.get('/api/v1/voice/server/s-hq/participants', { token })).data, {
    'c-lobby': ['u-mira', 'u-demo'],
    'c-stream': [],
  });
  const outsider = (await fresh()).token;
  assert.equal((await api.get('/api/v1/voice/server/s-hq/participants', { token: outsider })).status, 403);
  assert.equal((await api.get('/api/v1/voice/channels/c-lobby/participants', { token: outsider })).status, 404);
  await api.reset();
  assert.deepEqual((await api.get('/api/v1/voice/channels/c-lobby/participants', { token: await demo() })).data, []);
});

test('friends, and a direct message reaching the other member', async () => {
  const a = await fresh();
  const b = await fresh();
  assert.equal((await api.post('/__test/friends', { a: a.email, b: b.email })).status, 200);
  const { data: list } = await api.get('/api/v1/friends', { token: a.token });
  assert.equal(list.length, 1);
  assert.equal(list[0].friend.status, 'OFFLINE');
  assert.match(list[0].friend.username, /^servers_/);

  const listener = await connected(b.token);
  const arrived = once(listener, 'dm:new');
  const dm = await api.post('/api/v1/dm', { targetUserId: list[0].friend.id }, { token: a.token });
  assert.equal(dm.status, 200);
  assert.equal(dm.data.members.length, 2);
  assert.equal((await api.post('/api/v1/dm', { targetUserId: list[0].friend.id }, { token: a.token })).data.id, dm.data.id);
  const sent = await api.post(`/api/v1/dm/${dm.data.id}/messages`, { content: 'hello', attachments: [] }, { token: a.token });
  assert.equal(sent.status, 201);
  const [payload] = await arrived;
  assert.deepEqual([payload.dmChannelId, payload.message.content], [dm.data.id, 'hello']);

  const stranger = await fresh();
  assert.equal((await api.post(`/api/v1/dm/${dm.data.id}/messages`, { content: 'hi' }, { token: stranger.token })).status, 404);
  await api.reset();
  assert.equal((await api.get('/api/v1/friends', { token: a.token })).status, 401, 'the reset drops the accounts too');
});

test('a bad body is a 400 with a message, and changes nothing', async () => {
  const token = await mira();
  const cases = [
    ['/api/v1/servers', { name: '   ' }],
    ['/api/v1/servers', { name: 'x'.repeat(101) }],
    ['/api/v1/servers', { name: 'ok', isPublic: 'yes' }],
    ['/api/v1/servers', [1, 2]],
    ['/api/v1/servers/s-hq/channels', { name: 'x', type: 'FORUM' }],
    ['/api/v1/servers/s-hq/channels', { name: 'x', type: 'TEXT', categoryId: 'cat-nope' }],
    ['/api/v1/servers/s-hq/categories', { name: 'x', color: 'red' }],
    ['/api/v1/servers/s-hq/invites', { maxUses: 0 }],
    ['/api/v1/dm', {}],
  ];
  for (const [path, body] of cases) {
    const res = await api.post(path, body, { token });
    assert.equal(res.status, 400, `${path} ${JSON.stringify(body)}`);
    assert.equal(typeof res.data.message, 'string');
  }
  for (const [path, body] of [
    ['/api/v1/servers/s-hq/channels/reorder', { channels: [{ id: 'c-general' }] }],
    ['/api/v1/servers/s-hq/channels/c-general', { colSpan: 12 }],
    ['/api/v1/servers/s-hq/roles/r-hq-mod', { permissions: { fly: true } }],
    ['/api/v1/servers/s-hq/roles/r-s-hq-everyone', { name: 'everyone else' }],
  ]) {
    const res = await patch(path, body, { token });
    assert.equal(res.status, 400, path);
  }
  const { data: channels } = await api.get('/api/v1/servers/s-hq/channels', { token });
  assert.equal(channels.find((c) => c.id === 'c-general').position, 1);
  assert.deepEqual(
    (await api.get('/api/v1/servers/my', { token })).data.map((s) => s.id),
    ['s-lounge', 's-arena', 's-hq'],
  );
});

test('a created server comes with its owner, a default role, a text channel and a standing invite', async () => {
  const { token } = await fresh();
  const created = await api.post('/api/v1/servers', { name: '  Night Owls ', description: '', isPublic: false }, { token });
  assert.equal(created.status, 201);
  assert.deepEqual([created.data.name, created.data.description, created.data.memberCount], ['Night Owls', null, 1]);
  const id = created.data.id;
  const { data: channels } = await api.get(`/api/v1/servers/${id}/channels`, { token });
  assert.equal(channels[0].type, 'TEXT');
  const { data: roles } = await api.get(`/api/v1/servers/${id}/roles`, { token });
  assert.deepEqual(
    roles.map((r) => r.isDefault),
    [true],
  );
  assert.equal((await api.get(`/api/v1/invites/${created.data.inviteCode}`)).data.server.id, id);
  assert.equal((await api.post(`/api/v1/servers/${id}/leave`, undefined, { token })).status, 400, 'the owner stays');
  assert.equal((await api.del(`/api/v1/servers/${id}`, { token })).status, 200);
  assert.equal((await api.get(`/api/v1/servers/${id}`, { token })).status, 404);
});

test('a null or blank topic or description clears the stored one; text is kept trimmed', async () => {
  const token = await mira();
  for (const value of [null, '', '   ']) {
    await patch('/api/v1/servers/s-hq/channels/c-general', { topic: 'Say hi' }, { token });
    const channel = await patch('/api/v1/servers/s-hq/channels/c-general', { topic: value }, { token });
    assert.equal(channel.status, 200);
    assert.equal(channel.data.topic, null, JSON.stringify(value));
    await patch('/api/v1/servers/s-hq', { description: 'Where we meet' }, { token });
    const server = await patch('/api/v1/servers/s-hq', { description: value }, { token });
    assert.equal(server.data.description, null, JSON.stringify(value));
  }
  const { data: channels } = await api.get('/api/v1/servers/s-hq/channels', { token });
  assert.equal(channels.find((c) => c.id === 'c-general').topic, null);
  const kept = await patch('/api/v1/servers/s-hq/channels/c-general', { topic: '  GG  ' }, { token });
  assert.equal(kept.data.topic, 'GG');
});

test('deleting a server drops its channels, invites and memberships', async () => {
  const owner = await fresh();
  const guest = await fresh();
  const { data: server } = await api.post('/api/v1/servers', { name: 'Short lived' }, { token: owner.token });
  assert.equal((await api.post(`/api/v1/invites/${server.inviteCode}/join`, {}, { token: guest.token })).status, 200);
  const { data: channels } = await api.get(`/api/v1/servers/${server.id}/channels`, { token: owner.token });
  const refused = await api.del(`/api/v1/servers/${server.id}`, { token: guest.token });
  assert.equal(refused.status, 403);
  assert.equal((await api.del(`/api/v1/servers/${server.id}`, { token: owner.token })).status, 200);
  for (const token of [owner.token, guest.token]) {
    assert.deepEqual((await api.get('/api/v1/servers/my', { token })).data, []);
  }
  assert.equal((await api.get(`/api/v1/invites/${server.inviteCode}`, { token: guest.token })).status, 404);
  const memberships = await api.get(`/__test/memberships?email=${encodeURIComponent(guest.email)}`);
  assert.deepEqual(memberships.data, []);
  assert.ok(channels.length > 0);
  assert.equal((await api.get(`/api/v1/servers/${server.id}/channels`, { token: owner.token })).status, 404);
  assert.ok(channels.every((c) => !api.state.serverArea.channels.has(c.id)));
});

test('roles are given by membership id; overrides are answered as stored, nine keys', async () => {
  const owner = await mira();
  const put = (path, body) =>
    fetch(`${api.base}${path}`, {
      method: 'PUT',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${owner}` },
      body: JSON.stringify(body),
    }).then(async (res) => ({ status: res.status, data: await res.json() }));
  const { data: members } = await api.get('/api/v1/servers/s-hq/members', { token: owner });
  const demoMember = members.find((m) => m.userId === 'u-demo');
  const { data: role } = await api.post('/api/v1/servers/s-hq/roles', { name: 'Helper', color: '#3498DB' }, { token: owner });
  const byUserId = await api.post(`/api/v1/servers/s-hq/roles/members/u-demo/roles/${role.id}`, {}, { token: owner });
  assert.equal(byUserId.status, 404);
  const given = await api.post(`/api/v1/servers/s-hq/roles/members/${demoMember.id}/roles/${role.id}`, {}, { token: owner });
  assert.equal(given.status, 200);
  const after = (await api.get('/api/v1/servers/s-hq/members', { token: owner })).data.find((m) => m.userId === 'u-demo');
  assert.ok(after.roles.some((r) => r.id === role.id));

  const base = `/api/v1/servers/s-hq/channels/c-general/permissions/${role.id}`;
  const saved = await put(base, { sendMessages: 'DENY', shareScreen: 'ALLOW' });
  assert.equal(saved.status, 200);
  assert.deepEqual(saved.data, {
    roleId: role.id,
    readMessages: null,
    sendMessages: 'DENY',
    attachFiles: null,
    useReactions: null,
    mentionEveryone: null,
    manageMessages: null,
    connectVoice: null,
    speakVoice: null,
    shareScreen: 'ALLOW',
  });
  assert.equal((await put(base, { sendMessages: 'MAYBE' })).status, 400);
  const { data: listed } = await api.get('/api/v1/servers/s-hq/channels/c-general/permissions', { token: owner });
  assert.deepEqual(listed, [saved.data]);
  assert.equal((await api.del(base, { token: owner })).status, 200);
  assert.deepEqual((await api.get('/api/v1/servers/s-hq/channels/c-general/permissions', { token: owner })).data, []);
});

test('a changed name, picture or banner is told to the own windows, friends, co-members and DM partners only', async () => {
  const [changer, coMember, friend, partner, outsider] = [await fresh(), await fresh(), await fresh(), await fresh(), await fresh()];
  const { data: server } = await api.post('/api/v1/servers', { name: 'Seen here' }, { token: changer.token });
  await api.post(`/api/v1/invites/${server.inviteCode}/join`, undefined, { token: coMember.token });
  await api.post('/__test/friends', { a: changer.email, b: friend.email });
  await api.post('/__test/dms', { members: [changer.email, partner.email] });
  const heard = {};
  for (const [name, account] of Object.entries({ changer, coMember, friend, partner, outsider }))
    heard[name] = recorder(await connected(account.token));
  const profileEvents = (got) => got.filter(([event]) => event === 'user:profile_updated').map(([, p]) => p);

  assert.equal((await patch(`/api/v1/users/${changer.id}`, { displayName: 'New Name', avatarUrl: '/a.png' }, { token: changer.token })).status, 200);
  assert.equal((await patch(`/api/v1/users/${changer.id}`, { status: 'IDLE' }, { token: changer.token })).status, 200);
  const { status } = await api.del('/api/v1/users/me/banner', { token: changer.token });
  assert.equal(status, 200);
  for (const name of ['changer', 'coMember', 'friend', 'partner']) {
    await until(() => profileEvents(heard[name]).length === 2);
    assert.deepEqual(profileEvents(heard[name]), [
      { userId: changer.id, profile: { displayName: 'New Name', avatarUrl: '/a.png' } },
      { userId: changer.id, profile: { bannerUrl: null } },
    ]);
  }
  assert.deepEqual(profileEvents(heard.outsider), []);
});
