// The host's window as a desktop window under a window manager with a tray.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { after, before, describe, test } from 'node:test';
import {
  chooseTrayItem,
  clickTray,
  dragWithPointer,
  invoke,
  launchHost,
  privateRuntime,
  startDesktop,
  waitFor,
  windowGeometry,
  xdotool,
} from '../support/host.mjs';

let desktop;

before(async () => {
  desktop = await startDesktop({ tray: true });
});

after(async () => {
  await desktop?.stop();
});

function sh(command) {
  return new Promise((resolve) => {
    execFile('bash', ['-c', command], { env: desktop.env }, (error, stdout) =>
      resolve(error ? '' : stdout.trim()),
    );
  });
}

async function start() {
  const host = await launchHost({
    desktop,
    env: { BROWSER: 'true', XDG_RUNTIME_DIR: privateRuntime(desktop) },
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

describe('resizing by the edges', () => {
  let host;
  before(async () => {
    host = await start();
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
