// A build without an update key cannot verify an update, so it offers none:
// its check answers "no update" at once, without asking the update service,
// and it never downloads an installer.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { root } from '../support/updates.mjs';

const out = join(root, 'build/test-updater-nokey');
process.env.BRIVAN_HOST_BINARY = join(out, 'brivan');
const { invoke, launchHost, splashGone, startDesktop } = await import('../support/host.mjs');

let standin;
let standinUrl;
let desktop;
let host;

async function control(path, body) {
  const res = await fetch(`${standinUrl}/__test/updates/${path}`, {
    method: body === undefined ? 'GET' : 'POST',
    headers: body === undefined ? {} : { 'content-type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  return res.json();
}

before(async () => {
  execFileSync(join(root, 'scripts/build-test-updater'), {
    env: { ...process.env, BRIVAN_TEST_UPDATER_KEY: 'none' },
    stdio: ['ignore', 'inherit', 'inherit'],
  });
  const settings = JSON.parse(readFileSync(join(out, 'settings.json'), 'utf8'));
  assert.equal(settings.updaterPubkey, '');
  standinUrl = settings.apiUrl;
  const { createStandin } = await import(join(root, 'standin/lib/app.mjs'));
  standin = await createStandin({ port: Number(new URL(standinUrl).port) });
  await standin.listen();
  desktop = await startDesktop();
});

after(async () => {
  await host?.stop();
  await desktop?.stop();
  await standin?.close();
});

test('an offered update is no update, the service is never asked and nothing is downloaded', async () => {
  const installer = Buffer.from('#!/bin/sh\nexit 0\n');
  await control('release', { version: '0.9.0', installer: installer.toString('base64') });
  host = await launchHost({ desktop });
  // The splash's own check at start has come and gone without a download.
  await splashGone(host.page);
  assert.deepEqual(await invoke(host.page, 'plugin:updater|check'), { ok: true, value: null });
  // The later periodic check, 3 s after start, offers nothing either.
  await new Promise((r) => setTimeout(r, 4000));
  assert.deepEqual(await control('counts'), { checks: 0, downloads: 0 });
  assert.equal(host.proc.exitCode, null);
});
