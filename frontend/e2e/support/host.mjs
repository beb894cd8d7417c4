// Launches the real host (build/brivan) on a private desktop and attaches to its
// web view over the remote-debugging port. Used by the host-mode suite in e2e/host.
//
//   const desktop = await startDesktop({ tray: true, notifications: true });
//   const host = await launchHost({ desktop });
//   await host.page.getByRole('button', ...)...
//   await host.stop(); await desktop.stop();
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { freePort } from './preview.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const repoRoot = resolve(here, '../../..');
export const hostBinary = process.env.BRIVAN_HOST_BINARY ?? join(repoRoot, 'build/brivan');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(check, { timeout = 15000, interval = 50, what = 'condition' } = {}) {
  const end = Date.now() + timeout;
  let lastError;
  while (Date.now() < end) {
    try {
      const value = await check();
      if (value) return value;
    } catch (e) {
      lastError = e;
    }
    await sleep(interval);
  }
  throw new Error(`timed out waiting for ${what}${lastError ? `: ${lastError.message}` : ''}`);
}

function track(child) {
  const out = { stdout: '', stderr: '' };
  child.stdout?.on('data', (d) => (out.stdout += d));
  child.stderr?.on('data', (d) => (out.stderr += d));
  const exited = new Promise((r) => child.on('exit', (code, signal) => r({ code, signal })));
  return { out, exited };
}

function kill(child, signal = 'SIGTERM') {
  if (child.exitCode === null && child.signalCode === null) {
    try {
      child.kill(signal);
    } catch {
      /* already gone */
    }
  }
}

// A private X display with a window manager, and optionally a tray, a
// notification service on a private session bus.
export async function startDesktop({
  tray = false,
  notifications = false,
  width = 1920,
  height = 1080,
} = {}) {
  const home = mkdtempSync(join(tmpdir(), 'brivan-desktop-'));
  const children = [];
  const xvfb = spawn(
    'Xvfb',
    [
      '-displayfd',
      '1',
      '-screen',
      '0',
      `${width}x${height}x24`,
      '-nolisten',
      'tcp',
      '+extension',
      'RANDR',
    ],
    {
      stdio: ['ignore', 'pipe', 'pipe'],
    },
  );
  children.push(xvfb);
  const display = await new Promise((resolveDisplay, reject) => {
    let text = '';
    xvfb.stdout.on('data', (d) => {
      text += d;
      if (text.includes('\n')) resolveDisplay(`:${text.trim()}`);
    });
    xvfb.on('exit', (code) => reject(new Error(`Xvfb exited with ${code}`)));
  });
  const env = {
    ...process.env,
    DISPLAY: display,
    HOME: home,
    XDG_CONFIG_HOME: join(home, '.config'),
    XDG_DATA_HOME: join(home, '.local/share'),
    XDG_CACHE_HOME: join(home, '.cache'),
    XDG_RUNTIME_DIR: join(home, 'runtime'),
  };
  delete env.WAYLAND_DISPLAY;
  mkdirSync(env.XDG_RUNTIME_DIR, { recursive: true, mode: 0o700 });
  mkdirSync(env.XDG_CONFIG_HOME, { recursive: true });

  const run = (cmd, args, extra = {}) => {
    const child = spawn(cmd, args, { env: { ...env, ...extra }, stdio: 'ignore' });
    children.push(child);
    return child;
  };

  if (notifications) {
    const bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], {
      env,
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    children.push(bus);
    env.DBUS_SESSION_BUS_ADDRESS = await new Promise((r) =>
      bus.stdout.once('data', (d) => r(String(d).trim())),
    );
  }
  run('openbox', ['--sm-disable']);
  await waitFor(
    () =>
      new Promise((r) => {
        const probe = spawn('wmctrl', ['-m'], { env, stdio: 'ignore' });
        probe.on('exit', (code) => r(code === 0));
      }),
    { what: 'the window manager' },
  );
  if (tray) run('wmsystemtray', []);
  if (notifications) run('dunst', []);
  if (tray || notifications) await sleep(300);

  return {
    display,
    env,
    home,
    async stop() {
      for (const c of children.reverse()) kill(c);
      await sleep(100);
      rmSync(home, { recursive: true, force: true });
    },
  };
}

