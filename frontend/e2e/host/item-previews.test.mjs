// Item previews in the host's own engine: a shop card's preview fills the card's picture area,
// and a decoration picker tile shows the preview above the item's name on its rarity's colours.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { freshAccount, ok } from '../support/accounts.mjs';
import { sharedDesktop } from '../support/host.mjs';
import { openSignedIn } from '../support/session.mjs';

const shared = sharedDesktop({ painted: true });

test('every preview of the shop grid fills its card', async () => {
  const { page } = shared.host;
  await openSignedIn(page, (await freshAccount('hostshop')).tokens);
  await page.evaluate(() => {
    history.pushState(null, '', '/shop');
    dispatchEvent(new PopStateEvent('popstate'));
  });
  await page.locator('.shop-card .item-preview').first().waitFor({ timeout: 20000 });
  const sizes = await page.evaluate(() =>
    [...document.querySelectorAll('.shop-card')].map((card) => {
      const area = card.querySelector('.shop-card__preview').getBoundingClientRect();
      const preview = card.querySelector('.item-preview').getBoundingClientRect();
      return { name: card.getAttribute('aria-label'), area: area.width, preview: preview.width };
    }),
  );
  assert.ok(sizes.length > 0);
  for (const { name, area, preview } of sizes) {
    assert.ok(area > 100 && preview === area, `${name}: ${preview} px of ${area} px`);
  }
});

test('a picker tile has its preview above its name, on its rarity', async () => {
  const { page } = shared.host;
  const account = await freshAccount('hostpicker');
  for (const itemId of ['deco-gradient-ring', 'deco-neon-border'])
    await ok('POST', '/__test/shop/grant', { email: account.email, itemId });
  await openSignedIn(page, account.tokens);
  await page.evaluate(() => {
    history.pushState(null, '', '/profile');
    dispatchEvent(new PopStateEvent('popstate'));
  });
  await page.getByRole('button', { name: 'Change Decoration' }).click();
  const dialog = page.getByRole('dialog', { name: 'Select Decoration' });
  await dialog.getByRole('button', { name: 'Sunset Ring' }).waitFor({ timeout: 20000 });
  const tiles = await dialog.locator('.decoration-picker__item').evaluateAll((items) =>
    items.map((item) => {
      const preview = item.querySelector('.item-preview').getBoundingClientRect();
      const name = item.querySelector('.decoration-picker__name').getBoundingClientRect();
      const style = getComputedStyle(item);
      return {
        name: item.querySelector('.decoration-picker__name').textContent,
        previewWidth: preview.width,
        previewBottom: preview.bottom,
        nameTop: name.top,
        border: style.borderTopColor,
        background: getComputedStyle(item.querySelector('.decoration-picker__preview'))
          .backgroundImage,
      };
    }),
  );
  const byName = Object.fromEntries(tiles.map((t) => [t.name, t]));
  for (const tile of tiles) {
    assert.ok(tile.previewWidth > 60, `${tile.name}: the preview is ${tile.previewWidth} px wide`);
    assert.ok(tile.previewBottom <= tile.nameTop, `${tile.name}: the preview covers the name`);
    assert.match(tile.background, /linear-gradient/, tile.name);
  }
  assert.equal(byName['Sunset Ring'].border, 'rgb(59, 130, 246)', 'a rare edge');
  assert.equal(byName['Neon Border'].border, 'rgb(156, 163, 175)', 'a common edge');
});
