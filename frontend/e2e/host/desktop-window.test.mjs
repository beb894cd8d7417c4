// The host's window as a desktop window under a window manager with a tray: the tray brings a
// minimised window back, the title bar follows the window's state, the window resizes by its
// edges, and a page whose process ended comes back where it was.
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  attachAppPage,
  chooseTrayItem,
  clickTray,
  dragWithPointer,
  invoke,
  launchHost,
  onDesktop,
  privateRuntime,
  openChannelFullSize,
  startDesktop,
  waitFor,
  windowGeometry,
  xdotool,
} from '../support/host.mjs';
import { freshAccount, ok } from '../support/accounts.mjs';
import { openSignedIn } from '../support/session.mjs';

let desktop;

before(async () => {
  desktop = await startDesktop({ tray: true });
});

after(async () => {
  await desktop?.stop();
});

const sh = (command) => onDesktop(desktop, command);

// `env` adds to the host's environment (a data directory of its own starts it signed out).
async function start(env = {}) {
  const host = await launchHost({
    desktop,
    env: { BROWSER: 'true', XDG_RUNTIME_DIR: privateRuntime(desktop), ...env },
  });
  host.windowId = await waitFor(
    async () =>
      (
        await xdotool(desktop, 'search', '--onlyvisible', '--name', '^Brivan$').catch(() => '')
      ).split('\n')[0],
    { what: 'the window' },
  );
  return host;
}

const value = async (host, command, args) => {
  const answer = await invoke(host.page, command, args);
  assert.ok(answer.ok, `${command}: ${answer.error}`);
  return answer.value;
};

// The window's state as the window manager keeps it, not as the host believes it.
async function managerState(host) {
  const state = await sh(`xprop -id ${host.windowId} _NET_WM_STATE WM_STATE`);
  const active = await sh('xdotool getactivewindow');
  return {
    minimised: /_NET_WM_STATE_HIDDEN/.test(state) || /window state: Iconic/.test(state),
    mapped: /window state: Normal/.test(state),
    active: Number(active) === Number(host.windowId),
  };
}

const restoredInFront = async (host) => {
  const state = await managerState(host);
  return !state.minimised && state.mapped && state.active;
};

async function minimise(host) {
  await xdotool(desktop, 'windowminimize', host.windowId);
  await waitFor(async () => (await managerState(host)).minimised, {
    what: 'the window to minimise',
  });
}

describe('the tray and a minimised window', () => {
  let host;
  before(async () => {
    host = await start();
    // Signed in, the window is the resizable "medium" one.
    await value(host, 'set_window_mode', { mode: 'medium' });
  });
  after(async () => {
    await host?.stop();
  });

  test('a left click on the tray brings a minimised window back in front and focused', async () => {
    await minimise(host);
    await clickTray(desktop, 1);
    await waitFor(() => restoredInFront(host), { what: 'the window back in front' });
    assert.equal(await value(host, 'plugin:window|is_minimized'), false);
    assert.equal(await value(host, 'plugin:window|is_visible'), true);
    assert.deepEqual(await value(host, 'plugin:window|inner_size'), { width: 1440, height: 810 });
  });

  test('closed to the tray after a minimise, the tray brings it back un-minimised', async () => {
    await minimise(host);
    await xdotool(desktop, 'windowactivate', host.windowId);
    await waitFor(() => restoredInFront(host), { what: 'the window activated' });
    await sh('wmctrl -c Brivan');
    await waitFor(async () => !(await value(host, 'plugin:window|is_visible')), {
      what: 'the window to hide',
    });
    await clickTray(desktop, 1);
    await waitFor(() => restoredInFront(host), { what: 'the window back in front' });
    assert.equal(await value(host, 'plugin:window|is_minimized'), false);
  });

  test('minimised, then hidden by the page, the tray menu\'s "Show Brivan" restores it', async () => {
    await minimise(host);
    await value(host, 'plugin:window|hide');
    await chooseTrayItem(desktop, 0);
    await waitFor(() => restoredInFront(host), { what: 'the window back in front' });
  });
});

