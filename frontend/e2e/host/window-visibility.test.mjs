// What the page learns of its window in the real host: minimised or closed to the tray, its
// document is hidden (so that it draws nothing); restored, it is shown again. The debugger holds
// a page it is attached to visible and focused, so each state is entered with it detached and
// the page's own notes are read once it is attached again.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { after, before, test } from 'node:test';
import {
  attachAppPage,
  invoke,
  launchHost,
  privateRuntime,
  sleep,
  startDesktop,
  waitFor,
  xdotool,
} from '../support/host.mjs';

let desktop;
let host;
let windowId;

async function attach() {
  Object.assign(
    host,
    await attachAppPage(`http://127.0.0.1:${host.port}`, { what: 'the page again' }),
  );
}

/**
 * Runs `leave` (through the page), then `away` and `back` with the debugger detached; answers
 * the visibility states the page heard meanwhile.
 */
async function heardWhile({
  leave = async () => {},
  away = async () => {},
  back = async () => {},
}) {
  await host.page.evaluate(() => {
    window.__heard = [];
    window.__heardAt = [];
    if (window.__listening) return;
    window.__listening = true;
    document.addEventListener('visibilitychange', () => {
      window.__heard.push(document.visibilityState);
      window.__heardAt.push(performance.now());
    });
  });
  await leave();
  await host.browser.close();
  await away();
  await sleep(1500);
  await back();
  await sleep(1500);
  await attach();
  return host.page.evaluate(() => window.__heard);
}

before(async () => {
  desktop = await startDesktop({ tray: true });
  host = await launchHost({ desktop, env: { XDG_RUNTIME_DIR: privateRuntime(desktop) } });
  windowId = await waitFor(
    async () =>
      (
        await xdotool(desktop, 'search', '--onlyvisible', '--name', '^Brivan$').catch(() => '')
      ).split('\n')[0],
    { what: 'the window' },
  );
});

after(async () => {
  await host?.stop();
  await desktop?.stop();
});

test('a minimised window hides the page, and its restore shows it again', async () => {
  const heard = await heardWhile({
    away: () => xdotool(desktop, 'windowminimize', windowId),
    back: () => xdotool(desktop, 'windowactivate', '--sync', windowId),
  });
  assert.deepEqual(heard, ['hidden', 'visible']);
  assert.equal((await invoke(host.page, 'plugin:window|is_minimized')).value, false);
});

test('a window closed to the tray hides the page', async () => {
  const heard = await heardWhile({ leave: () => invoke(host.page, 'plugin:window|hide') });
  // Attached again, the debugger shows the page once more.
  assert.equal(heard[0], 'hidden');
  await invoke(host.page, 'plugin:window|show');
});

// How soon after the page was first hidden it was shown again, in ms; null when it never was.
const shownAgainAfter = () =>
  host.page.evaluate(() => {
    const hidden = window.__heard.indexOf('hidden');
    const shown = window.__heard.indexOf('visible', hidden);
    return hidden < 0 || shown < 0 ? null : window.__heardAt[shown] - window.__heardAt[hidden];
  });

test('while a capture runs, the page of a minimised or hidden window stays visible', async () => {
  await host.page.evaluate(async () => {
    window.__capture = window.__BRIVAN_IPC__.channel(() => {});
    await window.__BRIVAN_IPC__.invoke('start_capture', {
      sourceId: 0,
      sourceType: 'screen',
      fps: 5,
      channel: window.__capture.toJSON(),
    });
  });
  try {
    // The engine may hide the page for a moment as the window leaves; it is shown again at once,
    // long before the debugger's return shows it.
    await heardWhile({
      away: () => xdotool(desktop, 'windowminimize', windowId),
      back: () => xdotool(desktop, 'windowactivate', windowId),
    });
    const minimised = await shownAgainAfter();
    assert.ok(minimised !== null && minimised < 1000, `shown again after ${minimised} ms`);
    // Closed to the tray by the window manager's close, with the debugger away.
    await heardWhile({
      away: () => new Promise((r) => execFile('wmctrl', ['-c', 'Brivan'], { env: desktop.env }, r)),
    });
    const hidden = await shownAgainAfter();
    assert.ok(hidden !== null && hidden < 1000, `shown again after ${hidden} ms`);
    await invoke(host.page, 'plugin:window|show');
  } finally {
    await invoke(host.page, 'stop_capture');
  }
  // Without a capture the page of a minimised window is hidden again.
  await heardWhile({
    away: () => xdotool(desktop, 'windowminimize', windowId),
    back: () => xdotool(desktop, 'windowactivate', windowId),
  });
  const after = await shownAgainAfter();
  assert.ok(after === null || after >= 1000, `shown again after ${after} ms`);
});
