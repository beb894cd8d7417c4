// Compares one screen as the real host and Debian's Chromium draw it. Both pages hold their time
// still (still.mjs, added to each context before the page loads); `picture` waits until the
// screen has loaded and stands still and takes it, and `alike` compares two pictures region by
// region. A region that differs beyond a small tolerance fails, leaving both pictures and their
// difference in e2e/artifacts/parity/.
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { artifactsDir } from './harness.mjs';
import { waitFor } from './processes.mjs';
import { holdStill, poseAgain } from './still.mjs';

const COLUMNS = 8;
const ROWS = 6;
// The mean difference of a region's colour channels, out of 255, that the two engines' text
// smoothing may leave; a missing, moved or unstyled element differs far more.
const TOLERANCE = 4;
// BRIVAN_PARITY_PICTURES=1 keeps the pictures of every screen, not only of those that differ.
const KEEP_PICTURES = process.env.BRIVAN_PARITY_PICTURES === '1';

// A text field's caret blinks on a timer of the engine's own.
const NO_CARET = `*, *::before, *::after {
  caret-color: transparent !important;
}`;

/**
 * Holds everything still (decorations, motions and animations stop at the same point in every
 * page) and takes the picture.
 */
export async function picture(target) {
  await waitFor(async () => (await target.locator('.spinner').count()) === 0, {
    timeout: 20000,
    what: 'everything to have loaded',
  });
  await target.addStyleTag({ content: NO_CARET });
  await holdStill(target);
  // Late answers may still change the layout: wait until every box has kept its place for a
  // few checks.
  let last = '';
  let steady = 0;
  await waitFor(
    async () => {
      const boxes = await target.evaluate(() =>
        [...document.querySelectorAll('body *')]
          .slice(0, 3000)
          .map((e) => {
            const r = e.getBoundingClientRect();
            return `${r.x},${r.y},${r.width},${r.height}`;
          })
          .join(';'),
      );
      steady = boxes === last ? steady + 1 : 0;
      last = boxes;
      return steady >= 3;
    },
    { timeout: 20000, interval: 150, what: 'the screen to stand still' },
  );
  await target.evaluate(async () => {
    await document.fonts.ready;
    if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
  });
  await poseAgain(target);
  await target.evaluate(() => window.__still.settle());
  return target.screenshot();
}

// The regions whose colours differ beyond the tolerance, and a picture of the difference; the
// pictures are decoded and compared in `page`, any page of Chromium.
function compare(page, first, second) {
  return page.evaluate(
    async ({ a, b, columns, rows, tolerance }) => {
      const load = (data) =>
        new Promise((resolve, reject) => {
          const image = new Image();
          image.onload = () => resolve(image);
          image.onerror = reject;
          image.src = `data:image/png;base64,${data}`;
        });
      const [one, two] = await Promise.all([load(a), load(b)]);
      if (one.width !== two.width || one.height !== two.height)
        return { sizes: [one.width, one.height, two.width, two.height] };
      const pixels = (image) => {
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const ctx = canvas.getContext('2d');
        ctx.drawImage(image, 0, 0);
        return ctx.getImageData(0, 0, image.width, image.height);
      };
      const [p, q] = [pixels(one), pixels(two)];
      const { width, height } = p;
      const diff = new ImageData(width, height);
      const sums = new Float64Array(columns * rows);
      const counts = new Float64Array(columns * rows);
      for (let y = 0; y < height; y += 1) {
        for (let x = 0; x < width; x += 1) {
          const i = (y * width + x) * 4;
          const d =
            (Math.abs(p.data[i] - q.data[i]) +
              Math.abs(p.data[i + 1] - q.data[i + 1]) +
              Math.abs(p.data[i + 2] - q.data[i + 2])) /
            3;
          const cell =
            Math.min(rows - 1, Math.floor((y * rows) / height)) * columns +
            Math.min(columns - 1, Math.floor((x * columns) / width));
          sums[cell] += d;
          counts[cell] += 1;
          diff.data[i] = Math.min(255, d * 4);
          diff.data[i + 1] = 0;
          diff.data[i + 2] = 0;
          diff.data[i + 3] = 255;
        }
      }
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      canvas.getContext('2d').putImageData(diff, 0, 0);
      const regions = [];
      for (let cell = 0; cell < sums.length; cell += 1) {
        const mean = sums[cell] / counts[cell];
        if (mean > tolerance)
          regions.push(
            `column ${(cell % columns) + 1}, row ${Math.floor(cell / columns) + 1}: ${mean.toFixed(1)}`,
          );
      }
      return { regions, diff: canvas.toDataURL('image/png').split(',')[1] };
    },
    {
      a: first.toString('base64'),
      b: second.toString('base64'),
      columns: COLUMNS,
      rows: ROWS,
      tolerance: TOLERANCE,
    },
  );
}

/**
 * Fails when the two pictures of screen `name` differ beyond the tolerance, leaving both and
 * their difference. `page` is a Chromium page that does the comparing.
 */
export async function alike(page, name, inHost, inChromium) {
  const result = await compare(page, inHost, inChromium);
  const failed = result.sizes || result.regions.length > 0;
  if (failed || KEEP_PICTURES) {
    const dir = join(artifactsDir, 'parity');
    await mkdir(dir, { recursive: true });
    await writeFile(join(dir, `${name}-host.png`), inHost);
    await writeFile(join(dir, `${name}-chromium.png`), inChromium);
    if (result.diff)
      await writeFile(join(dir, `${name}-diff.png`), Buffer.from(result.diff, 'base64'));
  }
  assert.equal(result.sizes, undefined, `${name}: pictures of different sizes`);
  assert.deepEqual(result.regions, [], `${name}: regions that differ (see e2e/artifacts/parity/)`);
}
