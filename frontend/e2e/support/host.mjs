// Launches the real host (build/brivan) on a private desktop and attaches to its
// web view over the remote-debugging port. Used by the host-mode suite in e2e/host.
//
//   const desktop = await startDesktop({ tray: true, notifications: true });
//   const host = await launchHost({ desktop });
//   await host.page.getByRole('button', ...)...
//   await host.stop(); await desktop.stop();
import { execFile } from 'node:child_process';
import { chmodSync, mkdtempSync, mkdirSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { freePort } from './preview.mjs';
import { sleep, startProcess, stopProcess, stopProcesses, waitFor } from './processes.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const repoRoot = resolve(here, '../../..');
export const hostBinary = process.env.BRIVAN_HOST_BINARY ?? join(repoRoot, 'build/brivan');

// How long each desktop service may take to come up, per try. Generous: on a
// loaded two-core machine a window manager has been seen to need over 15 s.
const STEP_TIMEOUT = 30000;

// Runs a short probe; answers its exit code and output. A probe that hangs (a
// display that does not answer) is ended after `timeout` ms and counts as failed.
function probe(command, args, env, timeout = 5000) {
  return new Promise((resolveProbe) => {
    execFile(command, args, { env, timeout, killSignal: 'SIGKILL' }, (error, stdout) =>
      resolveProbe({ ok: !error, stdout: String(stdout) }),
    );
  });
}

// Starts one service and waits until `ready` answers a value; a service that
// does not come up in time (or exits) is stopped and started once more.
async function bringUp(what, children, start, ready, timeout) {
  let reason;
  for (let attempt = 1; attempt <= 2; attempt += 1) {
    const child = start();
    children.push(child);
    let exit = null;
    child.exited.then((result) => (exit = result));
    const end = Date.now() + timeout;
    while (!exit && Date.now() < end) {
      const value = await ready(child).catch(() => null);
      if (value) return value;
      await sleep(50);
    }
    reason = exit
      ? `it exited (${exit.error?.message ?? exit.signal ?? `code ${exit.code}`})`
      : `not ready after ${Math.round(timeout / 1000)} s`;
    await stopProcess(child);
  }
  throw new Error(`${what} did not come up, tried twice: ${reason}`);
}

// The first line a process wrote to its standard output, or null while there is none.
function firstLine(child) {
  if (child.firstLine === undefined) {
    child.firstLine = null;
    let text = '';
    child.stdout.on('data', (d) => {
      text += d;
      if (child.firstLine === null && text.includes('\n'))
        child.firstLine = text.split('\n')[0].trim();
    });
  }
  return Promise.resolve(child.firstLine);
}

// A private X display with a window manager, and optionally a tray, a
// notification service on a private session bus. Each service is waited for
// and tried twice; when one does not come up, everything started so far is
// stopped before the error (which names the service) is thrown.
export async function startDesktop({
  tray = false,
  notifications = false,
  width = 1920,
  height = 1080,
  windowManager = ['openbox', '--sm-disable'],
  stepTimeout = STEP_TIMEOUT,
} = {}) {
  const home = mkdtempSync(join(tmpdir(), 'brivan-desktop-'));
  const children = [];
  let stopped;
  const stop = () => {
    // A browser process of a host may still be writing its cache for a moment after the
    // desktop's services are gone; the removal tries again rather than fail the suite.
    stopped ??= stopProcesses(children).then(() =>
      rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 }),
    );
    return stopped;
  };
  try {
    const env = {
      ...process.env,
      HOME: home,
      XDG_CONFIG_HOME: join(home, '.config'),
      XDG_DATA_HOME: join(home, '.local/share'),
      XDG_CACHE_HOME: join(home, '.cache'),
      XDG_RUNTIME_DIR: join(home, 'runtime'),
    };
    delete env.WAYLAND_DISPLAY;
    delete env.DISPLAY;
    delete env.DBUS_SESSION_BUS_ADDRESS;
    mkdirSync(env.XDG_RUNTIME_DIR, { recursive: true, mode: 0o700 });
    mkdirSync(env.XDG_CONFIG_HOME, { recursive: true });

    const screen = `${width}x${height}x24`;
    const xvfbArgs = ['-displayfd', '1', '-screen', '0', screen, '-nolisten', 'tcp'];
    const display = await bringUp(
      'the X display (Xvfb)',
      children,
      () =>
        startProcess('Xvfb', [...xvfbArgs, '+extension', 'RANDR'], {
          env,
          stdio: ['ignore', 'pipe', 'ignore'],
        }),
      async (xvfb) => {
        const number = await firstLine(xvfb);
        return number && `:${number}`;
      },
      stepTimeout,
    );
    env.DISPLAY = display;
    const run = (command, args) => () => startProcess(command, args, { env, stdio: 'ignore' });

    if (notifications) {
      env.DBUS_SESSION_BUS_ADDRESS = await bringUp(
        'the session bus (dbus-daemon)',
        children,
        () =>
          startProcess('dbus-daemon', ['--session', '--nofork', '--print-address=1'], {
            env,
            stdio: ['ignore', 'pipe', 'ignore'],
          }),
        firstLine,
        stepTimeout,
      );
    }
    await bringUp(
      `the window manager (${windowManager[0]})`,
      children,
      run(windowManager[0], windowManager.slice(1)),
      async () => (await probe('wmctrl', ['-m'], env)).ok,
      stepTimeout,
    );
    if (tray) {
      await bringUp(
        'the tray (wmsystemtray)',
        children,
        run('wmsystemtray', []),
        async () =>
          (await probe('xdotool', ['search', '--onlyvisible', '--class', 'wmsystemtray'], env)).ok,
        stepTimeout,
      );
    }
    if (notifications) {
      const hasOwner = [
        '--session',
        '--dest=org.freedesktop.DBus',
        '--type=method_call',
        '--print-reply',
        '/org/freedesktop/DBus',
        'org.freedesktop.DBus.NameHasOwner',
        'string:org.freedesktop.Notifications',
      ];
      await bringUp(
        'the notification service (dunst)',
        children,
        run('dunst', []),
        async () => (await probe('dbus-send', hasOwner, env)).stdout.includes('boolean true'),
        stepTimeout,
      );
    }
    return { display, env, home, stop };
  } catch (error) {
    await stop();
    throw new Error(`the test desktop did not start: ${error.message}`);
  }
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