// Chromium 102 lacks Element.prototype.checkVisibility, which Playwright's own
// isolated worlds call: give it to each of them as they appear.
const CHECK_VISIBILITY = `(() => {
  if (Element.prototype.checkVisibility) return;
  Element.prototype.checkVisibility = function () {
    if (!this.isConnected) return false;
    for (let e = this; e; e = e.parentElement) {
      const s = getComputedStyle(e);
      if (s.display === 'none') return false;
      if (e === this && (s.visibility === 'hidden' || s.visibility === 'collapse')) return false;
    }
    return true;
  };
})()`;

async function patchVisibility(page) {
  const cdp = await page.context().newCDPSession(page);
  cdp.on('Runtime.executionContextCreated', ({ context }) => {
    cdp
      .send('Runtime.evaluate', { expression: CHECK_VISIBILITY, contextId: context.id })
      .catch(() => {});
  });
  await cdp.send('Runtime.enable');
  await page.evaluate(CHECK_VISIBILITY).catch(() => {});
  return cdp;
}

// Starts build/brivan on `desktop` and attaches to its page. `attach: false`
// for launches that are expected to end by themselves (a second instance).
export async function launchHost({
  desktop,
  args = [],
  env = {},
  cwd,
  attach = true,
  timeout = 20000,
} = {}) {
  if (!existsSync(hostBinary)) throw new Error(`${hostBinary} is missing: run scripts/build first`);
  const port = await freePort();
  const childEnv = { ...desktop.env, QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}`, ...env };
  if (process.getuid?.() === 0) childEnv.QTWEBENGINE_DISABLE_SANDBOX = '1';
  const proc = spawn(hostBinary, args, {
    cwd: cwd ?? desktop.home,
    env: childEnv,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const { out, exited } = track(proc);
  const host = {
    proc,
    port,
    exited,
    output: out,
    browser: null,
    page: null,
    async stop() {
      await host.browser?.close().catch(() => {});
      kill(proc);
      const done = await Promise.race([exited, sleep(5000).then(() => null)]);
      if (!done) {
        kill(proc, 'SIGKILL');
        await exited;
      }
    },
  };
  if (!attach) return host;

  const endpoint = `http://127.0.0.1:${port}`;
  await waitFor(
    async () => {
      if (proc.exitCode !== null)
        throw new Error(`host exited with ${proc.exitCode}: ${out.stderr}`);
      const res = await fetch(`${endpoint}/json`);
      const list = await res.json();
      return list.some((t) => t.type === 'page' && t.url.startsWith('app://localhost'));
    },
    { timeout, what: 'the host page' },
  );
  host.browser = await chromium.connectOverCDP(endpoint, { noDefaults: true });
  host.page = await waitFor(
    () =>
      host.browser
        .contexts()
        .flatMap((c) => c.pages())
        .find((p) => p.url().startsWith('app://localhost')),
    { timeout, what: 'the attached page' },
  );
  await patchVisibility(host.page);
  await host.page.waitForFunction(() => document.readyState === 'complete', null, { timeout });
  return host;
}

// Calls a host command from the page, answering { ok, value } or { ok: false, error }.
export async function invoke(page, command, args) {
  return page.evaluate(
    async ([cmd, a]) => {
      try {
        return { ok: true, value: await window.__BRIVAN_IPC__.invoke(cmd, a) };
      } catch (error) {
        return { ok: false, error: String(error) };
      }
    },
    [command, args ?? null],
  );
}

// Geometry of the host's visible window as the window manager sees it (Qt keeps a
// 1 x 1 helper window of the same title).
export async function windowGeometry(desktop, title = 'Brivan') {
  return new Promise((r) => {
    const child = spawn(
      'xdotool',
      ['search', '--onlyvisible', '--name', `^${title}$`, 'getwindowgeometry', '--shell'],
      { env: desktop.env },
    );
    let text = '';
    child.stdout.on('data', (d) => (text += d));
    child.on('exit', () => {
      const values = Object.fromEntries(
        text
          .split('\n')
          .filter((l) => l.includes('='))
          .map((l) => l.split('='))
          .map(([k, v]) => [k, Number(v)]),
      );
      r(values.WIDTH > 1 ? values : null);
    });
  });
}

export { freePort, waitFor, sleep };
