import assert from 'node:assert/strict';
import { after, beforeEach, test } from 'node:test';
import { startStandin } from './client.mjs';

const api = await startStandin();
after(() => api.close());
beforeEach(() => api.reset());

test('a new account registers with a one-time code and is signed in', async () => {
  const res = await api.register({ email: 'Nova@Brivan.test', username: 'nova_1' });
  assert.equal(res.status, 201);
  assert.deepEqual(Object.keys(res.data.tokens).sort(), ['accessToken', 'refreshToken']);
  assert.deepEqual(res.data.user, {
    id: res.data.user.id,
    email: 'nova@brivan.test',
    username: 'nova_1',
    displayName: null,
    avatarUrl: null,
  });

  const me = await api.get('/api/v1/auth/me', { token: res.data.tokens.accessToken });
  assert.equal(me.status, 200);
  assert.equal(Object.keys(me.data).length, 28);
  assert.equal(me.data.needsSetup, false);
});

test('registration refusals', async () => {
  await api.post('/api/v1/auth/otp/send', { email: 'x@brivan.test', type: 'register' });
  const { data: otp } = await api.get('/__test/otp?email=x@brivan.test&type=register');
  const { data: verified } = await api.post('/api/v1/auth/otp/verify', {
    email: 'x@brivan.test',
    code: otp.code,
    type: 'register',
  });
  const good = {
    email: 'x@brivan.test',
    username: 'xavier',
    password: 'Secret123',
    verificationToken: verified.verificationToken,
    kvkkConsent: true,
    dataProcessingConsent: true,
  };
  for (const [name, change, status, message] of [
    ['no consent', { kvkkConsent: false }, 400, 'Both consents are required'],
    ['short username', { username: 'xy' }, 400, '3-32 chars, letters/numbers/underscores only'],
    ['weak password', { password: 'secret123' }, 400, 'Min 8 chars, 1 uppercase, 1 number'],
    ['no verification', { verificationToken: undefined }, 400, 'Verify your email first'],
    ['another address than verified', { email: 'y@brivan.test' }, 400, 'Email does not match'],
    ['username taken', { username: 'DEMO' }, 409, 'Username already taken'],
  ]) {
    const res = await api.post('/api/v1/auth/register', { ...good, ...change });
    assert.deepEqual([res.status, res.data.message], [status, message], name);
  }
  assert.equal((await api.post('/api/v1/auth/register', good)).status, 201);
  // A verification token proves the address once.
  assert.equal((await api.post('/api/v1/auth/register', { ...good, username: 'xavier2' })).status, 400);
});

test('one-time codes: cooldown, wrong guesses, purpose and existing accounts', async () => {
  const send = (email, type) => api.post('/api/v1/auth/otp/send', { email, type, locale: 'en' });
  assert.equal((await send('demo@brivan.test', 'register')).data.message, 'Email already registered');
  assert.equal((await send('nobody@brivan.test', 'reset')).status, 404);
  assert.equal((await send('not-an-address', 'register')).status, 400);

  assert.equal((await send('z@brivan.test', 'register')).status, 200);
  const again = await send('z@brivan.test', 'register');
  assert.deepEqual([again.status, again.data.message, again.data.code], [429, 'OTP_COOLDOWN', 'OTP_COOLDOWN']);

  const { data } = await api.get('/__test/otp?email=z@brivan.test&type=register');
  assert.match(data.code, /^\d{6}$/);
  const wrong = data.code === '000000' ? '111111' : '000000';
  const verify = (code, type = 'register') =>
    api.post('/api/v1/auth/otp/verify', { email: 'z@brivan.test', code, type });
  assert.equal((await verify(data.code, 'reset')).status, 400, 'a code serves only its own purpose');
  assert.equal((await verify(wrong)).status, 400);
  assert.equal((await verify(data.code)).status, 200);
  assert.equal((await verify(data.code)).status, 400, 'a code is used once');
});

test('five wrong guesses burn the code', async () => {
  await api.post('/api/v1/auth/otp/send', { email: 'g@brivan.test', type: 'register' });
  const { data } = await api.get('/__test/otp?email=g@brivan.test&type=register');
  const wrong = data.code === '999999' ? '888888' : '999999';
  for (let i = 0; i < 5; i += 1)
    await api.post('/api/v1/auth/otp/verify', { email: 'g@brivan.test', code: wrong, type: 'register' });
  assert.equal(
    (await api.post('/api/v1/auth/otp/verify', { email: 'g@brivan.test', code: data.code, type: 'register' })).status,
    400,
  );
});