// Starts build/brivan (or `binary`) on `desktop` and attaches to its page.
// `attach: false` for launches that are expected to end by themselves (a second
// instance). A host that does not come up is stopped before the error is thrown.
export async function launchHost({
  desktop,
  args = [],
  env = {},
  cwd,
  attach = true,
  timeout = 30000,
  binary = hostBinary,
} = {}) {
  if (!existsSync(binary)) throw new Error(`${binary} is missing: run scripts/build first`);
  const port = await freePort();
  const childEnv = { ...desktop.env, QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}`, ...env };
  if (process.getuid?.() === 0) childEnv.QTWEBENGINE_DISABLE_SANDBOX = '1';
  const proc = startProcess(binary, args, {
    cwd: cwd ?? desktop.home,
    env: childEnv,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const out = { stdout: '', stderr: '' };
  proc.stdout.on('data', (d) => (out.stdout += d));
  proc.stderr.on('data', (d) => (out.stderr += d));
  let stopped;
  const host = {
    proc,
    port,
    exited: proc.exited.then(({ code, signal }) => ({ code, signal })),
    output: out,
    browser: null,
    page: null,
    stop() {
      stopped ??= (async () => {
        await host.browser?.close().catch(() => {});
        await stopProcess(proc);
      })();
      return stopped;
    },
  };
  if (!attach) return host;

  try {
    const endpoint = `http://127.0.0.1:${port}`;
    const pageListed = async () => {
      const res = await fetch(`${endpoint}/json`);
      const list = await res.json();
      return list.some((t) => t.type === 'page' && t.url.startsWith('app://localhost'));
    };
    const giveUpIf = () =>
      proc.exitCode !== null || proc.signalCode !== null
        ? `it exited (${proc.signalCode ?? `code ${proc.exitCode}`})`
        : null;
    await waitFor(pageListed, { timeout, what: 'the host page', giveUpIf });
    Object.assign(host, await attachAppPage(endpoint, { timeout }));
    await patchVisibility(host.page);
    await host.page.waitForFunction(() => document.readyState === 'complete', null, { timeout });
    return host;
  } catch (error) {
    await host.stop();
    // What it wrote last tells why; the pipes close shortly after the exit.
    await Promise.race([new Promise((r) => proc.once('close', r)), sleep(1000)]);
    throw new Error(`the host did not start: ${error.message}: ${out.stderr.slice(-2000)}`);
  }
}

