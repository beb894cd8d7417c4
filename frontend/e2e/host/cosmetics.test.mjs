// Cosmetic canvases in the real host's web view: the signed-in user's ring in the bottom bar,
// equipped while the app runs, and a profile effect and a server background mounted into the
// page from the sources; each must change from one second to the next.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { freshAccount, wear } from '../support/accounts.mjs';
import { bundleFixture, injectFixture } from '../support/fixtureBundle.mjs';
import { sharedDesktop, waitFor } from '../support/host.mjs';
import { loadSignedIn } from '../support/session.mjs';

const shared = sharedDesktop({ painted: true });

/**
 * Pictures of an element come to differ: it animates. Taken until one differs from the first
 * (the window may be between two sizes, and paint nothing new, for a moment), for 10 s at most.
 */
async function animates(locator) {
  await locator.waitFor();
  const first = await locator.screenshot();
  const until = Date.now() + 10_000;
  while (Date.now() < until) {
    if (!(await locator.screenshot()).equals(first)) return true;
  }
  return false;
}

test('a ring equipped while the app runs animates around the avatar in the bottom bar', async () => {
  const account = await freshAccount('hostring');
  await loadSignedIn(shared.host.page, account.tokens);
  await shared.host.page.locator('.user-panel').waitFor({ timeout: 20000 });
  // Signed in, the window takes its medium size: wait until it has it.
  await waitFor(() => shared.host.page.evaluate(() => outerWidth === 1440).catch(() => false), {
    timeout: 20000,
    what: 'the medium window',
  });
  // The ring arrives through the realtime event once the connection stands.
  await waitFor(
    async () => {
      await wear(account, [{ type: 'AVATAR_DECORATION', id: 'deco-golden-laurel' }]);
      return (await shared.host.page.locator('.user-panel .ring-effect canvas').count()) === 1;
    },
    { timeout: 20000, interval: 500, what: 'the ring in the bottom bar' },
  );
  assert.ok(await animates(shared.host.page.locator('.user-panel .ring-effect')), 'the ring moves');
});

test('a profile effect and a server background animate in the web view', async () => {
  await injectFixture(shared.host.page, await bundleFixture('cosmetics'));
  await shared.host.page.evaluate(async () => {
    await window.fixture.mount('effect', {
      kind: 'effect',
      name: 'galaxy',
      width: 300,
      height: 400,
    });
    await window.fixture.mount('background', {
      kind: 'background',
      name: 'aurora',
      width: 640,
      height: 360,
    });
  });
  for (const id of ['effect', 'background']) {
    assert.ok(await animates(shared.host.page.locator(`[data-fixture="${id}"]`)), `${id} moves`);
  }
});