test('sign-in answers 401 for a wrong password, with nothing secret in it', async () => {
  for (const [email, password] of [
    ['demo@brivan.test', 'wrong'],
    ['nobody@brivan.test', 'Demo1234!'],
    [undefined, undefined],
  ]) {
    const res = await api.post('/api/v1/auth/login', { email, password });
    assert.deepEqual(
      [res.status, res.data],
      [401, { message: 'Invalid email or password', code: 'INVALID_CREDENTIALS' }],
    );
  }
  const ok = await api.post('/api/v1/auth/login', { email: 'DEMO@brivan.test', password: 'Demo1234!' });
  assert.equal(ok.status, 200);
  assert.equal(ok.data.user.username, 'demo');
});

test('refresh rotates the pair; a replayed refresh token ends the session', async () => {
  const first = await api.login('demo@brivan.test', 'Demo1234!');
  const next = await api.post('/api/v1/auth/refresh', { refreshToken: first.refreshToken });
  assert.equal(next.status, 200);
  assert.notEqual(next.data.tokens.refreshToken, first.refreshToken);
  assert.equal(
    (await api.get('/api/v1/auth/me', { token: first.accessToken })).status,
    401,
    'the old access token ends',
  );
  assert.equal((await api.get('/api/v1/auth/me', { token: next.data.tokens.accessToken })).status, 200);

  const replay = await api.post('/api/v1/auth/refresh', { refreshToken: first.refreshToken });
  assert.equal(replay.status, 401);
  assert.equal((await api.get('/api/v1/auth/me', { token: next.data.tokens.accessToken })).status, 401);
  assert.equal((await api.post('/api/v1/auth/refresh', { refreshToken: next.data.tokens.refreshToken })).status, 401);
});

test('access and refresh tokens expire', async () => {
  await api.post('/__test/times', { accessTtlMs: 0, refreshTtlMs: 0 });
  const tokens = await api.login('demo@brivan.test', 'Demo1234!');
  assert.equal((await api.get('/api/v1/auth/me', { token: tokens.accessToken })).status, 401);
  assert.equal((await api.post('/api/v1/auth/refresh', { refreshToken: tokens.refreshToken })).status, 401);
  await api.post('/__test/times', { defaults: true });
});

test('sign-out ends only its own session; sessions can be listed and revoked', async () => {
  const a = await api.login('demo@brivan.test', 'Demo1234!');
  const b = await api.login('demo@brivan.test', 'Demo1234!');
  const c = await api.login('demo@brivan.test', 'Demo1234!');
  const list = await api.get('/api/v1/auth/sessions', { token: a.accessToken });
  assert.equal(list.data.length, 3);
  assert.deepEqual(Object.keys(list.data[0]).sort(), ['current', 'deviceInfo', 'id', 'ipAddress', 'lastUsedAt']);

  assert.equal((await api.post('/api/v1/auth/logout', undefined, { token: b.accessToken })).status, 200);
  assert.equal((await api.get('/api/v1/auth/me', { token: b.accessToken })).status, 401);
  assert.equal((await api.post('/api/v1/auth/refresh', { refreshToken: b.refreshToken })).status, 401);

  assert.equal((await api.del('/api/v1/auth/sessions', { token: a.accessToken })).status, 200);
  assert.equal((await api.get('/api/v1/auth/me', { token: c.accessToken })).status, 401);
  const left = await api.get('/api/v1/auth/sessions', { token: a.accessToken });
  assert.equal(left.data.length, 1);
  assert.equal((await api.del(`/api/v1/auth/sessions/${left.data[0].id}`, { token: a.accessToken })).status, 200);
  assert.equal((await api.get('/api/v1/auth/me', { token: a.accessToken })).status, 401);
});

