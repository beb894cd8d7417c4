// The updater facility of the real host (its test build) against the stand-in's
// update service: check answers, download progress, signature verification and
// the start of a verified installer.
import assert from 'node:assert/strict';
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  buildTestHost,
  downloadWithProgress,
  startStandin,
  markerInstaller,
  otherKeys,
  scratch,
  signBytes,
  testBinary,
  updates,
} from '../support/updates.mjs';

process.env.BRIVAN_HOST_BINARY ??= testBinary;
const { invoke, launchHost, startDesktop, waitFor } = await import('../support/host.mjs');

let keys;
let standin;
let desktop;
let host;
let temp;

before(async () => {
  keys = buildTestHost();
  standin = await startStandin();
  await updates.reset();
  desktop = await startDesktop();
  temp = scratch();
  host = await launchHost({ desktop, env: { TMPDIR: temp } });
  // The start-up splash checks once; the update road is ours after it has gone.
  await waitFor(() => host.page.evaluate(() => !document.querySelector('[data-splash]')), {
    timeout: 20000,
    what: 'the splash to finish',
  });
});

after(async () => {
  await host?.stop();
  await desktop?.stop();
  await updates.reset().catch(() => {});
  await standin?.close();
});

const check = () => invoke(host.page, 'plugin:updater|check');

async function offer(installer, minisig, extra = {}) {
  await updates.reset();
  await updates.publish({ installer, minisig, ...extra });
  const checked = await check();
  assert.equal(checked.ok, true, checked.error);
  return checked.value;
}

test('a check answers an update only for a newer version', async () => {
  const installer = Buffer.from('installer');
  const cases = [
    ['no update (204)', { check: 'none' }, null, { ok: true, value: null }],
    ['newer version', { check: 'update' }, '0.9.0', 'update'],
    ['newer patch', { check: 'update' }, '0.8.5', 'update'],
    ['equal version', { check: 'update' }, '0.8.4', { ok: true, value: null }],
    ['older version', { check: 'update' }, '0.8.3', { ok: true, value: null }],
    ['server error', { check: 500 }, '0.9.0', /answered 500/],
    ['malformed answer', { check: 'malformed' }, '0.9.0', /not a JSON object/],
    ['service unreachable', { check: 'unreachable' }, '0.9.0', /update check failed/],
  ];
  for (const [name, mode, version, expected] of cases) {
    await updates.reset();
    if (version) {
      await updates.publish({
        version,
        installer,
        minisig: signBytes(keys, installer),
        notes: 'Satır 1\nSatır 2',
        publishedAt: '2025-06-01T12:00:00Z',
      });
    }
    await updates.mode(mode);
    const answer = await check();
    if (expected === 'update') {
      assert.equal(answer.ok, true, `${name}: ${answer.error}`);
      const { rid, ...shown } = answer.value;
      assert.equal(typeof rid, 'number', name);
      assert.deepEqual(
        shown,
        {
          currentVersion: '0.8.4',
          version,
          date: '2025-06-01T12:00:00Z',
          body: 'Satır 1\nSatır 2',
        },
        name,
      );
    } else if (expected instanceof RegExp) {
      assert.equal(answer.ok, false, name);
      assert.match(answer.error, expected, name);
    } else {
      assert.deepEqual(answer, expected, name);
    }
  }
});

test('download progress arrives in order, with and without a length', async () => {
  const installer = Buffer.alloc(256 * 1024, 7);
  for (const download of ['sized', 'unsized']) {
    await offer(installer, signBytes(keys, installer));
    await updates.mode({ download });
    const result = await downloadWithProgress(host.page, 'plugin:updater|download');
    assert.equal(result.ok, true, `${download}: ${result.error}`);
    const names = result.events.map((e) => e.event);
    assert.equal(names[0], 'Started', download);
    assert.equal(names.at(-1), 'Finished', download);
    assert.ok(
      names.slice(1, -1).every((n) => n === 'Progress'),
      `${download}: ${names.join(',')}`,
    );
    const started = result.events[0].data;
    assert.deepEqual(started, download === 'sized' ? { contentLength: installer.length } : {});
    const total = result.events
      .filter((e) => e.event === 'Progress')
      .reduce((sum, e) => sum + e.data.chunkLength, 0);
    assert.equal(total, installer.length, download);
  }
});

