// How each decoration's motion reads at lower drawing rates: every decoration kind is drawn
// frame by frame on a virtual 60 Hz display (its particles seeded alike, so a lower rate shows
// exactly every k-th picture of the full-rate run, held for k display frames, as the page's
// clock does). For each kind and rate it prints how far things move per shown frame (block
// matching of each shown picture against the one before it: the 90th percentile and the
// largest step of 8 × 8 blocks, in pixels) and how much of the picture changes per shown
// frame, and writes contact sheets of consecutive display frames at 60, 30, 20 and 15 frames a
// second to bench/results/motion/<kind>.png. Nothing is asserted.
//   node bench/motion.mjs                 (BENCH_MOTION_ONLY=ring:dragon-ring,plate:aurora …)
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchBrowser } from '../frontend/e2e/support/browser.mjs';
import { repoRoot } from '../frontend/e2e/support/host.mjs';
import { startDevServer } from '../frontend/e2e/media/support/devServer.mjs';

const RATES = [1, 2, 3, 4]; // display frames per drawing: 60, 30, 20 and 15 a second
const FRAMES = 96;
const SHEET_FRAMES = 8;
const out = join(repoRoot, 'bench/results/motion');
mkdirSync(out, { recursive: true });

// Runs in the page: draws the frames of one decoration and measures them.
const PAGE = `
import { AVATAR_RING_EFFECTS } from '/profile/cosmetics/effects/rings.ts';
import { PROFILE_EFFECTS } from '/profile/cosmetics/effects/profileEffects.ts';
import { NAME_PLATE_EFFECTS } from '/profile/cosmetics/effects/namePlates.ts';
import { SERVER_BACKGROUND_EFFECTS } from '/profile/cosmetics/effects/serverBackgrounds.ts';

// A seeded generator, so that every run makes the same particles.
function seed(s) {
  Math.random = () => {
    s = (s + 0x6d2b79f5) | 0;
    let t = Math.imul(s ^ (s >>> 15), 1 | s);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const CROPS = { ring: [56, 0, 56, 56, 3], effect: [0, 0, 120, 70, 3], plate: [120, 0, 120, 46, 3], background: [240, 0, 120, 90, 3] };
const SIZES = { ring: [112, 112], effect: [340, 140], plate: [240, 46], background: [480, 270] };

function program(kind, name, w, h) {
  if (kind === 'ring') return AVATAR_RING_EFFECTS[name](w);
  if (kind === 'effect') {
    const e = PROFILE_EFFECTS[name];
    const state = e.create(w, h);
    return (ctx, t) => e.draw(ctx, w, h, t, state);
  }
  if (kind === 'plate') return (ctx, t) => NAME_PLATE_EFFECTS[name](ctx, w, h, t);
  const draw = SERVER_BACKGROUND_EFFECTS[name]();
  return (ctx, t) => draw(ctx, w, h, t);
}

window.kinds = () => [
  ...Object.keys(AVATAR_RING_EFFECTS).map((n) => 'ring:' + n),
  ...Object.keys(PROFILE_EFFECTS).map((n) => 'effect:' + n),
  ...Object.keys(NAME_PLATE_EFFECTS).map((n) => 'plate:' + n),
  ...Object.keys(SERVER_BACKGROUND_EFFECTS).map((n) => 'background:' + n),
];

// Luma of each picture over the page's dark surface.
function luma(data) {
  const out = new Float32Array(data.length / 4);
  for (let i = 0; i < out.length; i += 1) {
    const j = 4 * i;
    out[i] = 0.2126 * data[j] + 0.7152 * data[j + 1] + 0.0722 * data[j + 2];
  }
  return out;
}

// The shift within ±S that best maps each textured 8 × 8 block of b back onto a.
function steps(a, b, w, h) {
  const S = 10, B = 8, found = [];
  for (let by = S; by + B <= h - S; by += B)
    for (let bx = S; bx + B <= w - S; bx += B) {
      let energy = 0, change = 0;
      for (let y = 0; y < B; y += 1)
        for (let x = 0; x < B; x += 1) {
          const i = (by + y) * w + bx + x;
          energy += b[i];
          change += Math.abs(b[i] - a[i]);
        }
      if (energy < 64 * 6 || change < 64 * 1.5) continue;
      let best = Infinity, bestD = 0;
      for (let dy = -S; dy <= S; dy += 1)
        for (let dx = -S; dx <= S; dx += 1) {
          let sad = 0;
          for (let y = 0; y < B && sad < best; y += 1)
            for (let x = 0; x < B; x += 1) {
              const i = (by + y) * w + bx + x;
              sad += Math.abs(b[i] - a[i + dy * w + dx]);
            }
          const d = Math.hypot(dx, dy);
          if (sad < best || (sad === best && d < bestD)) { best = sad; bestD = d; }
        }
      found.push(bestD);
    }
  return found;
}

const pct = (v, p) => { if (!v.length) return 0; const s = [...v].sort((x, y) => x - y); return s[Math.min(s.length - 1, Math.floor(p * s.length))]; };

window.measure = (key, frames, rates, sheetFrames) => {
  const [kind, name] = key.split(':');
  const [w, h] = SIZES[kind];
  seed(46);
  const draw = program(kind, name, w, h);
  const canvas = document.createElement('canvas');
  canvas.width = w; canvas.height = h;
  const ctx = canvas.getContext('2d');
  const pictures = [];
  for (let i = 0; i < frames; i += 1) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = '#111214';
    ctx.fillRect(0, 0, w, h);
    ctx.save();
    draw(ctx, (1000 + i * 1000 / 60) / 1000);
    ctx.restore();
    pictures.push(ctx.getImageData(0, 0, w, h));
  }
  const lumas = pictures.map((p) => luma(p.data));
  const rows = rates.map((k) => {
    const moved = [], changed = [];
    for (let i = 2 * k; i < frames; i += k) {
      moved.push(...steps(lumas[i - k], lumas[i], w, h));
      let c = 0;
      for (let j = 0; j < lumas[i].length; j += 1) c += Math.abs(lumas[i][j] - lumas[i - k][j]) > 4 ? 1 : 0;
      changed.push(c / lumas[i].length);
    }
    return { rate: 60 / k, p90: pct(moved, 0.9), max: pct(moved, 1), blocks: moved.length, changed: changed.reduce((a, b) => a + b, 0) / changed.length };
  });
  // Contact sheet: one row per rate, the same display frames, each showing the picture held;
  // a part of the picture, enlarged so that single steps can be seen.
  const [cx, cy, cw, ch, zoom] = CROPS[kind];
  const pad = 2;
  const cell = document.createElement('canvas');
  cell.width = w; cell.height = h;
  const cellCtx = cell.getContext('2d');
  const sheet = document.createElement('canvas');
  sheet.width = sheetFrames * (cw * zoom + pad);
  sheet.height = rates.length * (ch * zoom + pad);
  const sctx = sheet.getContext('2d');
  sctx.imageSmoothingEnabled = false;
  sctx.fillStyle = '#444';
  sctx.fillRect(0, 0, sheet.width, sheet.height);
  const start = 24;
  rates.forEach((k, r) => {
    for (let f = 0; f < sheetFrames; f += 1) {
      const i = start + f;
      cellCtx.putImageData(pictures[i - ((i - start) % k)], 0, 0);
      sctx.drawImage(cell, cx, cy, cw, ch, f * (cw * zoom + pad), r * (ch * zoom + pad), cw * zoom, ch * zoom);
    }
  });
  return { rows, sheet: sheet.toDataURL('image/png') };
};
window.motionReady = true;
`;