test('password reset with a code; every session ends and the new password works', async () => {
  const before = await api.login('demo@brivan.test', 'Demo1234!');
  await api.post('/api/v1/auth/otp/send', { email: 'demo@brivan.test', type: 'reset' });
  const { data: otp } = await api.get('/__test/otp?email=demo@brivan.test&type=reset');
  const { data } = await api.post('/api/v1/auth/otp/verify', {
    email: 'demo@brivan.test',
    code: otp.code,
    type: 'reset',
  });
  const reset = (extra) =>
    api.post('/api/v1/auth/reset-password', {
      email: 'demo@brivan.test',
      verificationToken: data.verificationToken,
      newPassword: 'Fresh1234',
      ...extra,
    });
  assert.equal((await reset({ newPassword: 'weak' })).status, 400);
  assert.equal((await reset({ email: 'mira@brivan.test' })).status, 400, 'the token proves one address');
  assert.equal((await reset()).status, 200);
  assert.equal((await reset()).status, 400, 'used once');
  assert.equal((await api.get('/api/v1/auth/me', { token: before.accessToken })).status, 401);
  assert.equal(
    (await api.post('/api/v1/auth/login', { email: 'demo@brivan.test', password: 'Demo1234!' })).status,
    401,
  );
  assert.equal(
    (await api.post('/api/v1/auth/login', { email: 'demo@brivan.test', password: 'Fresh1234' })).status,
    200,
  );
});

test('forgot-password answers alike for known and unknown addresses', async () => {
  const known = await api.post('/api/v1/auth/forgot-password', { email: 'demo@brivan.test' });
  const unknown = await api.post('/api/v1/auth/forgot-password', { email: 'nobody@brivan.test' });
  assert.deepEqual([known.status, known.data], [unknown.status, unknown.data]);
});

test('change password needs the current password and a code of type change', async () => {
  const tokens = await api.login('mira@brivan.test', 'Mira1234!');
  const other = await api.login('mira@brivan.test', 'Mira1234!');
  const token = tokens.accessToken;
  assert.equal(
    (await api.post('/api/v1/auth/otp/send', { email: 'demo@brivan.test', type: 'change' }, { token })).status,
    403,
  );
  assert.equal((await api.post('/api/v1/auth/otp/send', { email: 'mira@brivan.test', type: 'change' })).status, 401);
  await api.post('/api/v1/auth/otp/send', { email: 'mira@brivan.test', type: 'change' }, { token });
  const { data: otp } = await api.get('/__test/otp?email=mira@brivan.test&type=change');
  const change = (extra) =>
    api.post(
      '/api/v1/auth/change-password',
      { code: otp.code, currentPassword: 'Mira1234!', newPassword: 'Newer1234', ...extra },
      { token },
    );
  const wrong = await change({ currentPassword: 'nope' });
  assert.deepEqual([wrong.status, wrong.data.message], [400, 'Current password is incorrect']);
  assert.equal((await change()).status, 200);
  assert.equal((await api.get('/api/v1/auth/me', { token })).status, 200, 'the asking session stays');
  assert.equal((await api.get('/api/v1/auth/me', { token: other.accessToken })).status, 401);
});

test('complete-setup clears needsSetup and checks the username', async () => {
  const { accessToken: token } = await api.login('demo@brivan.test', 'Demo1234!');
  assert.equal((await api.post('/api/v1/auth/complete-setup', { username: 'mira' }, { token })).status, 409);
  const res = await api.post('/api/v1/auth/complete-setup', { username: 'demo_2', displayName: 'D' }, { token });
  assert.deepEqual([res.data.username, res.data.displayName, res.data.needsSetup], ['demo_2', 'D', false]);
});

test('protected routes refuse missing, malformed and unknown tokens', async () => {
  for (const headers of [{}, { Authorization: 'Basic abc' }, { Authorization: 'Bearer unknown' }]) {
    const res = await api.get('/api/v1/auth/me', { headers });
    assert.deepEqual([res.status, res.data.message], [401, 'Unauthorized']);
  }
});

test('the reset route puts accounts back', async () => {
  await api.register({ email: 'temp@brivan.test', username: 'temp' });
  await api.reset();
  assert.equal(
    (await api.post('/api/v1/auth/login', { email: 'temp@brivan.test', password: 'Secret123' })).status,
    401,
  );
  assert.equal(
    (await api.post('/api/v1/auth/login', { email: 'demo@brivan.test', password: 'Demo1234!' })).status,
    200,
  );
});

test('a POST without a body is accepted; a malformed body is refused', async () => {
  const { accessToken } = await api.login('demo@brivan.test', 'Demo1234!');
  const empty = await fetch(`${api.base}/api/v1/auth/logout`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${accessToken}` },
  });
  assert.equal(empty.status, 200);
  const malformed = await fetch(`${api.base}/api/v1/auth/login`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: '{"email":',
  });
  assert.deepEqual([malformed.status, (await malformed.json()).message], [400, 'Invalid request body']);
});
