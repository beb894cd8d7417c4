// The server rail in the real host: an icon dragged with the desktop's own pointer
// (X events, not page events) keeps its new place after the app quits and starts again.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  dragWithPointer,
  invoke,
  screenCentre,
  sharedDesktop,
  sleep,
  waitFor,
} from '../support/host.mjs';
import { freshAccount, ok } from '../support/accounts.mjs';
import { loadSignedIn, signInTokens } from '../support/session.mjs';

const shared = sharedDesktop();
let host;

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
  host = await shared.launch();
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

const iconCentre = (label) =>
  screenCentre(host.page, `.server-rail__list button[aria-label="${label}"]`);

test('an icon dragged with the real pointer keeps its place after a restart', async () => {
  const account = await accountWithServers();
  await startSignedIn(await signInTokens(account));
  assert.deepEqual(await railNames(host.page), ['A', 'B', 'C']);

  // C onto A, straight up to just above A's centre; released once the drag shows.
  const from = await iconCentre('C');
  const to = await iconCentre('A');
  await dragWithPointer(shared.desktop, from, { x: from.x, y: to.y - 4 }, () =>
    host.page.locator('.server-rail__drag-tile').waitFor(),
  );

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
