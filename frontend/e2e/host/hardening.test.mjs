// The real host under stress: ending signals, new-window requests, quitting
// with a capture running and a notification service that never answers.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { freshAccount } from '../support/accounts.mjs';
import { invoke, launchHost, sleep, startDesktop, waitFor } from '../support/host.mjs';
import { browserScript, loggedLines } from '../support/recordingBrowser.mjs';

// CPU seconds used so far by `pid` and every process below it.
function treeCpuSeconds(pid) {
  const children = new Map();
  const own = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      own.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / 100);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  let total = 0;
  const walk = (p) => {
    total += own.get(p) ?? 0;
    for (const c of children.get(p) ?? []) walk(c);
  };
  walk(pid);
  return total;
}

// How the host ended; fails the test when it is still running after a deadline that
// only guards against a hang (an orderly exit needs a small part of it on any machine).
async function exited(host, what) {
  let timer;
  const hang = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: the host still runs after 30 s`)), 30000);
  });
  try {
    return await Promise.race([host.exited, hang]);
  } finally {
    clearTimeout(timer);
  }
}

describe('ending signals', () => {
  let desktop;
  before(async () => {
    desktop = await startDesktop();
  });
  after(async () => {
    await desktop?.stop();
  });

  for (const signal of ['SIGTERM', 'SIGINT', 'SIGHUP']) {
    test(`${signal} one second after signing in ends with 0 and keeps the session`, async () => {
      const account = await freshAccount('hard');
      let host = await launchHost({ desktop, env: { BROWSER: 'true' } });
      try {
        await host.page.evaluate(() => localStorage.clear());
        await host.page.reload();
        await host.page.waitForURL(/\/login$/, { timeout: 20000 });
        await host.page.getByLabel('Email').fill(account.email);
        await host.page.getByLabel('Password').fill(account.password);
        await host.page.getByRole('button', { name: 'Log In' }).click();
        await waitFor(() => host.page.evaluate(() => !!localStorage.getItem('brivan_token')), {
          what: 'the sign-in',
        });
        await sleep(1000);
        host.proc.kill(signal);
        assert.deepEqual(await exited(host, signal), { code: 0, signal: null });
      } finally {
        await host.stop();
      }
      // The next start finds what the page stored: it is signed in.
      host = await launchHost({ desktop, env: { BROWSER: 'true' } });
      try {
        await host.page.locator('.main-layout').waitFor({ timeout: 20000 });
        assert.notEqual(await host.page.evaluate(() => localStorage.getItem('brivan_token')), null);
      } finally {
        await host.stop();
      }
    });
  }
});

describe('one running host', () => {
  let desktop;
  let host;
  let opened;
  let waiting;
  let release;
  before(async () => {
    desktop = await startDesktop();
    // The system browser is a script, the desktop's handler of web links, that notes
    // each address it is given, then holds on until the test releases it and notes
    // the address again as opened.
    opened = join(desktop.home, 'opened.txt');
    waiting = join(desktop.home, 'waiting.txt');
    release = join(desktop.home, 'release');
    const browser = browserScript(
      desktop,
      `printf '%s\\n' "$1" >> '${waiting}'\n` +
        `while [ ! -e '${release}' ]; do sleep 0.05; done\n` +
        `printf '%s\\n' "$1" >> '${opened}'\n`,
    );
    host = await launchHost({ desktop, env: { BROWSER: browser } });
  });
  after(async () => {
    await host?.stop();
    await desktop?.stop();
  });

  test('window.open answers null at once and the page stays idle', async () => {
    // Hidden, the page paints nothing: what the tree then burns is the requests' doing.
    await invoke(host.page, 'plugin:window|hide');
    const lines = (file) => loggedLines(file).sort();
    const allowed = ['http://127.0.0.1:9/x', 'https://brivan.example/terms'];
    // Every call answers while the system browser is still held: the page never waits
    // for the browser it hands an address to.
    let hung;
    const answers = await Promise.race([
      host.page.evaluate(() =>
        [
          'https://brivan.example/terms',
          'http://127.0.0.1:9/x',
          'file:///etc/passwd',
          'javascript:1',
        ].map((url) => ({ url, isNull: window.open(url, '_blank') === null })),
      ),
      new Promise((_, reject) => {
        hung = setTimeout(
          () => reject(new Error('window.open still had not answered after 30 s')),
          30000,
        );
      }),
    ]).finally(() => clearTimeout(hung));
    for (const a of answers) assert.equal(a.isNull, true, a.url);
    // The allowed addresses reached the system browser, the others nothing.
    await waitFor(() => lines(waiting).length >= 2, { what: 'the system browser' });
    assert.deepEqual(lines(opened), [], 'the browsers are still held');
    writeFileSync(release, '');
    await waitFor(() => lines(opened).length >= 2, { what: 'the released browsers' });
    await sleep(5000);
    const before = treeCpuSeconds(host.proc.pid);
    await sleep(2000);
    const used = treeCpuSeconds(host.proc.pid) - before;
    assert.ok(used < 0.5, `the process tree used ${used} s of CPU in 2 s`);
    assert.deepEqual(lines(waiting), allowed);
    assert.deepEqual(lines(opened), allowed);
    assert.equal(host.proc.exitCode, null);
  });
});

describe('quitting with a capture running', () => {
  test('the capture threads end with the app, at once', async () => {
    const desktop = await startDesktop();
    let host;
    try {
      host = await launchHost({ desktop });
      await host.page.evaluate(() => {
        window.__frames = 0;
        window.__channel = window.__BRIVAN_IPC__.channel(() => (window.__frames += 1));
      });
      const started = await host.page.evaluate(() =>
        window.__BRIVAN_IPC__.invoke('start_capture', {
          sourceId: 0,
          sourceType: 'screen',
          fps: 1,
          channel: window.__channel,
        }),
      );
      assert.equal(started, null);
      await waitFor(() => host.page.evaluate(() => window.__frames >= 1), { what: 'a frame' });
      // Well inside the one-second interval: the thread is asleep.
      await sleep(200);
      // The quit wakes the sleeping thread (the unit tests of the capture loop hold
      // that with intervals of a day); here the app has to end with it, cleanly.
      host.proc.kill('SIGTERM');
      assert.deepEqual(await exited(host, 'quitting with a capture asleep'), {
        code: 0,
        signal: null,
      });
    } finally {
      await host?.stop();
      await desktop.stop();
    }
  });
});

describe('a notification service that never answers', () => {
  test('costs the window nothing', async () => {
    const desktop = await startDesktop();
    const bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], {
      env: desktop.env,
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    const address = await new Promise((r) => bus.stdout.once('data', (d) => r(String(d).trim())));
    const env = { ...desktop.env, DBUS_SESSION_BUS_ADDRESS: address };
    const service = spawn('dunst', [], { env, stdio: 'ignore' });
    let host;
    try {
      await waitFor(
        () =>
          new Promise((r) => {
            const probe = spawn(
              'dbus-send',
              [
                '--session',
                '--print-reply',
                '--dest=org.freedesktop.DBus',
                '/org/freedesktop/DBus',
                'org.freedesktop.DBus.NameHasOwner',
                'string:org.freedesktop.Notifications',
              ],
              { env, stdio: ['ignore', 'pipe', 'ignore'] },
            );
            let out = '';
            probe.stdout.on('data', (d) => (out += d));
            probe.on('exit', () => r(out.includes('boolean true')));
          }),
        { what: 'the notification service' },
      );
      // The service keeps its name on the bus but answers nothing from now on.
      service.kill('SIGSTOP');
      host = await launchHost({ desktop, env: { DBUS_SESSION_BUS_ADDRESS: address } });
      // Commands sent while three notifications wait on the service: each is answered
      // before any of them fails (the host gives a notification 5 s). Had a command to
      // queue behind them, the first failure would come before its answer.
      const events = await host.page.evaluate(async () => {
        const events = [];
        window.__shown = [];
        for (const title of ['one', 'two', 'three']) {
          const n = new Notification(title, { body: 'a <b>body</b>' });
          n.onshow = () => window.__shown.push(`shown ${title}`);
          n.onerror = () => window.__shown.push(`failed ${title}`);
        }
        void Notification.requestPermission();
        for (let i = 0; i < 5; i += 1) {
          const platform = await window.__BRIVAN_IPC__.invoke('get_platform');
          events.push(`${platform} with ${window.__shown.length} settled`);
          await new Promise((r) => setTimeout(r, 200));
        }
        return events;
      });
      assert.deepEqual(events, Array(5).fill('linux with 0 settled'));
      // The requests end as failures once the service has had its time.
      await waitFor(() => host.page.evaluate(() => window.__shown.length === 3), {
        timeout: 30000,
        what: 'the notifications to fail',
      });
      assert.deepEqual((await host.page.evaluate(() => window.__shown)).sort(), [
        'failed one',
        'failed three',
        'failed two',
      ]);
    } finally {
      await host?.stop();
      service.kill('SIGKILL');
      bus.kill('SIGKILL');
      await desktop.stop();
    }
  });
});
