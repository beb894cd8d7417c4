// The cosmetic canvases in Chromium: every effect of the four tables draws, names of
// another table draw nothing, a card without width waits for one, a disabled background
// has no canvas, and a removed renderer asks for no more frames.
import assert from 'node:assert/strict';
import { test, waitUntil } from './support/harness.mjs';
import { fixtureUrl } from './support/fixtures.mjs';

const RINGS = ['dragon-ring', 'cosmic-portal', 'ice-crystal', 'lightning-crown', 'cherry-blossom'];
RINGS.push('shadow-aura', 'golden-laurel', 'pixel-glitch', 'music-pulse');
const EFFECTS = [
  'snow',
  'sakura',
  'bubbles',
  'smoke',
  'confetti',
  'lightning',
  'firefly',
  'galaxy',
];
const PLATES = ['flame', 'aurora', 'cosmic', 'rgb', 'ice', 'gold', 'plasma', 'velm'];
const BACKGROUNDS = ['starrain', 'aurora', 'rain', 'particles', 'sakura', 'lava'];

async function openFixture(page) {
  await page.goto(await fixtureUrl('cosmetics'));
  await page.waitForFunction(() => document.body.dataset.ready === 'true');
}

const mount = (page, id, options) =>
  page.evaluate(([i, o]) => window.fixture.mount(i, o), [id, options]);
const update = (page, id, options) =>
  page.evaluate(([i, o]) => window.fixture.update(i, o), [id, options]);

/**
 * Counts animation frames until the fixture's canvas holds a painted pixel; answers the
 * number of frames it took, or null when none came within `frames`.
 */
const framesUntilPainted = (page, id, frames) =>
  page.evaluate(
    async ([i, limit]) => {
      const next = () => new Promise((r) => requestAnimationFrame(r));
      for (let n = 1; n <= limit; n += 1) {
        await next();
        const canvas = document.querySelector(`[data-fixture="${i}"] canvas`);
        if (!canvas || canvas.width === 0 || canvas.height === 0) continue;
        const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
        for (let p = 3; p < data.length; p += 4) if (data[p] > 0) return n;
      }
      return null;
    },
    [id, frames],
  );

const canvasCount = (page, id) =>
  page.evaluate((i) => document.querySelectorAll(`[data-fixture="${i}"] canvas`).length, id);

const KINDS = [
  ['ring', RINGS, {}],
  ['effect', EFFECTS, { width: 200, height: 120 }],
  ['plate', PLATES, {}],
  ['background', BACKGROUNDS, { width: 640, height: 360 }],
];

test('every ring, profile effect, plate and background draws within a second of frames', async ({
  page,
}) => {
  await openFixture(page);
  // The effect tables load on first use: the first of each kind may take longer.
  for (const [kind, [first], size] of KINDS) {
    await mount(page, `warm-${kind}`, { kind, name: first, ...size });
    assert.ok(await framesUntilPainted(page, `warm-${kind}`, 600), `${kind} ${first} never drew`);
  }
  await page.evaluate(() => window.fixture.clear());
  const silent = [];
  for (const [kind, names, size] of KINDS) {
    for (const name of names) {
      const id = `${kind}-${name}`;
      await mount(page, id, { kind, name, ...size });
      if ((await framesUntilPainted(page, id, 60)) === null) silent.push(id);
      await page.evaluate((i) => window.fixture.unmount(i), id);
    }
  }
  assert.deepEqual(silent, []);
});

test('a name of another table draws nothing: "rain" as a profile effect, "snow" as a background', async ({
  page,
}) => {
  await openFixture(page);
  const cases = [
    ['effect', 'rain'],
    ['background', 'snow'],
    ['plate', 'galaxy'],
    ['ring', 'flame'],
  ];
  for (const [kind, name] of cases) {
    await mount(page, `${kind}-${name}`, { kind, name, width: 200, height: 120 });
    assert.equal(await canvasCount(page, `${kind}-${name}`), 0, `${kind} ${name}`);
  }
});

test('a card without width draws nothing until it gets a size', async ({ page }) => {
  await openFixture(page);
  await mount(page, 'warm', { kind: 'effect', name: 'galaxy', width: 200, height: 120 });
  assert.ok(await framesUntilPainted(page, 'warm', 600));
  await mount(page, 'narrow', { kind: 'effect', name: 'galaxy', width: 0, height: 120 });
  assert.equal(await canvasCount(page, 'narrow'), 1);
  assert.equal(await framesUntilPainted(page, 'narrow', 30), null);
  await update(page, 'narrow', { kind: 'effect', name: 'galaxy', width: 200, height: 120 });
  assert.ok(await framesUntilPainted(page, 'narrow', 60), 'drew once it had a width');
  const size = await page.evaluate(() => {
    const canvas = document.querySelector('[data-fixture="narrow"] canvas');
    return [canvas.width, canvas.height, canvas.getBoundingClientRect().width];
  });
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  assert.deepEqual(size, [Math.round(200 * ratio), Math.round(120 * ratio), 200]);
});

test('a disabled background has no canvas; enabling it again starts a new one', async ({
  page,
}) => {
  await openFixture(page);
  const options = { kind: 'background', name: 'starrain', width: 400, height: 240 };
  await mount(page, 'bg', options);
  assert.ok(await framesUntilPainted(page, 'bg', 600));
  await page.evaluate(() => {
    window.firstCanvas = document.querySelector('[data-fixture="bg"] canvas');
  });
  await update(page, 'bg', { ...options, disabled: true });
  assert.equal(await canvasCount(page, 'bg'), 0);
  await update(page, 'bg', { ...options, disabled: false });
  assert.ok(await framesUntilPainted(page, 'bg', 60));
  const fresh = await page.evaluate(
    () => document.querySelector('[data-fixture="bg"] canvas') !== window.firstCanvas,
  );
  assert.ok(fresh, 'a new canvas');
});

