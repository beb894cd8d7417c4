// Launches either side of a comparison on a private desktop and drives its page:
// the host (build/brivan, through the host-mode launcher) or Debian's Chromium in
// app mode showing the same bundle from loopback.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  attachAppPage,
  freePort,
  launchHost,
  repoRoot,
  sleep,
  startDesktop,
  waitFor,
} from '../frontend/e2e/support/host.mjs';
import { processTree, roleName } from './bench_memory.mjs';

const { chromium } = createRequire(join(repoRoot, 'frontend/package.json'))('playwright-core');

export const CHROMIUM = process.env.BENCH_CHROMIUM ?? '/usr/bin/chromium';

// A fresh profile that neither calls home nor asks anything on its first run. As root the
// sandbox cannot start, as the host's cannot (it runs with QTWEBENGINE_DISABLE_SANDBOX then).
export const CHROMIUM_FLAGS = [
  ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
  '--no-first-run',
  '--no-default-browser-check',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
  '--password-store=basic',
];

export const FIRST_PAINT_MARK = 'brivan:first-paint';
export const DEMO_USER = { email: 'demo@brivan.test', password: 'Demo1234!' };

const now = () => performance.timeOrigin + performance.now();

function startTime(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2).split(' ')[19];
  } catch {
    return null;
  }
}

// The descendants of a process with their start times, so that a later kill cannot hit
// another process that took over one of their ids.
function children(pid) {
  return processTree(pid)
    .slice(1)
    .map((child) => ({ pid: child, started: startTime(child) }));
}

// Processes of the tree that outlive its root (forked from a zygote) are ended by their ids.
function killLeftovers(list) {
  for (const { pid, started } of list) {
    if (started === null || startTime(pid) !== started) continue;
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      /* already gone */
    }
  }
}

/** The host; `execAt` is the wall-clock time (ms) just before it was started. */
export async function launchBrivan(desktop) {
  const execAt = now();
  const host = await launchHost({ desktop, timeout: 30000 });
  const app = {
    execAt,
    pid: host.proc.pid,
    page: host.page,
    output: host.output,
    // The debugger holds the page focused and visible (Playwright emulates the focus): states
    // of the window are measured with it detached.
    async detach() {
      await host.browser?.close().catch(() => {});
      host.browser = null;
    },
    async attach() {
      const attached = await attachAppPage(`http://127.0.0.1:${host.port}`);
      host.browser = attached.browser;
      app.page = attached.page;
    },
    async stop() {
      const leftovers = children(host.proc.pid);
      await host.stop();
      killLeftovers(leftovers);
    },
  };
  return app;
}

const findPage = (browser, prefix) =>
  waitFor(
    () =>
      browser
        .contexts()
        .flatMap((c) => c.pages())
        .find((p) => p.url().startsWith(prefix)),
    { timeout: 30000, what: 'the attached page' },
  );

/**
 * Chromium in app mode on `url`, with a fresh profile, attached over its debugging port;
 * `flags` adds switches.
 */
