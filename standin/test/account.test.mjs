import assert from 'node:assert/strict';
import { after, beforeEach, test } from 'node:test';
import { startStandin } from './client.mjs';

const api = await startStandin();
after(() => api.close());
beforeEach(() => api.reset());

const DEMO = ['demo@brivan.test', 'Demo1234!'];
const me = async (token) => (await api.get('/api/v1/auth/me', { token })).data;

test('the session list marks the asking session as current', async () => {
  const a = await api.login(...DEMO);
  const b = await api.login(...DEMO);
  for (const [token, asking] of [
    [a.accessToken, 0],
    [b.accessToken, 1],
  ]) {
    const { data } = await api.get('/api/v1/auth/sessions', { token });
    assert.deepEqual(
      data.map((s) => s.current),
      [0, 1].map((i) => i === asking),
    );
  }
});

test('PATCH /users/me changes exactly one field, held to the account rules', async () => {
  const { accessToken: token } = await api.login(...DEMO);
  for (const [name, change, status, message] of [
    ['no field', {}, 400, 'Send exactly one of displayName, username, email'],
    ['two fields', { displayName: 'A', username: 'abc' }, 400, 'Send exactly one of displayName, username, email'],
    ['another field', { bio: 'hi' }, 400, 'Send exactly one of displayName, username, email'],
    ['not text', { username: 42 }, 400, 'username must be text'],
    ['short username', { username: 'ab' }, 400, '3-32 chars, letters/numbers/underscores only'],
    ['username of another, other case', { username: 'MIRA' }, 409, 'Username already taken'],
    ['bad address', { email: 'nobody' }, 400, 'Invalid email address'],
    ['address of another', { email: 'Mira@Brivan.test' }, 409, 'Email already registered'],
    ['long display name', { displayName: 'x'.repeat(33) }, 400, 'Display name is at most 32 characters'],
  ]) {
    const res = await api.patch('/api/v1/users/me', change, { token });
    assert.equal(res.status, status, name);
    assert.equal(res.data.message, message, name);
  }
  assert.equal((await me(token)).username, 'demo');

  for (const [change, field, value] of [
    [{ displayName: '  New Name ' }, 'displayName', 'New Name'],
    [{ username: 'demo_2' }, 'username', 'demo_2'],
    [{ username: 'DEMO_2' }, 'username', 'DEMO_2'],
    [{ email: 'Fresh@Brivan.test' }, 'email', 'fresh@brivan.test'],
  ]) {
    const res = await api.patch('/api/v1/users/me', change, { token });
    assert.equal(res.status, 200);
    assert.equal((await me(token))[field], value);
  }
  assert.equal((await api.patch('/api/v1/users/me', { username: 'x' })).status, 401);
});

test('the export holds the own records without secrets, once a day', async () => {
  const { accessToken: token, refreshToken } = await api.login(...DEMO);
  const res = await api.get('/api/v1/users/me/export', { token });
  assert.equal(res.status, 200);
  assert.match(res.headers.get('content-disposition'), /filename="brivan-data-export-demo\.json"/);
  assert.equal(res.data.account.id, 'u-demo');
  assert.equal(res.data.account.email, 'demo@brivan.test');
  assert.equal(res.data.sessions.length, 1);
  assert.ok(res.data.servers.some((s) => s.id === 's-hq' && !s.owner));
  assert.deepEqual(res.data.friends, ['u-mira']);
  const text = JSON.stringify(res.data);
  for (const secret of [token, refreshToken, api.state.auth.passwords.get('u-demo')]) {
    assert.ok(!text.includes(secret));
  }
  assert.ok(!text.includes('u-mira@') && !text.includes('mira@brivan.test'));

  const again = await api.get('/api/v1/users/me/export', { token });
  assert.equal(again.status, 429);
  assert.equal(again.data.message, 'You can download your data once every 24 hours');
  // Another account has its own turn.
  const mira = await api.login('mira@brivan.test', 'Mira1234!');
  assert.equal((await api.get('/api/v1/users/me/export', { token: mira.accessToken })).status, 200);

  await api.post('/__test/account/export-reset', { email: 'demo@brivan.test' });
  assert.equal((await api.get('/api/v1/users/me/export', { token })).status, 200);
});

