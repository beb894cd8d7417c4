import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createStandin, isAllowedOrigin } from '../lib/app.mjs';

test('health answers with CORS for the app origin only', async () => {
  const standin = await createStandin();
  const port = await standin.listen();
  try {
    const ok = await fetch(`http://127.0.0.1:${port}/api/v1/health`, { headers: { Origin: 'app://localhost' } });
    assert.equal(ok.status, 200);
    assert.deepEqual(await ok.json(), { status: 'ok' });
    assert.equal(ok.headers.get('access-control-allow-origin'), 'app://localhost');

    const other = await fetch(`http://127.0.0.1:${port}/api/v1/health`, { headers: { Origin: 'https://evil.example' } });
    assert.equal(other.headers.get('access-control-allow-origin'), null);
  } finally {
    await standin.close();
  }
});

test('allowed origins', () => {
  for (const [origin, allowed] of [
    ['app://localhost', true],
    ['http://127.0.0.1:5173', true],
    ['http://localhost:4173', true],
    ['https://127.0.0.1', false],
    ['app://evil', false],
    ['http://127.0.0.1.evil.example', false],
    [undefined, false],
  ]) {
    assert.equal(isAllowedOrigin(origin), allowed, String(origin));
  }
});