// A runtime directory of its own on the desktop, so that hosts of different tests never meet as
// first and second instance.
export function privateRuntime(desktop) {
  const dir = mkdtempSync(join(desktop.home, 'runtime-'));
  chmodSync(dir, 0o700);
  return dir;
}

// Registers the hooks of a test file whose tests share one private desktop: it is
// started before them and stopped after them, once the host last launched through
// `launch` (options as for launchHost, on that desktop) has stopped. `launched`
// launches the host in the before hook already; `painted` also waits there for
// the page's first paint.
export function sharedDesktop({ launched = false, painted = false } = {}) {
  const shared = {
    desktop: undefined,
    host: undefined,
    async launch(options = {}) {
      shared.host = await launchHost({ ...options, desktop: shared.desktop });
      return shared.host;
    },
  };
  before(async () => {
    shared.desktop = await startDesktop();
    if (!launched && !painted) return;
    const { page } = await shared.launch();
    if (painted)
      await page.waitForFunction(
        () => performance.getEntriesByName('brivan:first-paint').length > 0,
      );
  });
  after(async () => {
    await shared.host?.stop();
    await shared.desktop?.stop();
  });
  return shared;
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

// Runs xdotool on the desktop; answers what it printed.
export const xdotool = (desktop, ...args) =>
  new Promise((resolve, reject) =>
    execFile('xdotool', args, { env: desktop.env }, (error, stdout) =>
      error ? reject(error) : resolve(stdout.trim()),
    ),
  );

// Where the centre of the element `selector` is on the screen (frameless window, scale 1 under Xvfb).
export const screenCentre = (page, selector) =>
  page.evaluate((css) => {
    const r = document.querySelector(css).getBoundingClientRect();
    return {
      x: Math.round(screenX + r.x + r.width / 2),
      y: Math.round(screenY + r.y + r.height / 2),
    };
  }, selector);

// With the desktop's own pointer (X events, not page events): presses at `from`, moves past the
// 5-pixel start to `to` in small steps, and releases once `settled` holds.
export async function dragWithPointer(desktop, from, to, settled = async () => {}) {
  await xdotool(desktop, 'mousemove', String(from.x), String(from.y));
  await sleep(100);
  await xdotool(desktop, 'mousedown', '1');
  for (let step = 1; step <= 15; step += 1) {
    const x = Math.round(from.x + ((to.x - from.x) * step) / 15);
    const y = Math.round(from.y + ((to.y - from.y) * step) / 15);
    await xdotool(desktop, 'mousemove', String(x), String(y));
    await sleep(30);
  }
  await settled();
  await xdotool(desktop, 'mouseup', '1');
}

// Geometry of the host's visible window as the window manager sees it (Qt keeps a
// 1 x 1 helper window of the same title).
export async function windowGeometry(desktop, title = 'Brivan') {
  return new Promise((r) => {
    const child = startProcess(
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

/**
 * Selects the server on the rail and opens its channel full size, clicking the card's expand
 * button again while the chat view has not come up (on a loaded machine the dashboard may still
 * be redrawing its cards when the first click lands).
 */
export async function openChannelFullSize(page, server, channel) {
  const rail = page.getByRole('navigation', { name: 'Servers' });
  await rail.getByRole('button', { name: server.name, exact: true }).click({ force: true });
  const expand = page.getByRole('button', { name: `Büyüt ${channel.name}` });
  const heading = page.getByRole('heading', { name: `# ${channel.name}` });
  await waitFor(
    async () => {
      if ((await heading.count()) > 0) return true;
      if ((await expand.count()) > 0) await expand.first().click({ force: true, timeout: 2000 });
      return false;
    },
    { timeout: 30000, interval: 500, what: `the channel "${channel.name}" open full size` },
  );
}

export { freePort, waitFor, sleep };

/**
 * Waits until the page has drawn and its start-up splash has left: the splash is there from
 * the page's first drawing, so a page still loading, which has no splash yet, does not count.
 */
export const splashGone = (page, timeout = 20000) =>
  waitFor(
    () =>
      page.evaluate(
        () =>
          (document.getElementById('root')?.childElementCount ?? 0) > 0 &&
          !document.querySelector('[data-splash]'),
      ),
    { timeout, what: 'the splash to finish' },
  );

/** Attaches to the host's debugger at `endpoint`: { browser, page } with the app's page. */
export async function attachAppPage(
  endpoint,
  { timeout = 30000, what = 'the attached page' } = {},
) {
  const browser = await chromium.connectOverCDP(endpoint, { noDefaults: true, timeout });
  const page = await waitFor(
    () =>
      browser
        .contexts()
        .flatMap((c) => c.pages())
        .find((p) => p.url().startsWith('app://localhost')),
    { timeout, what },
  );
  return { browser, page };
}

// Runs a shell command on the desktop, `env` added to its environment; answers what it
// printed, or '' when it failed.
export function onDesktop(desktop, command, env = {}) {
  return new Promise((resolve) => {
    execFile('bash', ['-c', command], { env: { ...desktop.env, ...env } }, (error, stdout) =>
      resolve(error ? '' : stdout.trim()),
    );
  });
}

// Windows of the host as the window manager sees them; the tray icon is the small one.
async function hostWindows(desktop) {
  const ids = (await onDesktop(desktop, 'xdotool search --class brivan'))
    .split('\n')
    .filter(Boolean);
  const out = [];
  for (const id of ids) {
    const shell = await onDesktop(desktop, `xdotool getwindowgeometry --shell ${id}`);
    const width = Number(/WIDTH=(\d+)/.exec(shell)?.[1]);
    const height = Number(/HEIGHT=(\d+)/.exec(shell)?.[1]);
    out.push({ id, width, height });
  }
  return out;
}

/** The host's icon in the desktop's tray (a desktop started with `tray: true`). */
export const trayIcon = async (desktop) =>
  waitFor(async () => (await hostWindows(desktop)).find((w) => w.width <= 32), {
    what: 'the tray icon',
  });

/**
 * Clicks the tray icon with `button` (1 left, 3 right). The pointer comes from the icon's far
 * corner, so that a click soon after the last one is not taken for the second of a double click.
 */
export async function clickTray(desktop, button) {
  const icon = await trayIcon(desktop);
  await onDesktop(desktop, `xdotool mousemove --window ${icon.id} 0 0`);
  await onDesktop(desktop, `xdotool mousemove --window ${icon.id} 12 12 click ${button}`);
}

// The menu is the shown window of the host with room for its two items, lower than the main
// window and taller than the icon's one-line tooltip. Qt may keep the menu's window from one
// opening to the next, and on a loaded desktop a right click can land before the icon takes
// it, so the click is repeated while no menu shows.
/** Opens the tray menu and chooses its item `index` (0 "Show Brivan", 1 "Quit"). */
export async function chooseTrayItem(desktop, index) {
  await clickTray(desktop, 3);
  let clickedAt = Date.now();
  const menu = await waitFor(
    async () => {
      const shown = (await onDesktop(desktop, 'xdotool search --onlyvisible --class brivan')).split(
        '\n',
      );
      const found = (await hostWindows(desktop)).find(
        (w) => shown.includes(w.id) && w.height >= 36 && w.height < 100 && w.width > 32,
      );
      if (!found && Date.now() - clickedAt > 3000) {
        clickedAt = Date.now();
        await clickTray(desktop, 3);
      }
      return found;
    },
    { what: 'the tray menu', timeout: 20000 },
  );
  // Items are one above the other; the pointer moves onto the item before it presses.
  const y = Math.round((menu.height / 4) * (2 * index + 1));
  await onDesktop(desktop, `xdotool mousemove --window ${menu.id} 40 ${y}`);
  await sleep(200);
  await onDesktop(desktop, `xdotool mousemove --window ${menu.id} 42 ${y}`);
  await onDesktop(desktop, 'xdotool click 1');
}
