// Updates in the real host (its test build) against a stand-in of this file's
// own: the updater facility's check answers, download progress, signature
// verification and the start of a verified installer; then the whole road
// through the start-up splash and the update dialog.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';
import {
  buildTestHost,
  downloadWithProgress,
  startStandin,
  markerInstaller,
  otherKeys,
  relaunched,
  scratch,
  signBytes,
  testBinary,
  updates,
} from '../support/updates.mjs';

process.env.BRIVAN_HOST_BINARY ??= testBinary;
const { invoke, launchHost, splashGone, startDesktop, waitFor } =
  await import('../support/host.mjs');
const { chromium } = await import('playwright-core');

// Waits for the instance the installed update started and ends it; answers how
// many checks and downloads the update service saw by then.
async function cameBack(host) {
  const next = await relaunched(host, { chromium, waitFor });
  try {
    // The new instance's splash checks too, and finds nothing more to install.
    await splashGone(next.page);
  } finally {
    await next.stop();
  }
  return updates.counts();
}

let keys;
let standin;
let desktop;
let host;
let temp;

before(async () => {
  keys = buildTestHost();
  standin = await startStandin();
  // A tray, so that a close request hides the window.
  desktop = await startDesktop({ tray: true });
});

after(async () => {
  await desktop?.stop();
  await standin?.close();
});

