import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { request as httpRequest } from 'node:http';
import { dirname, join } from 'node:path';
import { after, beforeEach, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { createStandin } from '../lib/app.mjs';
import { demoAccountsLine } from '../lib/state.mjs';
import { startStandin } from './client.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const api = await startStandin();
after(() => api.close());
beforeEach(async () => {
  await api.reset();
  await api.post('/__test/times', { otpCooldownMs: 0 });
});

const outboxPage = async () => {
  const res = await fetch(`${api.base}/outbox`);
  assert.equal(res.status, 200);
  assert.match(res.headers.get('content-type'), /^text\/html/);
  assert.equal(res.headers.get('cache-control'), 'no-store');
  return res.text();
};

// The page as data: each address with its messages' subjects and codes, in page order.
const readOutbox = (html) =>
  [...html.matchAll(/<h2>(.*?)<\/h2>([\s\S]*?)<\/table>/g)].map(([, address, table]) => ({
    address,
    messages: [...table.matchAll(/<td>([^<]*)<\/td><td><code>(\d{6})<\/code>/g)].map(([, subject, code]) => [
      subject,
      code,
    ]),
  }));

const lastCode = async (email, type) =>
  (await api.get(`/__test/otp?email=${encodeURIComponent(email)}&type=${type}`)).data.code;

test('a registration code sent to an address shows on the outbox page', async () => {
  assert.match(await outboxPage(), /No e-mail has been sent yet/);
  assert.equal((await api.post('/api/v1/auth/otp/send', { email: 'Nova@Brivan.test', type: 'register' })).status, 200);
  const code = await lastCode('nova@brivan.test', 'register');
  assert.deepEqual(readOutbox(await outboxPage()), [
    { address: 'nova@brivan.test', messages: [['Your Brivan registration code', code]] },
  ]);
});

test('the latest messages per address, newest first, reset codes too', async () => {
  await api.post('/api/v1/auth/otp/send', { email: 'nova@brivan.test', type: 'register' });
  const first = await lastCode('nova@brivan.test', 'register');
  await api.post('/api/v1/auth/forgot-password', { email: 'demo@brivan.test' });
  const reset = await lastCode('demo@brivan.test', 'reset');
  // No account, no e-mail: the answer is the same, the outbox stays as it was.
  await api.post('/api/v1/auth/forgot-password', { email: 'nobody@brivan.test' });
  await api.post('/api/v1/auth/otp/send', { email: 'nova@brivan.test', type: 'register' });
  const second = await lastCode('nova@brivan.test', 'register');

  assert.deepEqual(readOutbox(await outboxPage()), [
    {
      address: 'nova@brivan.test',
      messages: [
        ['Your Brivan registration code', second],
        ['Your Brivan registration code', first],
      ],
    },
    { address: 'demo@brivan.test', messages: [['Your Brivan password reset code', reset]] },
  ]);
  await api.reset();
  assert.match(await outboxPage(), /No e-mail has been sent yet/);
});

test('an address is shown as text, never as markup', async () => {
  const email = '<img/src=x/onerror=alert(1)>@brivan.test';
  assert.equal((await api.post('/api/v1/auth/otp/send', { email, type: 'register' })).status, 200);
  const html = await outboxPage();
  assert.ok(html.includes('&lt;img/src=x/onerror=alert(1)&gt;@brivan.test'));
  assert.ok(!html.includes('<img'));
});

function getWithHost(host) {
  return new Promise((resolve, reject) => {
    const req = httpRequest(`${api.base}/outbox`, { headers: { host } }, (res) => {
      res.resume();
      res.on('end', () => resolve(res.statusCode));
    });
    req.on('error', reject);
    req.end();
  });
}

test('the page answers only under a loopback host name', async () => {
  const port = new URL(api.base).port;
  for (const [host, status] of [
    [`127.0.0.1:${port}`, 200],
    [`localhost:${port}`, 200],
    [`brivan-outbox.example:${port}`, 404],
    ['attacker.example', 404],
  ]) {
    assert.equal(await getWithHost(host), status, host);
  }
});

test('the page is absent when the test routes are off', async () => {
  process.env.BRIVAN_STANDIN_TEST_ROUTES = '0';
  const standin = await createStandin();
  delete process.env.BRIVAN_STANDIN_TEST_ROUTES;
  try {
    await standin.listen();
    const res = await fetch(`http://127.0.0.1:${standin.port}/outbox`);
    assert.equal(res.status, 404);
  } finally {
    await standin.close();
  }
});

test('codes reach the outbox, never the output of the stand-in', async () => {
  const server = spawn(process.execPath, [join(root, 'server.mjs')], {
    env: { ...process.env, BRIVAN_STANDIN_PORT: '0' },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  server.stdout.on('data', (d) => (output += d));
  server.stderr.on('data', (d) => (output += d));
  const closed = new Promise((r) => server.on('close', r));
  try {
    while (!/listening on (\S+)/.test(output)) {
      assert.equal(server.exitCode, null, output);
      await new Promise((r) => setTimeout(r, 50));
    }
    const base = /listening on (\S+)/.exec(output)[1];
    const post = (path, body) =>
      fetch(`${base}${path}`, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify(body) });
    await post('/api/v1/auth/otp/send', { email: 'quiet@brivan.test', type: 'register' });
    await post('/api/v1/auth/forgot-password', { email: 'demo@brivan.test' });
    const codes = [...(await (await fetch(`${base}/outbox`)).text()).matchAll(/<code>(\d{6})<\/code>/g)].map((m) => m[1]);
    assert.equal(codes.length, 2);
    server.kill('SIGTERM');
    await closed;
    for (const code of codes) assert.ok(!output.includes(code), 'no code in the output');
  } finally {
    server.kill('SIGKILL');
  }
});

test('the README names the demo accounts in the line the local run prints', () => {
  const readme = readFileSync(join(root, '../README.md'), 'utf8');
  assert.ok(readme.includes(demoAccountsLine()), `the README holds "${demoAccountsLine()}"`);
});

test('the demo accounts are friends with a conversation, also after a reset', async () => {
  await api.reset();
  const { accessToken: token } = await api.login('demo@brivan.test', 'Demo1234!');
  const friends = (await api.get('/api/v1/friends', { token })).data;
  assert.deepEqual(
    friends.map((f) => f.friend.username),
    ['mira'],
  );
  const dm = (await api.post('/api/v1/dm', { targetUserId: 'u-mira' }, { token })).data;
  assert.equal(dm.id, 'dm-demo');
  assert.deepEqual(dm.members.map((m) => m.username).sort(), ['demo', 'mira']);
  assert.equal(dm.lastMessage.content, 'Olur, 21:00 gibi sunucuda buluşalım.');
});
