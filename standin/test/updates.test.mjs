import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { createStandin } from '../lib/app.mjs';
import { exportKeyPair, generateKeyPair, importKeyPair, signBytes } from '../lib/minisign.mjs';

let standin;
let base;

before(async () => {
  standin = await createStandin();
  base = `http://127.0.0.1:${await standin.listen()}`;
});
after(() => standin.close());

const post = (path, body) =>
  fetch(`${base}${path}`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify(body),
  }).then((r) => r.json());

const installer = Buffer.from('#!/bin/sh\necho installed\n'.repeat(40));

async function publish(extra = {}) {
  await post('/__test/updates/reset', {});
  await post('/__test/updates/release', {
    version: '0.9.0',
    notes: 'Yeni\nsürüm',
    publishedAt: '2025-06-01T12:00:00Z',
    os: 'linux',
    arch: 'x86_64',
    installer: installer.toString('base64'),
    minisig: 'signature text',
    ...extra,
  });
}

test('the check answers by the chosen mode', async () => {
  await publish();
  const cases = [
    [{ check: 'none' }, 204, null],
    [{ check: 500 }, 500, null],
    [{ check: 'malformed' }, 200, 'not JSON'],
    [{ check: 'update' }, 200, 'description'],
  ];
  for (const [mode, status, body] of cases) {
    await post('/__test/updates/mode', mode);
    const res = await fetch(`${base}/api/v1/updates/check`);
    assert.equal(res.status, status, JSON.stringify(mode));
    const text = await res.text();
    if (body === 'not JSON') assert.throws(() => JSON.parse(text));
    if (body === 'description') {
      assert.deepEqual(JSON.parse(text), {
        schema: 'brivan-release/1',
        version: '0.9.0',
        notes: 'Yeni\nsürüm',
        publishedAt: '2025-06-01T12:00:00Z',
        installers: [
          {
            os: 'linux',
            arch: 'x86_64',
            url: `${base}/api/v1/updates/installers/brivan-0.9.0`,
            size: installer.length,
            minisig: 'signature text',
          },
        ],
      });
    }
  }
  await post('/__test/updates/mode', { check: ['none', 500, 'update'] });
  const statuses = [];
  for (let i = 0; i < 4; i++) statuses.push((await fetch(`${base}/api/v1/updates/check`)).status);
  assert.deepEqual(statuses, [204, 500, 200, 200]);

  await post('/__test/updates/mode', { check: 'unreachable' });
  await assert.rejects(fetch(`${base}/api/v1/updates/check`));
});

test('a silent check holds its connection until the caller gives up', async () => {
  await post('/__test/updates/reset', {});
  await post('/__test/updates/mode', { check: 'silent' });
  const silent = async () => (await fetch(`${base}/__test/updates/silent`)).json();
  const caller = new AbortController();
  const pending = fetch(`${base}/api/v1/updates/check`, { signal: caller.signal });
  while ((await silent()).length === 0) await new Promise((r) => setTimeout(r, 20));
  assert.deepEqual(await silent(), ['held']);
  caller.abort();
  await assert.rejects(pending);
  while ((await silent())[0] === 'held') await new Promise((r) => setTimeout(r, 20));
  assert.deepEqual(await silent(), ['abandoned']);
});

test('the installer comes with or without a length, or fails', async () => {
  await publish();
  const url = `${base}/api/v1/updates/installers/brivan-0.9.0`;
  for (const [download, status, length] of [
    ['sized', 200, String(installer.length)],
    ['unsized', 200, null],
    ['fail', 500, undefined],
  ]) {
    await post('/__test/updates/mode', { download });
    const res = await fetch(url);
    assert.equal(res.status, status, download);
    if (length !== undefined) assert.equal(res.headers.get('content-length'), length, download);
    const bytes = Buffer.from(await res.arrayBuffer());
    if (status === 200) assert.deepEqual(bytes, installer, download);
  }
  assert.equal((await fetch(`${base}/api/v1/updates/installers/brivan-0.8.0`)).status, 404);
  assert.deepEqual(await (await fetch(`${base}/__test/updates/counts`)).json(), {
    checks: 0,
    downloads: 4,
  });
});

test('signatures made here verify with minisign itself', (t) => {
  if (spawnSync('minisign', ['-v']).status !== 0) return t.skip('minisign is not installed');
  const dir = mkdtempSync(join(tmpdir(), 'brivan-minisign-'));
  try {
    const keys = importKeyPair(exportKeyPair(generateKeyPair()));
    const other = generateKeyPair();
    writeFileSync(join(dir, 'key.pub'), keys.publicKeyFile);
    writeFileSync(join(dir, 'file'), installer);
    const cases = [
      ['prehashed', signBytes(keys, installer), 0],
      ['legacy', signBytes(keys, installer, { legacy: true }), 0],
      ['other key', signBytes(other, installer), 1],
      ['other bytes', signBytes(keys, Buffer.from('other')), 1],
    ];
    for (const [name, signature, status] of cases) {
      writeFileSync(join(dir, 'file.minisig'), signature);
      const run = spawnSync('minisign', [
        '-V',
        '-q',
        '-p',
        join(dir, 'key.pub'),
        '-m',
        join(dir, 'file'),
      ]);
      assert.equal(run.status, status, name);
    }
    assert.equal(Buffer.from(keys.setting, 'base64').toString(), keys.publicKeyFile);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