const dev = await startDevServer();
const browser = await launchBrowser();
try {
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  await page.goto(`${dev.url}/favicon.png`);
  await page.addScriptTag({ type: 'module', content: PAGE });
  await page.waitForFunction(() => window.motionReady === true, null, { timeout: 60_000 });
  const only = (process.env.BENCH_MOTION_ONLY ?? '').split(',').filter(Boolean);
  const kinds = only.length ? only : await page.evaluate(() => window.kinds());
  console.log(
    '# kind: per rate (frames a second) the 90th-percentile / largest step per shown frame (px) and the share of pixels that change per shown frame',
  );
  for (const key of kinds) {
    const { rows, sheet } = await page.evaluate(
      ([k, n, r, s]) => window.measure(k, n, r, s),
      [key, FRAMES, RATES, SHEET_FRAMES],
    );
    writeFileSync(
      join(out, `${key.replace(':', '-')}.png`),
      Buffer.from(sheet.split(',')[1], 'base64'),
    );
    console.log(
      `${key.padEnd(26)} ` +
        rows
          .map(
            (r) =>
              `${String(r.rate).padStart(2)}: ${r.p90.toFixed(1)}/${r.max.toFixed(1)} px ${(100 * r.changed).toFixed(1)}%`,
          )
          .join('  '),
    );
  }
} finally {
  await browser.close();
  await dev.stop();
}
process.exit(0);