test('a failed download reports its failure and ends without "Finished"', async () => {
  const installer = Buffer.from('installer');
  await offer(installer, signBytes(keys, installer));
  await updates.mode({ download: 'fail' });
  const result = await downloadWithProgress(host.page, 'plugin:updater|download');
  assert.equal(result.ok, false);
  assert.match(result.error, /answered 500/);
  assert.equal(
    result.events.some((e) => e.event === 'Finished'),
    false,
  );
});

test('a second download while one runs is refused', async () => {
  const installer = Buffer.alloc(64 * 1024, 1);
  await offer(installer, signBytes(keys, installer));
  const [first, second] = await Promise.all([
    downloadWithProgress(host.page, 'plugin:updater|download'),
    downloadWithProgress(host.page, 'plugin:updater|download_and_install'),
  ]);
  assert.equal(first.ok, true, first.error);
  assert.equal(second.ok, false);
  assert.match(second.error, /already being downloaded or installed/);
  assert.equal((await updates.counts()).downloads, 1);
});

test('a bad or missing signature keeps nothing and runs nothing', async () => {
  const marker = join(temp, 'bad-signature-marker');
  const installer = markerInstaller(marker);
  const cases = [
    ['signed by another key', signBytes(otherKeys(), installer), /signed with another key/],
    ['signature of other bytes', signBytes(keys, Buffer.from('other')), /does not match/],
    [
      'trusted comment altered',
      signBytes(keys, installer).replace(/^trusted comment: /m, 'trusted comment: x'),
      /trusted comment/,
    ],
    ['no signature', undefined, /has no signature/],
    ['not a signature', 'hello', /malformed/],
  ];
  for (const [name, minisig, reason] of cases) {
    await offer(installer, minisig);
    const downloaded = await downloadWithProgress(host.page, 'plugin:updater|download');
    assert.equal(downloaded.ok, false, name);
    assert.match(downloaded.error, reason, name);
    const installed = await invoke(host.page, 'plugin:updater|install', {});
    assert.deepEqual(
      installed,
      { ok: false, error: 'there is no downloaded update to install' },
      name,
    );
    const both = await downloadWithProgress(host.page, 'plugin:updater|download_and_install');
    assert.equal(both.ok, false, name);
    assert.match(both.error, reason, name);
  }
  assert.equal(existsSync(marker), false);
  assert.deepEqual(
    readdirSync(temp).filter((f) => f.startsWith('brivan-update-')),
    [],
  );
});

test('an installer that cannot start is reported and the host keeps running', async () => {
  const installer = Buffer.from('this is not a program\n');
  await offer(installer, signBytes(keys, installer));
  assert.equal((await downloadWithProgress(host.page, 'plugin:updater|download')).ok, true);
  const installed = await invoke(host.page, 'plugin:updater|install', {});
  assert.deepEqual(installed, { ok: false, error: 'the installer could not be started' });
  assert.equal((await invoke(host.page, 'get_platform')).ok, true);
});

test('a verified installer runs from a private file and the process ends', async () => {
  const marker = join(temp, 'installed-marker');
  const installer = markerInstaller(marker);
  await offer(installer, signBytes(keys, installer));
  assert.equal((await downloadWithProgress(host.page, 'plugin:updater|download')).ok, true);
  void invoke(host.page, 'plugin:updater|install', {}).catch(() => {});
  assert.deepEqual(await host.exited, { code: 0, signal: null });
  await waitFor(() => existsSync(marker), { what: 'the installer marker' });
  const ran = readFileSync(marker, 'utf8').trim().replace('installed by ', '');
  const dir = join(ran, '..');
  assert.equal(dir.startsWith(join(temp, 'brivan-update-')), true, ran);
  assert.equal(statSync(dir).mode & 0o777, 0o700);
  assert.equal(statSync(ran).mode & 0o777, 0o700);
  assert.deepEqual(readFileSync(ran), installer);
});
