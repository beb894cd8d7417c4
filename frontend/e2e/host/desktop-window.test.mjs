// The host's window as a desktop window under a window manager with a tray.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { after, before, describe, test } from 'node:test';
import {
  chooseTrayItem,
  clickTray,
  invoke,
  launchHost,
  privateRuntime,
  startDesktop,
  waitFor,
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
    await xdotool(desktop, 'windowactivate', '--sync', host.windowId);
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
