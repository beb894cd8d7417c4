// What the page learns of its window in the real host: minimised or closed to the tray, its
// document is hidden (so that it draws nothing); restored, it is shown again. The debugger holds
// a page it is attached to visible and focused, so each state is entered with it detached and
// the page's own notes are read once it is attached again.
import assert from 'node:assert/strict';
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
    if (window.__listening) return;
    window.__listening = true;
    document.addEventListener('visibilitychange', () =>
      window.__heard.push(document.visibilityState),
    );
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
