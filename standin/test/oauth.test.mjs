import assert from 'node:assert/strict';
import { after, beforeEach, test } from 'node:test';
import { startStandin } from './client.mjs';

const api = await startStandin();
after(() => api.close());
beforeEach(() => api.reset());

// Walks the provider page as a browser would: start, then submit the account.
async function browserSignIn(provider, account, { referer } = {}) {
  const start =
    provider === 'google' ? '/api/v1/auth/google/start?source=desktop' : '/api/v1/auth/steam?source=desktop';
  const page = await api.get(start, { headers: referer ? { Referer: referer } : {} });
  assert.equal(page.status, 200);
  const flow = /name="flow" value="([^"]+)"/.exec(page.data)[1];
  const done = await api.get(`/api/v1/auth/${provider}/finish?flow=${flow}&account=${encodeURIComponent(account)}`);
  const result = JSON.parse(/const result = (.*);/.exec(done.data)[1]);
  const openerOrigin = JSON.parse(/const openerOrigin = (.*);/.exec(done.data)[1]);
  const link = /href="(brivan:[^"]+)"/.exec(done.data)[1].replace(/&amp;/g, '&');
  return { flow, result, openerOrigin, link, status: done.status };
}

test('Google with a known address signs in and answers through the link', async () => {
  const { result, link, openerOrigin } = await browserSignIn('google', 'demo@brivan.test');
  assert.equal(result.type, 'brivan-oauth');
  assert.equal(openerOrigin, null);
  const url = new URL(link);
  assert.equal(`${url.protocol}//${url.host}${url.pathname}`, 'brivan://auth/callback');
  assert.equal(url.searchParams.get('token'), result.accessToken);
  const me = await api.get('/api/v1/auth/me', { token: url.searchParams.get('token') });
  assert.equal(me.data.googleId, 'google-demo@brivan.test');
});

test('the popup answers only an opener of an allowed origin', async () => {
  for (const [referer, expected] of [
    ['http://127.0.0.1:4173/login', 'http://127.0.0.1:4173'],
    ['app://localhost/login', 'app://localhost'],
    ['https://evil.example/', null],
  ]) {
    const { openerOrigin } = await browserSignIn('google', 'demo@brivan.test', { referer });
    assert.equal(openerOrigin, expected, referer);
  }
});

test('a new Google account is handed over with a profile token bound to its address', async () => {
  const { result, link } = await browserSignIn('google', 'New.Player@brivan.test');
  assert.deepEqual(
    { ...result, oauthProfileToken: '' },
    { type: 'brivan-oauth-profile', oauthProfileToken: '', email: 'new.player@brivan.test', provider: 'google' },
  );
  const params = new URL(link).searchParams;
  assert.deepEqual([params.get('type'), params.get('provider')], ['profile', 'google']);

  const register = (extra) =>
    api.post('/api/v1/auth/register', {
      username: 'newplayer',
      password: 'Secret123',
      kvkkConsent: true,
      dataProcessingConsent: true,
      oauthToken: result.oauthProfileToken,
      ...extra,
    });
  assert.equal((await register({ email: 'someone.else@brivan.test' })).data.message, 'Email does not match');
  const ok = await register({ email: 'new.player@brivan.test' });
  assert.equal(ok.status, 201);
  assert.equal(ok.data.user.email, 'new.player@brivan.test');
  // Signing in through Google again finds the account.
  assert.equal((await browserSignIn('google', 'new.player@brivan.test')).result.type, 'brivan-oauth');
});

test('a new Steam account proves an address with a code before registering', async () => {
  const { result } = await browserSignIn('steam', 'gabe');
  assert.deepEqual([result.type, result.email, result.provider], ['brivan-oauth-profile', '', 'steam']);
  const body = {
    email: 's@brivan.test',
    username: 'steamer',
    password: 'Secret123',
    kvkkConsent: true,
    dataProcessingConsent: true,
    oauthToken: result.oauthProfileToken,
  };
  assert.equal((await api.post('/api/v1/auth/register', body)).data.message, 'Verify your email first');
  await api.post('/api/v1/auth/otp/send', { email: 's@brivan.test', type: 'register' });
  const { data: otp } = await api.get('/__test/otp?email=s@brivan.test&type=register');
  const { data } = await api.post('/api/v1/auth/otp/verify', {
    email: 's@brivan.test',
    code: otp.code,
    type: 'register',
  });
  const ok = await api.post('/api/v1/auth/register', { ...body, verificationToken: data.verificationToken });
  assert.equal(ok.status, 201);
  assert.equal((await browserSignIn('steam', 'gabe')).result.type, 'brivan-oauth');
});

test('a flow finishes once and only for its own provider', async () => {
  const page = await api.get('/api/v1/auth/steam?source=desktop');
  const flow = /name="flow" value="([^"]+)"/.exec(page.data)[1];
  assert.equal((await api.get(`/api/v1/auth/google/finish?flow=${flow}&account=a@b.co`)).status, 400);
  const page2 = await api.get('/api/v1/auth/google/start?source=desktop');
  const flow2 = /name="flow" value="([^"]+)"/.exec(page2.data)[1];
  assert.equal((await api.get(`/api/v1/auth/google/finish?flow=${flow2}&account=a@b.co`)).status, 200);
  assert.equal((await api.get(`/api/v1/auth/google/finish?flow=${flow2}&account=a@b.co`)).status, 400);
});

test('page text is escaped', async () => {
  const page = await api.get('/api/v1/auth/google/start?source=desktop');
  const flow = /name="flow" value="([^"]+)"/.exec(page.data)[1];
  const done = await api.get(`/api/v1/auth/steam/finish?flow=${flow}&account=${encodeURIComponent('</script><b>')}`);
  assert.equal(done.status, 400);
  const { result } = await browserSignIn('steam', '</script><img src=x>');
  assert.equal(result.type, 'brivan-oauth-profile');
});