test('a deletion request checks the password, waits 30 days and ends with the next sign-in', async () => {
  const { accessToken: token } = await api.login(...DEMO);
  const schedule = async () => (await api.get('/__test/account?email=demo@brivan.test')).data.deletion;

  for (const body of [{}, { password: '' }, { password: 'Wrong1234!' }]) {
    const res = await api.post('/api/v1/users/me/delete-request', body, { token });
    assert.equal(res.status, 400);
    assert.equal(res.data.message, 'Password is incorrect');
  }
  assert.equal(await schedule(), null);

  const before = Date.now();
  const res = await api.post('/api/v1/users/me/delete-request', { password: 'Demo1234!' }, { token });
  assert.equal(res.status, 200);
  const { requestedAt, deleteAt } = await schedule();
  const days = (Date.parse(deleteAt) - Date.parse(requestedAt)) / 86_400_000;
  assert.equal(days, 30);
  assert.ok(Date.parse(requestedAt) >= before - 1000);
  // The requester stays signed in; a refresh is no sign-in.
  assert.equal((await api.get('/api/v1/auth/me', { token })).status, 200);
  assert.notEqual(await schedule(), null);

  await api.login(...DEMO);
  assert.equal(await schedule(), null);
});

test('an account without a password is deleted on an empty password', async () => {
  const { accessToken: token } = await api.login(...DEMO);
  api.state.users.get('u-demo').hasPassword = false;
  const res = await api.post('/api/v1/users/me/delete-request', { password: '' }, { token });
  assert.equal(res.status, 200);
  assert.notEqual((await api.get('/__test/account?email=demo@brivan.test')).data.deletion, null);
});

test('reports: refusals, a trimmed description and the per-account list', async () => {
  const { accessToken: token } = await api.login(...DEMO);
  const good = { targetType: 'USER', targetId: 'u-mira', reason: 'SPAM' };
  for (const [name, change, status, message] of [
    ['unknown type', { targetType: 'CHANNEL' }, 400, 'Unknown target type'],
    ['unknown reason', { reason: 'RUDE' }, 400, 'Unknown reason'],
    ['unknown user', { targetId: 'u-nobody' }, 404, 'Target not found'],
    ['unknown server', { targetType: 'SERVER', targetId: 's-nowhere' }, 404, 'Target not found'],
    ['unknown message', { targetType: 'MESSAGE', targetId: 'msg-none' }, 404, 'Target not found'],
    ['oneself', { targetId: 'u-demo' }, 400, 'You cannot report yourself'],
    ['long description', { description: 'x'.repeat(501) }, 400, 'Description is at most 500 characters'],
  ]) {
    const res = await api.post('/api/v1/reports', { ...good, ...change }, { token });
    assert.equal(res.status, status, name);
    assert.equal(res.data.message, message, name);
  }

  const made = await api.post('/api/v1/reports', { ...good, description: `  ${'y'.repeat(500)}` }, { token });
  assert.equal(made.status, 201);
  assert.equal(made.data.description, 'y'.repeat(500));
  assert.equal((await api.post('/api/v1/reports', { ...good, targetType: 'SERVER', targetId: 's-lounge' }, { token })).status, 201);

  const listed = (await api.get('/__test/reports?email=demo@brivan.test')).data;
  assert.deepEqual(
    listed.map((r) => [r.targetType, r.targetId, r.reason]),
    [
      ['USER', 'u-mira', 'SPAM'],
      ['SERVER', 's-lounge', 'SPAM'],
    ],
  );
  assert.deepEqual((await api.get('/__test/reports?email=mira@brivan.test')).data, []);
  assert.equal((await api.post('/api/v1/reports', good)).status, 401);
});
