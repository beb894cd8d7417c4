// The profile editor keeps its layout with an animated ring on the avatar: the ring's drawing
// stays clear of the "Change Avatar" button and the hint lines beside it.
import { freshAccount, signedIn, wear } from './support/accounts.mjs';
import { screenshot, test } from './support/harness.mjs';

const LONG = { timeout: 15000 };

test('an animated ring on the avatar stays clear of the button and its hints', async ({
  page,
  context,
  baseUrl,
}) => {
  const account = await freshAccount('ringed');
  await wear(account, [{ type: 'AVATAR_DECORATION', id: 'deco-dragon-ring' }]);
  await signedIn(page, context, baseUrl, account);
  await page.evaluate(() => {
    history.pushState(null, '', '/profile');
    dispatchEvent(new PopStateEvent('popstate'));
  });
  const uploader = page.locator('.avatar-uploader');
  await uploader.locator('.decorated-avatar__ring canvas').waitFor(LONG);
  const overlaps = await uploader.evaluate((root) => {
    const ring = root.querySelector('.decorated-avatar__ring').getBoundingClientRect();
    const others = [root.querySelector('.btn'), ...root.querySelectorAll('.profile-hint')];
    return others
      .map((element) => element.getBoundingClientRect())
      .filter(
        (r) =>
          r.left < ring.right && ring.left < r.right && r.top < ring.bottom && ring.top < r.bottom,
      ).length;
  });
  await screenshot(page, 'profile-editor-ring');
  if (overlaps !== 0) throw new Error(`the ring covers ${overlaps} of the button and hints`);
});

test('the banner colour picker is a swatch of the text field’s height and corners', async ({
  page,
  context,
  baseUrl,
}) => {
  const account = await freshAccount('swatch');
  await signedIn(page, context, baseUrl, account);
  await page.evaluate(() => {
    history.pushState(null, '', '/profile');
    dispatchEvent(new PopStateEvent('popstate'));
  });
  const row = page.locator('.banner-color');
  await row.locator('#banner-color-text').waitFor(LONG);
  const look = await row.evaluate((root) => {
    const picker = root.querySelector('input[type="color"]');
    const field = root.querySelector('#banner-color-text');
    const style = getComputedStyle(picker);
    return {
      height: picker.getBoundingClientRect().height,
      fieldHeight: field.getBoundingClientRect().height,
      radius: style.borderRadius,
      fieldRadius: getComputedStyle(field).borderRadius,
      appearance: style.appearance || style.webkitAppearance,
    };
  });
  const want = { ...look, height: look.fieldHeight, radius: look.fieldRadius, appearance: 'none' };
  if (JSON.stringify(look) !== JSON.stringify(want))
    throw new Error(`the picker draws as the engine's own: ${JSON.stringify(look)}`);
});