/** From now on the page counts its animation frame requests in `__frames.asked`. */
const countFrameRequests = (page) =>
  page.evaluate(() => {
    const original = window.requestAnimationFrame.bind(window);
    window.__frames = { original, asked: 0 };
    window.requestAnimationFrame = (callback) => {
      window.__frames.asked += 1;
      return original(callback);
    };
  });

test('a removed renderer asks for no more animation frames', async ({ page }) => {
  await openFixture(page);
  await countFrameRequests(page);
  const cases = [
    ['ring', { name: 'golden-laurel' }],
    ['effect', { name: 'snow', width: 200, height: 120 }],
    ['plate', { name: 'rgb' }],
    ['background', { name: 'lava', width: 400, height: 240 }],
    [
      'avatar',
      {
        props: {
          alt: 'M',
          decoration: {
            id: 'd',
            type: 'AVATAR_DECORATION',
            name: 'D',
            rarity: 'RARE',
            styleConfig: { avatarDecoEffect: 'music-pulse' },
          },
        },
      },
    ],
  ];
  for (const [kind, options] of cases) {
    await mount(page, kind, { kind, ...options });
    assert.ok(await framesUntilPainted(page, kind, 600), `${kind} drew`);
    const asked = await page.evaluate(async (id) => {
      const wait = () => new Promise((r) => window.__frames.original(r));
      window.fixture.unmount(id);
      await wait();
      const before = window.__frames.asked;
      for (let i = 0; i < 20; i += 1) await wait();
      return window.__frames.asked - before;
    }, kind);
    assert.equal(asked, 0, `${kind} kept asking for frames`);
  }
});

test('an animated overlay stands still until the pointer is over the avatar', async ({ page }) => {
  await openFixture(page);
  const { API_URL } = await import('./support/session.mjs');
  const item = {
    id: 'deco-spark-gif',
    type: 'AVATAR_DECORATION',
    name: 'Spark',
    rarity: 'EPIC',
    imageUrl: '/storage/uploads/cosmetics/spark-ring.gif',
  };
  await mount(page, 'overlay', {
    kind: 'avatar',
    props: { alt: 'Mira', size: 'xl', decoration: item },
  });
  const overlay = page.locator('[data-fixture="overlay"] .decorated-avatar__overlay');
  await waitUntil(
    () => overlay.evaluate((el) => el.querySelector('img').naturalWidth > 0),
    `the overlay loads from ${API_URL}`,
    { tries: 200 },
  );
  assert.equal(await overlay.getAttribute('data-paused'), 'true');
  const shown = (selector) =>
    overlay.evaluate((el, s) => getComputedStyle(el.querySelector(s)).visibility, selector);
  assert.deepEqual([await shown('img'), await shown('canvas')], ['hidden', 'visible']);
  await page.locator('[data-fixture="overlay"] .decorated-avatar').hover();
  await waitUntil(async () => (await overlay.getAttribute('data-paused')) === null, 'playing');
  assert.deepEqual([await shown('img'), await shown('canvas')], ['visible', 'hidden']);
});

test('a canvas out of sight asks for no frames and draws again once it shows', async ({ page }) => {
  await openFixture(page);
  await mount(page, 'plate', { kind: 'plate', name: 'rgb' });
  assert.ok(await framesUntilPainted(page, 'plate', 600));
  const askedWhileAway = await page.evaluate(async () => {
    const original = window.requestAnimationFrame.bind(window);
    const wait = () => new Promise((r) => original(r));
    let asked = 0;
    window.requestAnimationFrame = (callback) => {
      asked += 1;
      return original(callback);
    };
    const box = document.querySelector('[data-fixture="plate"]');
    box.style.transform = 'translateY(100000px)';
    for (let i = 0; i < 5; i += 1) await wait();
    const before = asked;
    for (let i = 0; i < 20; i += 1) await wait();
    const away = asked - before;
    box.style.transform = '';
    box.querySelector('canvas').getContext('2d').clearRect(0, 0, 10000, 10000);
    return away;
  });
  assert.equal(askedWhileAway, 0);
  assert.ok(await framesUntilPainted(page, 'plate', 60), 'drew again once back in sight');
});

test('a long list of plated rows draws only the rows in sight', async ({ page }) => {
  await openFixture(page);
  await mount(page, 'warm', { kind: 'plate', name: 'gold' });
  assert.ok(await framesUntilPainted(page, 'warm', 600));
  await page.evaluate(() => window.fixture.unmount('warm'));
  await countFrameRequests(page);
  // Counted from the mount on: the rows out of sight never draw, not even a first frame.
  await mount(page, 'list', { kind: 'plateList', name: 'gold', count: 400 });
  const counts = await page.evaluate(async () => {
    const wait = () => new Promise((r) => window.__frames.original(r));
    for (let i = 0; i < 20; i += 1) await wait();
    const rows = [...document.querySelectorAll('[data-fixture="list"] .plated-row')];
    const inSight = rows.filter((row) => {
      const r = row.getBoundingClientRect();
      return r.bottom > 0 && r.top < innerHeight;
    }).length;
    return { asked: window.__frames.asked, inSight, rows: rows.length };
  });
  assert.equal(counts.rows, 400);
  assert.ok(counts.inSight > 0 && counts.inSight < 50, JSON.stringify(counts));
  // The fixture's own frame requests aside, at most one a frame for each row in sight.
  assert.ok(counts.asked <= 25 * (counts.inSight + 1), JSON.stringify(counts));
});