export async function launchChromium(desktop, url, { width, height, flags = [] } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'brivan-bench-chromium-'));
  const execAt = now();
  const port = await freePort();
  const args = [
    ...CHROMIUM_FLAGS,
    `--user-data-dir=${profile}`,
    `--remote-debugging-port=${port}`,
    ...(width && height ? [`--window-size=${width},${height}`] : []),
    ...flags,
    `--app=${url}`,
  ];
  const proc = spawn(CHROMIUM, args, { env: desktop.env, stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  proc.stderr.on('data', (d) => (stderr += d));
  const exited = new Promise((r) => proc.on('exit', r));
  const endpoint = `http://127.0.0.1:${port}`;
  const stop = async () => {
    const leftovers = children(proc.pid);
    await browser?.close().catch(() => {});
    if (proc.exitCode === null && proc.signalCode === null) proc.kill('SIGTERM');
    if (!(await Promise.race([exited.then(() => true), sleep(5000).then(() => false)])))
      proc.kill('SIGKILL');
    await exited;
    killLeftovers(leftovers);
    await sleep(100);
    try {
      rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    } catch {
      /* a file written while the profile went away; it sits in the temporary directory */
    }
  };
  let browser = null;
  try {
    await waitFor(
      async () => {
        if (proc.exitCode !== null)
          throw new Error(`chromium exited with ${proc.exitCode}: ${stderr}`);
        const list = await (await fetch(`${endpoint}/json`)).json();
        return list.some((t) => t.type === 'page' && t.url.startsWith(url));
      },
      { timeout: 30000, what: 'the Chromium page' },
    );
    browser = await chromium.connectOverCDP(endpoint, { noDefaults: true });
    const page = await waitFor(
      () =>
        browser
          .contexts()
          .flatMap((c) => c.pages())
          .find((p) => p.url().startsWith(url)),
      { timeout: 30000, what: 'the attached Chromium page' },
    );
    const app = {
      execAt,
      pid: proc.pid,
      page,
      output: { stderr },
      stop,
      async detach() {
        await browser?.close().catch(() => {});
        browser = null;
      },
      async attach() {
        browser = await chromium.connectOverCDP(endpoint, { noDefaults: true });
        app.page = await findPage(browser, url);
      },
    };
    return app;
  } catch (error) {
    await stop();
    throw error;
  }
}

/**
 * Runs `use(app, desktop)` on one side ('brivan' or 'host' for the desktop app, else Chromium
 * in app mode on `url` at `windowSize`) on a desktop of its own (`desktopSize`, else the
 * default; with `sessionBus`, a session bus with a notification service on it, as a user's
 * desktop has), and stops both after it, also when the launch or `use` fails.
 */
export async function withSide(
  side,
  url,
  { desktopSize, windowSize = {}, sessionBus = false },
  use,
) {
  const desktop = await startDesktop({ ...desktopSize, notifications: sessionBus });
  let app = null;
  try {
    app =
      side === 'brivan' || side === 'host'
        ? await launchBrivan(desktop)
        : await launchChromium(desktop, url, windowSize);
    return await use(app, desktop);
  } finally {
    await app?.stop();
    await desktop.stop();
  }
}

/**
 * Runs `work` on the page of one side ('brivan', or Chromium showing `url` at the host's
 * signed-in size) on a desktop of its own, and stops both after it.
 */
export const onSide = (side, url, work) =>
  withSide(side, url, { windowSize: { width: 1440, height: 810 } }, (app) => work(app.page));

/**
 * Runs `measure(app)` on one side of a comparison ('host', or Chromium in app mode on
 * `url` at 1440 x 900) on a 1600 x 1000 desktop of its own, and stops both after it. A
 * measurement that fails does not end the run: its first line goes to `log` and is
 * printed as `<what>_error` (spaces as underscores), and the caller goes on.
 */
export async function measureSide(side, url, { what = side, log }, measure) {
  const sizes = {
    desktopSize: { width: 1600, height: 1000 },
    windowSize: { width: 1440, height: 900 },
  };
  try {
    await withSide(side, url, sizes, measure);
  } catch (error) {
    const first = String(error?.message ?? error).split('\n')[0];
    log(`${what}: ${first}`);
    console.log(`${what.replaceAll(' ', '_')}_error: ${JSON.stringify(first)}`);
  }
}

/**
 * Wall-clock times (ms) of the page's navigation start and of its first-paint mark:
 * { originAt, paintAt }.
 */
export async function firstPaintAt(page, timeout = 30000) {
  const handle = await page.waitForFunction(
    (name) => {
      const mark = performance.getEntriesByName(name)[0];
      if (!mark) return null;
      return { originAt: performance.timeOrigin, paintAt: performance.timeOrigin + mark.startTime };
    },
    FIRST_PAINT_MARK,
    { timeout, polling: 50 },
  );
  return handle.jsonValue();
}

/** Waits until the sign-in screen is the route shown; false if it never is. */
export async function waitForSignInScreen(page, timeout = 15000) {
  try {
    await page.waitForFunction(
      () =>
        location.pathname === '/login' &&
        (document.getElementById('root')?.childElementCount ?? 0) > 0,
      null,
      { timeout, polling: 50 },
    );
    return true;
  } catch {
    return false;
  }
}

/** The size of the page's window, to give Chromium's window the same one. */
export async function windowSize(page) {
  return page.evaluate(() => ({ width: window.outerWidth, height: window.outerHeight }));
}

/** Gives the page's window an outer size (Chromium's own windows only). */
export async function setWindowSize(page, { width, height }) {
  const session = await page.context().newCDPSession(page);
  try {
    const { windowId } = await session.send('Browser.getWindowForTarget');
    await session.send('Browser.setWindowBounds', { windowId, bounds: { windowState: 'normal' } });
    await session.send('Browser.setWindowBounds', { windowId, bounds: { width, height } });
  } finally {
    await session.detach().catch(() => {});
  }
}

/** pid → role of every process the engine reports (browser, renderers, GPU, services). */
export async function engineRoles(page) {
  const roles = new Map();
  try {
    const session = await page.context().browser().newBrowserCDPSession();
    const { processInfo } = await session.send('SystemInfo.getProcessInfo');
    for (const p of processInfo) roles.set(p.id, roleName(p.type));
    await session.detach().catch(() => {});
  } catch {
    /* fall back to the command lines */
  }
  return roles;
}

/**
 * Signs in as the stand-in's demo user (or `user`) through the sign-in form and waits for the
 * signed-in layout. Answers { ok: true } or { ok: false, reason }, with `missing: true`
 * when the page has no sign-in form to fill.
 */
export async function signIn(page, timeout = 20000, user = DEMO_USER) {
  const form = page
    .locator('form')
    .filter({ has: page.locator('input[type="password"]') })
    .first();
  if ((await form.count()) === 0)
    return { ok: false, missing: true, reason: 'sign-in not available yet' };
  const password = form.locator('input[type="password"]').first();
  const email = form
    .locator(
      'input[type="email"], input[autocomplete="email"], input[autocomplete="username"], input[name*="email" i], input[type="text"]',
    )
    .first();
  if ((await email.count()) === 0)
    return { ok: false, missing: true, reason: 'the sign-in form has no e-mail field' };
  try {
    await email.fill(user.email, { timeout: 5000 });
    await password.fill(user.password, { timeout: 5000 });
    await password.press('Enter', { timeout: 5000 });
    await page.waitForFunction(
      () =>
        !['/login', '/register', '/forgot-password'].includes(location.pathname) &&
        !document.querySelector('input[type="password"]') &&
        (document.getElementById('root')?.childElementCount ?? 0) > 0,
      null,
      { timeout, polling: 100 },
    );
    await page.waitForLoadState('networkidle', { timeout: 5000 }).catch(() => {});
    return { ok: true };
  } catch (error) {
    return {
      ok: false,
      reason: `sign-in did not complete: ${String(error.message ?? error).split('\n')[0]}`,
    };
  }
}

/**
 * Opens the stand-in's large bench server from the server rail, and its first channel where
 * the layout lists channels.
 * Answers { ok: true } or { ok: false, reason }.
 */
export async function openBenchServer(page, timeout = 15000) {
  try {
    await page
      .locator('nav[aria-label="Servers"] [aria-label="Bench Arena"]')
      .first()
      .click({ timeout });
    // The first channel full size, with its latest messages (of 1,000) in view.
    const expand = page.getByRole('button', { name: 'Büyüt channel-01', exact: true }).first();
    await expand
      .click({ timeout: 3000 })
      .catch(() =>
        page
          .getByText('channel-01', { exact: true })
          .first()
          .click({ timeout: 3000 })
          .catch(() => {}),
      );
    await page
      .getByText(/\(#1000\)$/)
      .first()
      .waitFor({ timeout: 5000 })
      .catch(() => {});
    await page.waitForLoadState('networkidle', { timeout: 5000 }).catch(() => {});
    return { ok: true };
  } catch (error) {
    return {
      ok: false,
      reason: `the bench server did not open: ${String(error.message ?? error).split('\n')[0]}`,
    };
  }
}

/**
 * Records the engine's trace of `page` over DevTools for `ms` in the given categories and
 * answers its events.
 */
export async function recordTrace(page, ms, categories) {
  const session = await page.context().newCDPSession(page);
  const events = [];
  session.on('Tracing.dataCollected', ({ value }) => events.push(...value));
  const done = new Promise((resolve) => session.once('Tracing.tracingComplete', resolve));
  await session.send('Tracing.start', {
    transferMode: 'ReportEvents',
    traceConfig: { includedCategories: categories, recordMode: 'recordContinuously' },
  });
  await sleep(ms);
  await session.send('Tracing.end');
  await done;
  await session.detach().catch(() => {});
  return events;
}
