// Equipped items reach the screens that show the user while the app runs: the signed-in
// user's own bottom bar, and another user's member list of a server both are in.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { ok, freshAccount, signedIn as signedInLive, wear } from './support/accounts.mjs';
import { launchBrowser } from './support/browser.mjs';
import { screenshot, test, waitUntil } from './support/harness.mjs';
import { API_URL, storeTokensBeforeLoad } from './support/session.mjs';

async function signedIn(page, context, baseUrl, account) {
  await storeTokensBeforeLoad(context, account.tokens);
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

test("a member's ring, plate and name colour reach a friend's member list and Active Now live", async ({
  page,
  context,
  baseUrl,
}) => {
  const watcher = await freshAccount('watch');
  const wearer = await freshAccount('wearer');
  await ok('POST', '/__test/friends', { a: watcher.email, b: wearer.email });
  const server = await ok(
    'POST',
    '/api/v1/servers',
    { name: `Cosmetics ${Date.now().toString(36)}` },
    watcher.tokens.accessToken,
  );
  await ok(
    'POST',
    `/api/v1/invites/${server.inviteCode}/join`,
    undefined,
    wearer.tokens.accessToken,
  );

  // The wearer is signed in elsewhere, so the watcher sees them online in Active Now.
  const second = await launchBrowser();
  try {
    const wearerPage = second.context.pages()[0] ?? (await second.context.newPage());
    await signedInLive(wearerPage, second.context, baseUrl, wearer);
    await signedIn(page, context, baseUrl, watcher);

    const rail = page.getByRole('navigation', { name: 'Servers' });
    await rail.getByRole('button', { name: server.name, exact: true }).click();
    const wearerRow = page.locator('.member-row').filter({ hasText: wearer.username });
    await wearerRow.waitFor();
    assert.equal(await wearerRow.locator('canvas').count(), 0, 'nothing worn yet');

    await waitUntil(
      async () => {
        await wear(wearer, [
          { type: 'AVATAR_DECORATION', id: 'deco-lightning-crown' },
          { type: 'NAME_PLATE', id: 'plate-velm' },
          { type: 'NAME_COLOR', id: 'color-aurora' },
        ]);
        return (await wearerRow.locator('.ring-effect canvas').count()) === 1;
      },
      'the ring on the member row',
      { tries: 40, interval: 250 },
    );
    await wearerRow.locator(':scope.plated-row > canvas.name-plate-canvas').waitFor();
    const fill = await wearerRow
      .locator('.member-row__name > span')
      .evaluate((el) => getComputedStyle(el).backgroundImage);
    assert.match(fill, /^linear-gradient\(90deg, rgb\(34, 197, 94\)/);
    await screenshot(page, 'cosmetics-member-list');

    // At home the friend's row in Active Now wears the same, and a new name colour put on
    // now reaches it without a reload.
    await rail.getByRole('button', { name: 'Brivan', exact: true }).click();
    const friendRow = page
      .getByRole('region', { name: 'Active Now' })
      .locator('.active-now__row')
      .filter({ hasText: wearer.username });
    await friendRow.locator('.ring-effect canvas').waitFor();
    await friendRow.locator(':scope.plated-row > canvas.name-plate-canvas').waitFor();
    await wear(wearer, [{ type: 'NAME_COLOR', id: 'color-ocean' }]);
    await waitUntil(
      () =>
        friendRow
          .locator('.active-now__text > span')
          .first()
          .evaluate((el) => getComputedStyle(el).backgroundImage.includes('rgb(56, 189, 248)')),
      'the new name colour in Active Now',
      { tries: 200, interval: 50 },
    );
    await screenshot(page, 'cosmetics-active-now');
  } finally {
    await second.close();
  }
});

test("a ring taken off and a new picture reach a friend's conversation list without a reload", async ({
  page,
  context,
  baseUrl,
}) => {
  const watcher = await freshAccount('dmwatch');
  const wearer = await freshAccount('dmwear');
  await ok('POST', '/__test/friends', { a: watcher.email, b: wearer.email });
  await ok('POST', '/__test/dms', { members: [watcher.email, wearer.email] });
  await wear(wearer, [{ type: 'AVATAR_DECORATION', id: 'deco-cosmic-portal' }]);
  await signedInLive(page, context, baseUrl, watcher);
  const entry = page
    .getByRole('navigation', { name: 'Direct Messages' })
    .locator('.dm-entry', { hasText: wearer.username });
  await entry.locator('.ring-effect canvas').waitFor();

  await ok(
    'POST',
    '/api/v1/shop/unequip',
    { type: 'AVATAR_DECORATION' },
    wearer.tokens.accessToken,
  );
  await entry.locator('.ring-effect').waitFor({ state: 'detached' });

  const form = new FormData();
  const png = await readFile(new URL('../public/favicon.png', import.meta.url));
  form.append('file', new Blob([png], { type: 'image/png' }), 'me.png');
  const uploaded = await fetch(`${API_URL}/api/v1/storage/upload`, {
    method: 'POST',
    headers: { authorization: `Bearer ${wearer.tokens.accessToken}` },
    body: form,
  }).then((response) => response.json());
  await ok(
    'PATCH',
    `/api/v1/users/${wearer.id}`,
    { avatarUrl: uploaded.url },
    wearer.tokens.accessToken,
  );
  const key = uploaded.url.split('/').pop();
  await entry.locator(`img[src$="${key}"]`).waitFor();
  await screenshot(page, 'cosmetics-dm-list-follows');
});
