import assert from 'node:assert/strict';
import { storeSessionBeforeLoad } from './support/session.mjs';
import { animationsEnded, screenshot, test } from './support/harness.mjs';

test('a signed-in session shows the main layout', async ({ page, context, baseUrl }) => {
  await storeSessionBeforeLoad(context);
  await page.goto(`${baseUrl}/`);
  await page.locator('.main-layout').waitFor();
  assert.equal(await page.locator('.title-bar').getByText('Brivan').count(), 1);
  await page.locator('.bottom-bar').waitFor();
  await page.locator('.right-panel').waitFor();
  // The picture is taken once nothing (the start-up splash) covers the layout any more.
  await page.waitForFunction(
    () => !!document.elementFromPoint(innerWidth / 2, innerHeight / 2)?.closest('.main-layout'),
    null,
    { timeout: 15000 },
  );
  await animationsEnded(page);
  await screenshot(page, 'layout-browser');
});

test('the right panel is absent on /shop and its width is kept across loads', async ({
  page,
  context,
  baseUrl,
}) => {
  await storeSessionBeforeLoad(context);
  await page.goto(`${baseUrl}/`);
  await page.evaluate(() => localStorage.setItem('brivan_member_panel_width', '500'));
  await page.goto(`${baseUrl}/`);
  const panel = page.locator('.right-panel');
  await panel.waitFor();
  await page.waitForFunction(
    () => document.querySelector('.right-panel')?.getBoundingClientRect().width === 280,
  );
  await page.goto(`${baseUrl}/shop`);
  await page.locator('.main-layout').waitFor();
  assert.equal(await panel.count(), 0);
});

test('going offline shows the banner and coming back hides it', async ({
  page,
  context,
  baseUrl,
}) => {
  await storeSessionBeforeLoad(context);
  await page.goto(`${baseUrl}/`);
  await page.locator('.main-layout').waitFor();
  await context.setOffline(true);
  await page.getByText('No connection. Check your internet.').waitFor();
  await context.setOffline(false);
  await page.getByText('No connection. Check your internet.').waitFor({ state: 'detached' });
});

test('in the smallest signed-in window, 960 × 600, no home card cuts its texts', async ({
  page,
  context,
  baseUrl,
}) => {
  await page.setViewportSize({ width: 960, height: 600 });
  await storeSessionBeforeLoad(context);
  await page.goto(`${baseUrl}/`);
  await page.locator('.home-card', { hasText: 'Demo' }).first().waitFor();
  await page.locator('.home-card', { hasText: 'Orbels Ultra' }).waitFor();
  const cut = await page.evaluate(() =>
    [...document.querySelectorAll('.home-card')].flatMap((card) => {
      const box = card.getBoundingClientRect();
      return [...card.querySelectorAll('*')]
        .filter((el) => el.children.length === 0 && el.textContent.trim() !== '')
        .filter((el) => {
          const r = el.getBoundingClientRect();
          return el.scrollWidth > el.clientWidth + 1 || r.right > box.right + 0.5;
        })
        .map((el) => el.textContent.trim());
    }),
  );
  assert.deepEqual(cut, []);
});

test('the engine’s own controls draw dark and in the accent colour', async ({
  page,
  context,
  baseUrl,
}) => {
  await storeSessionBeforeLoad(context);
  await page.goto(`${baseUrl}/`);
  await page.getByRole('button', { name: 'Create Server' }).click();
  const box = page.getByRole('dialog').getByRole('checkbox', { name: 'Public server' });
  await box.waitFor();
  const look = await box.evaluate((el) => {
    const style = getComputedStyle(el);
    const accent = getComputedStyle(document.documentElement)
      .getPropertyValue('--accent-primary')
      .trim();
    const probe = document.createElement('i');
    probe.style.color = accent;
    document.body.append(probe);
    const want = getComputedStyle(probe).color;
    probe.remove();
    return { scheme: style.colorScheme, accent: style.accentColor === want };
  });
  assert.deepEqual(look, { scheme: 'dark', accent: true });
});
