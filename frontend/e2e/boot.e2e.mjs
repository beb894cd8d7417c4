import assert from 'node:assert/strict';
import { screenshot, test, waitUntil } from './support/harness.mjs';

test('the first screen renders and marks its first paint', async ({ page, baseUrl }) => {
  await page.goto(`${baseUrl}/`);
  await waitUntil(
    () => page.evaluate(() => performance.getEntriesByName('brivan:first-paint').length === 1),
    'the brivan:first-paint mark',
  );
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  assert.ok((await page.locator('#root').innerText()).length > 0);
  await screenshot(page, 'boot');
});
