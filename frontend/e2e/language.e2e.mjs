// The page in other languages: the page's own language follows the chosen one (so upper case
// follows that language's rules), and German texts fit the home cards.
import assert from 'node:assert/strict';
import { freshAccount } from './support/accounts.mjs';
import { test, waitUntil } from './support/harness.mjs';
import { storeSessionBeforeLoad } from './support/session.mjs';

async function openHomeIn(page, context, baseUrl, language) {
  const account = await freshAccount(`lang_${language}`);
  await storeSessionBeforeLoad(context, account);
  await page.addInitScript(
    (code) =>
      localStorage.setItem(
        'brivan_settings',
        JSON.stringify({ language: code, _languageChosen: true }),
      ),
    language,
  );
  await page.goto(`${baseUrl}/`);
  await page.locator('.home__grid').waitFor();
}

test('in Turkish the page is Turkish, and upper case keeps the dotted capital İ', async ({
  page,
  context,
  baseUrl,
}) => {
  await openHomeIn(page, context, baseUrl, 'tr');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'tr');
  // The direct-message list's heading is drawn in upper case.
  const shown = await waitUntil(
    () =>
      page.evaluate(() => {
        const heading = [...document.querySelectorAll('*')].find(
          (el) => el.children.length === 0 && el.textContent === 'Direkt Mesajlar',
        );
        return heading?.innerText;
      }),
    'the direct-message heading',
  );
  assert.equal(shown, 'DİREKT MESAJLAR');
});

test('in German the home cards hold their texts in a 1000 × 700 window', async ({
  page,
  context,
  baseUrl,
}) => {
  await page.setViewportSize({ width: 1000, height: 700 });
  await openHomeIn(page, context, baseUrl, 'de');
  await page.locator('.home-card', { hasText: 'Freunde' }).waitFor();
  const overflowing = await page.evaluate(() =>
    [...document.querySelectorAll('.home-card')]
      .filter(
        (card) => card.scrollWidth > card.clientWidth || card.scrollHeight > card.clientHeight,
      )
      .map((card) => card.getAttribute('aria-label')),
  );
  assert.deepEqual(overflowing, []);
});