describe("the title bar's window buttons", () => {
  let host;
  before(async () => {
    host = await start();
    await openSignedIn(host.page, (await freshAccount('titlebar')).tokens);
    await waitFor(async () => (await value(host, 'plugin:window|is_resizable')) === true, {
      what: 'the signed-in window',
    });
  });
  after(async () => {
    await host?.stop();
  });

  const bar = () => host.page.locator('.title-bar');

  test('maximised, closed to the tray and restored from it, the button reads "Maximize"', async () => {
    await bar().getByRole('button', { name: 'Maximize' }).click();
    await waitFor(() => value(host, 'plugin:window|is_maximized'), {
      what: 'the maximised window',
    });
    await bar().getByRole('button', { name: 'Restore' }).waitFor();
    // With a tray, the title bar's close hides the window and the app lives on.
    await bar().getByRole('button', { name: 'Close' }).click();
    await waitFor(async () => !(await value(host, 'plugin:window|is_visible')), {
      what: 'the window to hide',
    });
    assert.equal(host.proc.exitCode, null);
    await clickTray(desktop, 1);
    await waitFor(() => restoredInFront(host), { what: 'the window back in front' });
    await bar().getByRole('button', { name: 'Maximize' }).waitFor({ timeout: 10_000 });
    assert.equal(await value(host, 'plugin:window|is_maximized'), false);
    assert.deepEqual(await value(host, 'plugin:window|inner_size'), { width: 1440, height: 810 });
    await host.page.screenshot({
      path: `${process.env.BRIVAN_SHOTS ?? '/tmp'}/title-bar-restored.png`,
    });
  });

  test("the window manager's maximise shows on the button too", async () => {
    await sh(`wmctrl -i -r ${host.windowId} -b add,maximized_vert,maximized_horz`);
    await bar().getByRole('button', { name: 'Restore' }).waitFor({ timeout: 10_000 });
    await sh(`wmctrl -i -r ${host.windowId} -b remove,maximized_vert,maximized_horz`);
    await bar().getByRole('button', { name: 'Maximize' }).waitFor({ timeout: 10_000 });
  });
});

describe('resizing by the edges', () => {
  let host;
  before(async () => {
    // The hosts before it quit signed in; this one starts at the sign-in window.
    host = await start({ XDG_DATA_HOME: mkdtempSync(join(desktop.home, 'data-')) });
  });
  after(async () => {
    await host?.stop();
  });

  // Drags from the window's bottom right corner by (dx, dy) with the desktop's pointer; answers
  // the window's geometry before and after. `settled` says when the drag may end.
  async function dragCorner(dx, dy, settled) {
    const before = await windowGeometry(desktop);
    const from = { x: before.X + before.WIDTH - 2, y: before.Y + before.HEIGHT - 2 };
    await dragWithPointer(desktop, from, { x: from.x + dx, y: from.y + dy }, settled);
    return { before, after: await windowGeometry(desktop) };
  }

  // The page hears the release of a press that was its own.
  const armRelease = () =>
    host.page.evaluate(() => {
      window.__released = false;
      addEventListener('mouseup', () => (window.__released = true), { once: true });
    });
  const released = () => host.page.evaluate(() => window.__released);

  test('without a compositing manager on the desktop the window is opaque', async () => {
    // A translucent window is 32 bits deep; the X server would composite it on every frame.
    const info = await sh(`xwininfo -id ${host.windowId}`);
    assert.match(info, /Depth: 24\b/);
  });

  test("the sign-in window keeps its size: a press on its corner is the page's", async () => {
    await armRelease();
    const { before, after } = await dragCorner(120, 90, async () => {});
    await waitFor(released, { what: 'the page to hear the release' });
    assert.deepEqual([after.WIDTH, after.HEIGHT], [before.WIDTH, before.HEIGHT]);
  });

  test('a drag from the bottom right corner grows the resizable window', async () => {
    await value(host, 'set_window_mode', { mode: 'medium' });
    await waitFor(async () => (await windowGeometry(desktop))?.WIDTH === 1440, {
      what: 'the medium window',
    });
    const { before, after } = await dragCorner(120, 90, () =>
      waitFor(async () => (await windowGeometry(desktop)).WIDTH >= 1440 + 110, {
        what: 'the window to follow the pointer',
      }),
    );
    assert.deepEqual([before.WIDTH, before.HEIGHT], [1440, 810]);
    assert.ok(Math.abs(after.WIDTH - 1560) <= 3, `width ${after.WIDTH}`);
    assert.ok(Math.abs(after.HEIGHT - 900) <= 3, `height ${after.HEIGHT}`);
    assert.deepEqual([after.X, after.Y], [before.X, before.Y]);
  });

  test('a drag from the top left corner shrinks it no smaller than its minimum', async () => {
    const before = await windowGeometry(desktop);
    const from = { x: before.X + 1, y: before.Y + 1 };
    await dragWithPointer(desktop, from, { x: from.x + 900, y: from.y + 600 }, () =>
      waitFor(async () => (await windowGeometry(desktop)).WIDTH <= 970, {
        what: 'the window to shrink',
      }),
    );
    const after = await windowGeometry(desktop);
    assert.deepEqual([after.WIDTH, after.HEIGHT], [960, 600]);
    assert.deepEqual(
      [after.X + after.WIDTH, after.Y + after.HEIGHT],
      [before.X + before.WIDTH, before.Y + before.HEIGHT],
    );
  });

  test("maximised, the window keeps its size: a press on its corner is the page's", async () => {
    await value(host, 'set_window_mode', { mode: 'full' });
    // The tray's dock keeps a strip of the screen for itself.
    await waitFor(async () => (await windowGeometry(desktop))?.HEIGHT === 1080, {
      what: 'the maximised window',
    });
    await armRelease();
    const { before, after } = await dragCorner(-200, -150, async () => {});
    await waitFor(released, { what: 'the page to hear the release' });
    assert.deepEqual([after.WIDTH, after.HEIGHT], [before.WIDTH, before.HEIGHT]);
    assert.equal(await value(host, 'plugin:window|is_maximized'), true);
  });
});