describe('the updater facility', () => {
  before(async () => {
    await updates.reset();
    temp = scratch();
    host = await launchHost({ desktop, env: { TMPDIR: temp } });
    // The start-up splash checks once; the update road is ours after it has gone.
    await splashGone(host.page);
  });

  after(async () => {
    await host?.stop();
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
    // Paced, so the first download is surely still running when the second arrives.
    await updates.mode({ download: 'slow' });
    const [first, second] = await Promise.all([
      downloadWithProgress(host.page, 'plugin:updater|download'),
      downloadWithProgress(host.page, 'plugin:updater|download_and_install'),
    ]);
    assert.equal(first.ok, true, first.error);
    assert.equal(second.ok, false);
    assert.match(second.error, /already being downloaded or installed/);
    assert.equal((await updates.counts()).downloads, 1);
  });

  test('a too-large installer is reported as too large', async () => {
    const installer = Buffer.from('installer');
    // Announced beyond the largest installer taken: refused before a byte is fetched.
    await offer(installer, signBytes(keys, installer), { size: 2 * 1024 ** 3 });
    const before = (await updates.counts()).downloads;
    const result = await downloadWithProgress(host.page, 'plugin:updater|download');
    assert.deepEqual(
      [result.ok, result.error],
      [false, 'the installer download failed: the installer is too large'],
    );
    assert.equal((await updates.counts()).downloads, before);
  });

  test('a "no update" answer during a download drops its bytes', async () => {
    const installer = Buffer.alloc(64 * 1024, 2);
    await offer(installer, signBytes(keys, installer));
    await updates.mode({ download: 'slow' });
    const downloading = downloadWithProgress(host.page, 'plugin:updater|download');
    await waitFor(async () => (await updates.counts()).downloads === 1, { what: 'the download' });
    await updates.mode({ check: 'none' });
    assert.deepEqual(await check(), { ok: true, value: null });
    const result = await downloading;
    assert.deepEqual(
      [result.ok, result.error],
      [false, 'the update is no longer offered; check again'],
    );
    assert.deepEqual(await invoke(host.page, 'plugin:updater|install', {}), {
      ok: false,
      error: 'there is no downloaded update to install',
    });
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

  test('a verified installer runs from a private file, then the app starts again', async () => {
    const marker = join(temp, 'installed-marker');
    const installer = markerInstaller(marker);
    await offer(installer, signBytes(keys, installer));
    assert.equal((await downloadWithProgress(host.page, 'plugin:updater|download')).ok, true);
    // The version that comes back is offered nothing further.
    await updates.mode({ check: 'none' });
    void invoke(host.page, 'plugin:updater|install', {}).catch(() => {});
    assert.deepEqual(await host.exited, { code: 0, signal: null });
    // The installer had finished before the process ended.
    assert.equal(existsSync(marker), true);
    await cameBack(host);
    const ran = readFileSync(marker, 'utf8').trim().replace('installed by ', '');
    const dir = join(ran, '..');
    assert.equal(dir.startsWith(join(temp, 'brivan-update-')), true, ran);
    assert.equal(statSync(dir).mode & 0o777, 0o700);
    assert.equal(statSync(ran).mode & 0o777, 0o700);
    assert.deepEqual(readFileSync(ran), installer);
  });
});

describe('an install the app does not outlive', () => {
  let started;
  after(async () => {
    await started?.stop();
  });

  // Processes whose command line holds `text`, with their session.
  const processesWith = (text) =>
    readdirSync('/proc')
      .filter((entry) => /^\d+$/.test(entry))
      .flatMap((pid) => {
        try {
          const cmdline = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
          if (!cmdline.includes(text)) return [];
          const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
          const [, , group, session] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
          return [{ pid: Number(pid), group: Number(group), session: Number(session) }];
        } catch {
          return [];
        }
      });

  test('closed while the installer runs, the install finishes on its own and the new version starts', async () => {
    await updates.reset();
    const temp = scratch();
    const [began, go, marker] = ['began', 'go', 'installed'].map((name) => join(temp, name));
    // The installer waits for the test's word, so that the app is closed while it runs.
    const installer = Buffer.from(
      `#!/bin/sh\n: > '${began}'\nwhile [ ! -e '${go}' ]; do sleep 0.05; done\n` +
        `printf 'installed by %s\\n' "$0" > '${marker}'\n`,
    );
    await updates.publish({ installer, minisig: signBytes(keys, installer) });
    // The splash finds nothing; the update is offered to this test's check, and the new version
    // is offered nothing more.
    await updates.mode({ check: 'none' });
    started = await launchHost({ desktop, env: { TMPDIR: temp } });
    await splashGone(started.page);
    await updates.mode({ check: 'update' });
    assert.equal((await invoke(started.page, 'plugin:updater|check')).ok, true);
    assert.equal((await downloadWithProgress(started.page, 'plugin:updater|download')).ok, true);
    await updates.mode({ check: 'none' });
    assert.equal((await invoke(started.page, 'set_updating', { updating: true })).ok, true);
    void invoke(started.page, 'plugin:updater|install', {}).catch(() => {});
    await waitFor(() => existsSync(began), { what: 'the installer to start' });

    // The installer runs in a session and process group of its own, not the app's.
    const [runner] = processesWith(join(temp, 'brivan-update-'));
    assert.ok(runner, 'the installer is running');
    const app = processesWith(testBinary).find((p) => p.pid === started.proc.pid);
    assert.notEqual(runner.session, app.session);
    assert.notEqual(runner.group, app.group);

    await new Promise((r) => execFile('wmctrl', ['-c', 'Brivan'], { env: desktop.env }, r));
    assert.deepEqual(await started.exited, { code: 0, signal: null });
    assert.equal(existsSync(marker), false, 'the install is still under way');
    writeFileSync(go, '');
    await waitFor(() => existsSync(marker), { what: 'the install to finish' });
    await cameBack(started);
  });
});

describe('the update road', () => {
  let road;
  let dir;

  const launch = async () => {
    dir = scratch();
    road = await launchHost({ desktop, env: { TMPDIR: dir } });
    return road;
  };
  // One instance at a time: a second launch would only hand over to the first.
  afterEach(async () => {
    await road?.stop();
    road = undefined;
  });

  // Texts the page shows from now on, in order, without repeats.
  const recordTexts = (page) =>
    page.evaluate(() => {
      window.__updateTexts = [];
      const note = () => {
        const nodes = document.querySelectorAll(
          '[role=dialog] h2, [role=dialog] p, [data-splash] [role=status]',
        );
        for (const node of nodes) {
          const text = node.textContent;
          if (text && window.__updateTexts.at(-1) !== text && !window.__updateTexts.includes(text))
            window.__updateTexts.push(text);
        }
      };
      new MutationObserver(note).observe(document.body, {
        subtree: true,
        childList: true,
        characterData: true,
      });
      note();
    });
  const texts = (page) => page.evaluate(() => window.__updateTexts);
  const click = (page, name) => page.getByRole('button', { name }).click();
  const dialogTitled = (page, name) =>
    page.getByRole('dialog', { name }).waitFor({ timeout: 20000 });

  test('an update at start is downloaded, verified and installed by the splash, and the app comes back', async () => {
    await updates.reset();
    const marker = join(scratch(), 'splash-installed');
    const installer = markerInstaller(marker);
    await updates.publish({ installer, minisig: signBytes(keys, installer) });
    await updates.mode({ check: ['update', 'none'] });
    const started = await launch();
    assert.deepEqual(await started.exited, { code: 0, signal: null });
    assert.equal(existsSync(marker), true);
    // The instance that came back checked again and downloaded nothing.
    const counts = await cameBack(started);
    assert.equal(counts.downloads, 1);
    assert.ok(counts.checks >= 2, JSON.stringify(counts));
  });

  test('with the service down the splash says so, then the app starts', async () => {
    await updates.reset();
    await updates.mode({ check: 'unreachable' });
    const started = await launch();
    await started.page
      .getByRole('status')
      .filter({ hasText: 'Bağlantı hatası, devam ediliyor...' })
      .waitFor({ timeout: 20000 });
    await splashGone(started.page);
    assert.equal(started.proc.exitCode, null);
  });

  test('a later update is offered, downloaded with progress and installed from the dialog', async () => {
    await updates.reset();
    const marker = join(scratch(), 'dialog-installed');
    // Large enough to come in several chunks.
    const installer = Buffer.concat([
      markerInstaller(marker),
      Buffer.from(`# ${'x'.repeat(4 * 1024 * 1024)}\n`),
    ]);
    await updates.publish({
      installer,
      minisig: signBytes(keys, installer),
      notes: 'Yeni\nharita',
    });
    // The splash finds nothing; the check 3 s after start finds the update; the
    // instance that comes back finds nothing.
    await updates.mode({ check: ['none', 'update', 'none'] });
    const started = await launch();
    await dialogTitled(started.page, 'Yeni Güncelleme Mevcut!');
    await recordTexts(started.page);
    assert.equal(
      await started.page.getByText('v0.8.4 → v0.9.0').count(),
      1,
      'the dialog names both versions',
    );
    // The dialog wears the theme's colours and follows a change of theme; its notes can be
    // selected.
    const look = () =>
      started.page.evaluate(() => {
        const dialog = getComputedStyle(document.querySelector('.update-dialog'));
        const notes = document.querySelector('.update-dialog__notes');
        const start = new Event('selectstart', { bubbles: true, cancelable: true });
        notes.firstChild.dispatchEvent(start);
        return {
          background: dialog.backgroundColor,
          text: dialog.color,
          notes: notes.textContent,
          selectable: getComputedStyle(notes).userSelect === 'text' && !start.defaultPrevented,
        };
      });
    const dark = await look();
    assert.deepEqual(dark, {
      background: 'rgb(19, 19, 26)',
      text: 'rgb(228, 228, 231)',
      notes: 'Yeni\nharita',
      selectable: true,
    });
    await started.page.evaluate(() =>
      document.documentElement.setAttribute('data-theme', 'midnight'),
    );
    assert.deepEqual(await look(), {
      ...dark,
      background: 'rgb(22, 27, 34)',
      text: 'rgb(230, 237, 243)',
    });
    await click(started.page, 'Şimdi Güncelle');
    await dialogTitled(started.page, 'Güncelleme Hazır!');
    const seen = await texts(started.page);
    assert.ok(seen.includes('Güncelleme İndiriliyor...'), seen.join(' | '));
    assert.ok(
      seen.some((t) => /^%\d+$/.test(t)),
      seen.join(' | '),
    );
    void click(started.page, 'Yeniden Başlat').catch(() => {});
    assert.deepEqual(await started.exited, { code: 0, signal: null });
    assert.equal(existsSync(marker), true);
    assert.equal((await cameBack(started)).downloads, 1);
  });

  test('an installer that fails is shown, and the app keeps running', async () => {
    await updates.reset();
    const installer = Buffer.from('#!/bin/sh\nexit 3\n');
    await updates.publish({ installer, minisig: signBytes(keys, installer) });
    await updates.mode({ check: ['none', 'update'] });
    const started = await launch();
    await dialogTitled(started.page, 'Yeni Güncelleme Mevcut!');
    await click(started.page, 'Şimdi Güncelle');
    await dialogTitled(started.page, 'Güncelleme Hazır!');
    await click(started.page, 'Yeniden Başlat');
    await dialogTitled(started.page, 'Güncelleme Hatası');
    assert.equal(await started.page.getByText('the installer failed with exit code 3').count(), 1);
    assert.equal(started.proc.exitCode, null);
  });

  test("an answer that never comes ends the splash's check at 10 s", async () => {
    await updates.reset();
    await updates.mode({ check: 'silent' });
    const started = await launch();
    // The deadline of this wait only guards against a hang.
    await started.page
      .getByRole('status')
      .filter({ hasText: 'Bağlantı hatası, devam ediliyor...' })
      .waitFor({ timeout: 60000 });
    // The app gave up on the check itself, while the stand-in still held the connection
    // open: it drops a silent check only after 20 s, between the app's 10 s and the 30 s
    // a transfer would otherwise be given.
    await waitFor(async () => (await updates.silent())[0] !== 'held', { what: 'the check to end' });
    assert.equal((await updates.silent())[0], 'abandoned');
    await splashGone(started.page);
  });

  test('a refused install leaves the running download and the update flag alone', async () => {
    await updates.reset();
    const started = await launch();
    await splashGone(started.page);
    const installer = Buffer.alloc(64 * 1024, 3);
    await updates.publish({ installer, minisig: signBytes(keys, installer) });
    await updates.mode({ download: 'slow' });
    assert.equal((await invoke(started.page, 'plugin:updater|check')).ok, true);
    assert.deepEqual(await invoke(started.page, 'set_updating', { updating: true }), {
      ok: true,
      value: null,
    });
    const downloading = downloadWithProgress(started.page, 'plugin:updater|download');
    await waitFor(async () => (await updates.counts()).downloads === 1, { what: 'the download' });
    const busy = 'an update is already being downloaded or installed';
    assert.deepEqual(await invoke(started.page, 'plugin:updater|install', {}), {
      ok: false,
      error: busy,
    });
    // The guard still holds: a second download is refused as well.
    const second = await downloadWithProgress(started.page, 'plugin:updater|download');
    assert.deepEqual([second.ok, second.error], [false, busy]);
    assert.equal((await downloading).ok, true);
    // The flag the page set still stands: a close request ends the process.
    await new Promise((r) => execFile('wmctrl', ['-c', 'Brivan'], { env: desktop.env }, r));
    assert.deepEqual(await started.exited, { code: 0, signal: null });
  });

  test('a failed install is shown and closing the window hides it to the tray again', async () => {
    await updates.reset();
    const installer = Buffer.from('not a program\n');
    await updates.publish({ installer, minisig: signBytes(keys, installer) });
    await updates.mode({ check: ['none', 'update'] });
    const started = await launch();
    await dialogTitled(started.page, 'Yeni Güncelleme Mevcut!');
    await click(started.page, 'Şimdi Güncelle');
    await dialogTitled(started.page, 'Güncelleme Hazır!');
    await click(started.page, 'Yeniden Başlat');
    await dialogTitled(started.page, 'Güncelleme Hatası');
    assert.equal(await started.page.getByText('the installer could not be started').count(), 1);
    await new Promise((r) => execFile('wmctrl', ['-c', 'Brivan'], { env: desktop.env }, r));
    await waitFor(
      async () => (await invoke(started.page, 'plugin:window|is_visible')).value === false,
      { what: 'the window to hide' },
    );
    assert.equal(started.proc.exitCode, null);
  });
});
