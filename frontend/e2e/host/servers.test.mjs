// The server rail in the real host: an icon dragged with the desktop's own pointer
// (X events, not page events) keeps its new place after the app quits and starts again.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { after, before, test } from 'node:test';
import { invoke, launchHost, sleep, startDesktop, waitFor } from '../support/host.mjs';
import { freshAccount, ok } from '../support/accounts.mjs';
import { loadSignedIn, signInTokens } from '../support/session.mjs';

let desktop;
let host;

before(async () => {
  desktop = await startDesktop();
});
after(async () => {
  await host?.stop();
  await desktop?.stop();
});

const xdotool = (...args) =>
  new Promise((resolve, reject) =>
    execFile('xdotool', args, { env: desktop.env }, (error, stdout) =>
      error ? reject(error) : resolve(stdout.trim()),
    ),
  );

// A fresh account with three servers of its own, so no other test shares its rail.
async function accountWithServers() {
  const account = await freshAccount('rail');
  const ids = {};
  for (const name of ['A', 'B', 'C']) {
    ids[name] = (await ok('POST', '/api/v1/servers', { name }, account.tokens.accessToken)).id;
  }
  return { ...account, ids };
}

const railNames = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('.server-rail__list [data-server-id] button')].map((b) =>
      b.getAttribute('aria-label'),
    ),
  );
const storedOrder = (page) =>
  page.evaluate(
    () => JSON.parse(localStorage.getItem('brivan_settings') ?? '{}').sidebarServerOrder ?? null,
  );

/** The host started and signed in, with the rail showing its three servers, nothing over them. */
async function startSignedIn(tokens) {
  host = await launchHost({ desktop });
  if (tokens) {
    await loadSignedIn(host.page, tokens);
  }
  await host.page.locator('.main-layout').waitFor({ timeout: 20000 });
  await waitFor(async () => (await railNames(host.page)).length === 3, { what: 'the rail' });
  // The medium window is placed, and the splash no longer covers the rail.
  await waitFor(
    () =>
      host.page.evaluate(() => {
        const icon = document.querySelector('.server-rail__list [data-server-id] button');
        const r = icon?.getBoundingClientRect();
        return (
          outerWidth === 1440 &&
          !!r &&
          !!document
            .elementFromPoint(r.x + r.width / 2, r.y + r.height / 2)
            ?.closest('.server-rail')
        );
      }),
    { timeout: 20000, what: 'the signed-in window' },
  );
}

/** Where an icon's centre is on the screen (frameless window, scale 1 under Xvfb). */
async function screenCentre(label) {
  return host.page.evaluate((name) => {
    const icon = document.querySelector(`.server-rail__list button[aria-label="${name}"]`);
    const r = icon.getBoundingClientRect();
    return {
      x: Math.round(screenX + r.x + r.width / 2),
      y: Math.round(screenY + r.y + r.height / 2),
    };
  }, label);
}

test('an icon dragged with the real pointer keeps its place after a restart', async () => {
  const account = await accountWithServers();
  await startSignedIn(await signInTokens(account));
  assert.deepEqual(await railNames(host.page), ['A', 'B', 'C']);

  // C onto A: press, move past the 5-pixel start in small steps, release.
  const from = await screenCentre('C');
  const to = await screenCentre('A');
  await xdotool('mousemove', String(from.x), String(from.y));
  await sleep(100);
  await xdotool('mousedown', '1');
  for (let step = 1; step <= 15; step += 1) {
    const y = Math.round(from.y + ((to.y - 4 - from.y) * step) / 15);
    await xdotool('mousemove', String(from.x), String(y));
    await sleep(30);
  }
  await host.page.locator('.server-rail__drag-tile').waitFor();
  await xdotool('mouseup', '1');

  await waitFor(async () => (await railNames(host.page)).join() === 'C,A,B', {
    what: 'the new order',
  });
  const { ids } = account;
  assert.deepEqual(await storedOrder(host.page), [ids.C, ids.A, ids.B]);

  // Quit through the app (so the profile writes its storage), then start again.
  await sleep(1000);
  invoke(host.page, 'plugin:process|exit', { code: 0 }).catch(() => {});
  assert.deepEqual(await host.exited, { code: 0, signal: null });
  await host.browser?.close().catch(() => {});
  await startSignedIn(null);
  assert.deepEqual(await railNames(host.page), ['C', 'A', 'B']);
  assert.deepEqual(await storedOrder(host.page), [ids.C, ids.A, ids.B]);
});
