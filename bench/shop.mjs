// The shop benchmark; called by bench/shop. Prints "name: value" lines, never fails on a figure.
//   BENCH_SHOP_ITEMS=2000            items in the catalogue
//   BENCH_SHOP_SIDES=chromium,host   the sides measured, in this order
//   BENCH_SHOP_REPEAT=3              times each interaction is measured
import { freshAccount, ok } from '../frontend/e2e/support/accounts.mjs';
import { startPreview } from '../frontend/e2e/support/preview.mjs';
import { openSignedIn } from '../frontend/e2e/support/session.mjs';
import { measureSide } from './bench_launch.mjs';
import { treeMemory } from './bench_memory.mjs';
import { median } from './bench_stats.mjs';
import { benchProgress } from './bench_deadline.mjs';

const ITEMS = Number(process.env.BENCH_SHOP_ITEMS ?? 2000);
const SIDES = (process.env.BENCH_SHOP_SIDES ?? 'chromium,host').split(',');
const REPEAT = Number(process.env.BENCH_SHOP_REPEAT ?? 3);
const SEARCH = 'bulk 1';
const SORTS = ['price_asc', 'price_desc', 'newest', 'rarity', 'default'];
const { log } = benchProgress('bench shop', { stepSeconds: 600 });
const line = (name, value, unit = '') => console.log(`${name}: ${value}${unit}`);
const ms = (values) => `${median(values).toFixed(0)} (max ${Math.max(...values).toFixed(0)})`;

/** A new account with a balance for the shop; answers its tokens. */
async function account() {
  const { email, tokens } = await freshAccount('bshop');
  await ok('POST', '/__test/velm', { email, balance: 5000 });
  return tokens;
}

// Marks, in the page's clock, the first frame painted after the shop's content changed: the
// change is seen by an observer, then a frame is requested and a task after it runs once
// that frame has been painted.
const WATCH = () => {
  window.__painted = new Promise((resolve) => {
    const target = document.querySelector('.shop') ?? document.body;
    const observer = new MutationObserver(() => {
      const grid = document.querySelector('.shop-grid');
      if (!grid && !document.querySelector('.shop-empty')) return;
      observer.disconnect();
      requestAnimationFrame(() => setTimeout(() => resolve(performance.now())));
    });
    observer.observe(target, { childList: true, subtree: true, characterData: true });
  });
};

/** From the moment of the last of the shop's five answers to the painted grid. */
async function firstGrid(page) {
  await page.evaluate(WATCH);
  const started = await page.evaluate(() => performance.now());
  await page
    .getByRole('navigation', { name: 'Servers' })
    .getByRole('button', { name: 'Mağaza' })
    .click({ force: true });
  await page.locator('.shop-grid').waitFor({ timeout: 60000 });
  const painted = await page.evaluate(() => window.__painted);
  const answered = await page.evaluate(
    (since) =>
      Math.max(
        ...performance
          .getEntriesByType('resource')
          .filter((e) => e.startTime >= since && /\/(shop|velm)\//.test(e.name))
          .map((e) => e.responseEnd),
      ),
    started,
  );
  return {
    cells: await page.locator('.shop-grid__cell').count(),
    answersToGrid: painted - answered,
    clickToGrid: painted - started,
  };
}

/**
 * From one input event (its own time stamp) to the next painted frame. React renders what a
 * key or a choice changes before that event's task ends, so the frame after it shows the
 * filtered or sorted grid.
 */
async function timed(page, eventName, act) {
  await page.evaluate((name) => {
    const input = document.querySelector(
      name === 'change' ? '.shop select' : '.shop-toolbar__search',
    );
    window.__painted = new Promise((resolve) => {
      input.addEventListener(
        name,
        (e) => {
          const at = e.timeStamp;
          requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - at)));
        },
        { once: true, capture: true },
      );
    });
  }, eventName);
  await act();
  return page.evaluate(() => window.__painted);
}

async function measure(side, app, tokens) {
  const page = app.page;
  const cdp = await page.context().newCDPSession(page);
  await openSignedIn(page, tokens, { timeout: 30000 });
  const first = await firstGrid(page);
  line(`${side}_grid_cells`, first.cells);
  line(`${side}_answers_to_grid_ms`, first.answersToGrid.toFixed(0));
  line(`${side}_click_to_grid_ms`, first.clickToGrid.toFixed(0));

  const search = page.locator('.shop-toolbar__search');
  const keystrokes = [];
  for (let round = 0; round < REPEAT; round += 1) {
    await search.fill('');
    await page.locator('.shop-grid').waitFor();
    for (const key of SEARCH) {
      keystrokes.push(
        await timed(page, 'keydown', () => search.press(key === ' ' ? 'Space' : key)),
      );
    }
  }
  line(`${side}_keystroke_to_grid_ms`, ms(keystrokes));
  await search.fill('');

  const sorts = [];
  const select = page.locator('.shop select');
  for (let round = 0; round < REPEAT; round += 1) {
    for (const sort of SORTS) sorts.push(await timed(page, 'change', () => select.selectOption(sort)));
  }
  line(`${side}_sort_to_grid_ms`, ms(sorts));

  const { usedSize } = await cdp.send('Runtime.getHeapUsage');
  line(`${side}_heap_mb`, (usedSize / 1048576).toFixed(1));
  line(`${side}_pss_mb`, treeMemory(app.pid).pssMb.toFixed(0));
}

async function main() {
  await ok('GET', '/api/v1/health');
  const { count } = await ok('POST', '/__test/shop/catalogue', { count: ITEMS });
  log(`catalogue of ${count} items`);
  const preview = await startPreview();
  try {
    for (const side of SIDES) {
      const tokens = await account();
      await measureSide(side, `${preview.url}/`, { log }, async (app) => {
        log(`measuring the ${side}`);
        await measure(side, app, tokens);
      });
    }
  } finally {
    await preview.stop();
    await ok('POST', '/__test/shop/catalogue', { count: 0 }).catch(() => {});
  }
}

await main();
process.exit(0);