// The engine's page processes of the host: those its zygote processes (the host's children)
// forked, which keep the zygote's command line.
function rendererPids(host) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // The process ended while the list was read.
    }
  }
  const isZygote = (pid) => {
    try {
      return readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=zygote');
    } catch {
      return false;
    }
  };
  return (children.get(host.proc.pid) ?? [])
    .filter(isZygote)
    .flatMap((zygote) => children.get(zygote) ?? [])
    .filter(isZygote);
}

// A page attached again lacks the visibility check of a launch: the layout is looked for plainly.
const signedInLayout = (page) =>
  page.waitForFunction(() => !!document.querySelector('.main-layout'), null, { timeout: 30_000 });

async function killPage(host) {
  const pids = await waitFor(() => rendererPids(host).length > 0 && rendererPids(host), {
    what: "the page's process",
  });
  await host.browser.close();
  for (const pid of pids) process.kill(pid, 'SIGKILL');
  return pids;
}

describe('a page whose process ended', () => {
  let host;
  let account;
  let server;
  let channel;
  before(async () => {
    account = await freshAccount('pagecrash');
    const token = account.tokens.accessToken;
    server = await ok('POST', '/api/v1/servers', { name: `Crash ${Date.now()}` }, token);
    const channels = await ok('GET', `/api/v1/servers/${server.id}/channels`, undefined, token);
    channel = channels.find((c) => c.type === 'TEXT');
    host = await start();
    await openSignedIn(host.page, account.tokens);
    await openChannelFullSize(host.page, server, channel);
  });
  after(async () => {
    await host?.stop();
  });

  test("comes back signed in, on the server's channel it showed, once it was killed", async () => {
    const killed = await killPage(host);
    await waitFor(
      () => {
        const now = rendererPids(host);
        return now.length > 0 && now.every((pid) => !killed.includes(pid));
      },
      { what: 'a new page process' },
    );
    Object.assign(
      host,
      await attachAppPage(`http://127.0.0.1:${host.port}`, { what: 'the page again' }),
    );
    await signedInLayout(host.page);
    await host.page.waitForFunction(
      (name) => [...document.querySelectorAll('h1, h2, h3')].some((h) => h.textContent === name),
      `# ${channel.name}`,
      { timeout: 30_000 },
    );
    assert.equal(host.proc.exitCode, null);
  });

  test('killed again soon after, it offers a restart, which starts the app anew', async () => {
    await killPage(host);
    // The message is a small window of the host beside the main one.
    const message = await waitFor(
      async () => {
        const shown = (await sh('xdotool search --onlyvisible --class brivan')).split('\n');
        for (const id of shown.filter(Boolean)) {
          const shell = await sh(`xdotool getwindowgeometry --shell ${id}`);
          const width = Number(/WIDTH=(\d+)/.exec(shell)?.[1]);
          const height = Number(/HEIGHT=(\d+)/.exec(shell)?.[1]);
          if (width > 100 && height > 50 && height < 400) return id;
        }
        return null;
      },
      { what: 'the restart message', timeout: 30_000 },
    );
    await sh(`xdotool windowactivate ${message}; xdotool key --window ${message} Return`);
    assert.deepEqual(await host.exited, { code: 0, signal: null });
    // The new process listens on the same debugging port and comes up signed in.
    const again = await waitFor(
      () => attachAppPage(`http://127.0.0.1:${host.port}`, { timeout: 5000 }).catch(() => null),
      { what: 'the restarted app', timeout: 60_000 },
    );
    try {
      await signedInLayout(again.page);
    } finally {
      await invoke(again.page, 'plugin:process|exit', { code: 0 }).catch(() => {});
      await again.browser.close().catch(() => {});
    }
  });
});

describe('the smallest window', () => {
  let host;
  before(async () => {
    host = await start();
    await openSignedIn(host.page, (await freshAccount('smallest')).tokens);
    await value(host, 'set_window_mode', { mode: 'medium' });
    await value(host, 'plugin:window|set_size', {
      value: { Logical: { width: 960, height: 600 } },
    });
    await host.page.waitForFunction(() => innerWidth === 960 && innerHeight === 600);
  });
  after(async () => {
    await host?.stop();
  });

  test("the home screen shows the profile card's name and scrolls only downwards", async () => {
    const home = await host.page.evaluate(() => {
      const box = (selector) => document.querySelector(selector).getBoundingClientRect();
      const name = document.querySelector('.home-profile .home-card__big');
      const scroller = document.querySelector('.home');
      return {
        nameWidth: name.getBoundingClientRect().width,
        cardWidth: box('.home-profile').width,
        overflowsSideways: scroller.scrollWidth > scroller.clientWidth,
        editInside: box('.home__edit').right <= box('.home').right,
      };
    });
    // The name takes the card's width below the avatar, not the sliver beside it.
    assert.ok(home.nameWidth >= home.cardWidth - 1, JSON.stringify(home));
    assert.equal(home.overflowsSideways, false);
    assert.equal(home.editInside, true);
  });
});
