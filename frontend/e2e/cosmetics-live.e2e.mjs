// Equipped items reach the screens that show the user while the app runs: the signed-in
// user's own bottom bar takes a ring and a name colour put on from elsewhere.
import assert from 'node:assert/strict';
import { freshAccount, wear } from './support/accounts.mjs';
import { test, waitUntil } from './support/harness.mjs';

async function signedIn(page, context, baseUrl, account) {
  await context.addInitScript(({ accessToken, refreshToken }) => {
    if (!sessionStorage.getItem('e2e-session-stored')) {
      localStorage.setItem('brivan_token', accessToken);
      localStorage.setItem('brivan_refresh_token', refreshToken);
      sessionStorage.setItem('e2e-session-stored', '1');
    }
  }, account.tokens);
  await page.goto(`${baseUrl}/`);
  await page.locator('.user-panel').waitFor();
}

test('a ring and a name colour put on elsewhere show in the own bottom bar without a reload', async ({
  page,
  context,
  baseUrl,
}) => {
  const account = await freshAccount('liveown');
  await signedIn(page, context, baseUrl, account);
  const name = page.locator('.user-panel__name > span');
  assert.equal(await page.locator('.user-panel .ring-effect').count(), 0);
  // Equipped again until the realtime connection carries the event.
  await waitUntil(
    async () => {
      await wear(account, [
        { type: 'AVATAR_DECORATION', id: 'deco-cosmic-portal' },
        { type: 'NAME_COLOR', id: 'color-ocean' },
      ]);
      return (await page.locator('.user-panel .ring-effect canvas').count()) === 1;
    },
    'the ring in the bottom bar',
    { tries: 40, interval: 250 },
  );
  const fill = await name.evaluate((el) => {
    const style = getComputedStyle(el);
    return [style.backgroundImage, style.webkitTextFillColor];
  });
  assert.deepEqual(fill, [
    'linear-gradient(90deg, rgb(56, 189, 248), rgb(99, 102, 241))',
    'rgba(0, 0, 0, 0)',
  ]);
  assert.equal(await name.textContent(), account.username);
});
