// The dashboard benchmark; called by bench/dashboard. Prints "name: value" lines, never fails on
// a figure.
//   BENCH_DASH_SIZES=30,300          channels of the seeded servers
//   BENCH_DASH_SIDES=chromium,host   the sides measured, in this order
//   BENCH_DASH_RATE=200              "message:new" a second over the text channels, for 10 s (0: no burst)
//   BENCH_DASH_SETTLE_MS=0           a pause between the burst and the drag, for the page to catch up
//   BENCH_DASH_PROFILE=dir           writes the page's CPU profile of each drag to dir/<side>-<size>-drag.cpuprofile
//   BENCH_DASH_TRACE=dir             writes the engine's timeline of each drag (style, layout, paint,
//                                    scripts) to dir/<side>-<size>-drag.trace.json, for DevTools
import { mkdirSync, readFileSync, writeFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { freshAccount, ok } from '../frontend/e2e/support/chat.mjs';
import { repoRoot } from '../frontend/e2e/support/host.mjs';
import { startPreview } from '../frontend/e2e/support/preview.mjs';
import { openSignedIn, signInTokens } from '../frontend/e2e/support/session.mjs';
import { measureSide } from './bench_launch.mjs';
import { figureBook } from './bench_ratios.mjs';
import { benchProgress } from './bench_deadline.mjs';

const SIZES = (process.env.BENCH_DASH_SIZES ?? '30,300').split(',').map(Number);
const SIDES = (process.env.BENCH_DASH_SIDES ?? 'chromium,host').split(',');
const RATE = Number(process.env.BENCH_DASH_RATE ?? 200);
const SETTLE_MS = Number(process.env.BENCH_DASH_SETTLE_MS ?? 0);
const PROFILE_DIR = process.env.BENCH_DASH_PROFILE;
const TRACE_DIR = process.env.BENCH_DASH_TRACE;
//   BENCH_DASH_TRACE_CATEGORIES=a,b  the timeline's categories (the host's page crashed with the default ones)
const TRACE_CATEGORIES = (
  process.env.BENCH_DASH_TRACE_CATEGORIES ?? 'devtools.timeline,disabled-by-default-devtools.timeline,blink,cc'
).split(',');
const BURST_S = 10;
const FRAME_MS = 1000 / 60;
const { log } = benchProgress('bench dashboard', { stepSeconds: 600 });
const book = figureBook((text) => console.log(text));
const { line } = book;

/** The grid engine itself, compiled from its source, timed on made-up cards. */
async function measureLayout() {
  const { transform } = await import(
    pathToFileURL(join(repoRoot, 'frontend/node_modules/esbuild/lib/main.js')).href
  );
  const source = readFileSync(join(repoRoot, 'frontend/servers/dashboard/grid.ts'), 'utf8');
  const { code } = await transform(source, { loader: 'ts', format: 'esm' });
  const file = join(mkdtempSync(join(tmpdir(), 'brivan-bench-grid-')), 'grid.mjs');
  writeFileSync(file, code);
  const { layoutChannelGrid } = await import(pathToFileURL(file).href);
  for (const count of [300, 3000]) {
    const cards = Array.from({ length: count }, (_, i) => ({
      id: `c${i}`,
      type: i % 5 === 4 ? 'BOARD' : 'TEXT',
      colSpan: 1 + (i % 4),
      minHeight: i % 3 === 0 ? 240 : null,
      gridRow: i % 7 === 6 ? 1 + 2 * Math.floor(i / 7) : null,
      gridCol: i % 7 === 6 ? 1 + (i % 3) * 3 : null,
    }));
    layoutChannelGrid(cards, {});
    const runs = [];
    for (let i = 0; i < 5; i += 1) {
      const started = performance.now();
      layoutChannelGrid(cards, {});
      runs.push(performance.now() - started);
    }
    runs.sort((a, b) => a - b);
    line(`layout_${count}_cards_ms`, runs[2].toFixed(2));
  }
}

// Frame gaps, and how many cards each DOM change touched, recorded by the page itself.
const PROBE = () => {
  window.__frames = [];
  let last = performance.now();
  const tick = (t) => {
    window.__frames.push(t - last);
    last = t;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  window.__cardChanges = [];
  new MutationObserver((records) => {
    const cards = new Set();
    for (const r of records) {
      const node = r.target.nodeType === 1 ? r.target : r.target.parentElement;
      const card = node?.closest?.('.grid-card');
      if (card) cards.add(card.dataset.channelId);
    }
    if (cards.size > 0) window.__cardChanges.push(cards.size);
  }).observe(document.documentElement, { subtree: true, childList: true, characterData: true });
};

function frameFigures(gaps) {
  const dropped = gaps.reduce((n, gap) => n + Math.max(0, Math.round(gap / FRAME_MS) - 1), 0);
  return { dropped, longest: gaps.length ? Math.max(...gaps) : 0 };
}
const takeFrames = (page) => page.evaluate(() => window.__frames.splice(0));
async function engineMetrics(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
}
const taskSeconds = async (cdp) => (await engineMetrics(cdp)).TaskDuration ?? 0;

async function seeded(size) {
  const owner = await freshAccount('benchdash');
  const categories = Math.max(1, Math.round(size / 30));
  const place = await ok('POST', '/__test/boards/seed-dashboard', {
    email: owner.email,
    channels: size,
    categories,
    name: `Bench dash ${size} ${Date.now().toString(36)}`,
  });
  // Five messages in every chat channel, for the preload to fill the cards with.
  for (const c of place.channels.filter((c) => c.type === 'TEXT' || c.type === 'ANNOUNCEMENT'))
    await ok('POST', '/__test/messages/seed', { channelId: c.id, count: 5, email: owner.email });
  const tokens = await signInTokens(owner);
  const servers = await ok('GET', '/api/v1/servers/my', undefined, owner.token);
  return { ...place, tokens, sections: categories + 1, name: servers.find((s) => s.id === place.serverId).name };
}

async function measure(side, size, page) {
  const place = await seeded(size);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  await openSignedIn(page, place.tokens, { timeout: 30000 });
  await page.evaluate(PROBE);
  const icon = page.getByRole('navigation', { name: 'Servers' }).getByRole('button', { name: place.name, exact: true });
  await icon.waitFor();
  const paintMs = await icon.evaluate(async (button, sections) => {
    const frame = () => new Promise((r) => requestAnimationFrame(r));
    const start = performance.now();
    button.click();
    while (document.querySelectorAll('.category-section .dashboard-grid').length < sections) await frame();
    await frame();
    return performance.now() - start;
  }, place.sections);
  line(`${side}_${size}_select_to_sections_ms`, paintMs.toFixed(0));
  await page.evaluate(() => window.__cardChanges.splice(0));

  // The preload: one channel at a time; each change should touch only the card it filled.
  const texts = place.channels.filter((c) => c.type === 'TEXT' || c.type === 'ANNOUNCEMENT');
  await page.waitForFunction(
    (n) => document.querySelectorAll('.channel-card__rows').length >= n,
    texts.length,
    { timeout: texts.length * 1000 + 30000 },
  );
  const changes = await page.evaluate(() => window.__cardChanges.splice(0));
  const mean = changes.length ? changes.reduce((a, b) => a + b, 0) / changes.length : 0;
  line(`${side}_${size}_preload_cards_per_change`, mean.toFixed(2));
  line(`${side}_${size}_preload_changes`, changes.length);

  if (RATE > 0) await burst(side, size, page, place, cdp);
  if (SETTLE_MS > 0) await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
  await drag(side, size, page, cdp);
  await cdp.detach().catch(() => {});
}

/** A burst over the text channels: RATE a second in all for BURST_S seconds. */
async function burst(side, size, page, place, cdp) {
  const burstTo = place.channels.filter((c) => c.type === 'TEXT').slice(0, 10);
  const per = Math.max(1, Math.round(RATE / burstTo.length));
  await takeFrames(page);
  const before = { tasks: await taskSeconds(cdp), at: performance.now() };
  await Promise.all(
    burstTo.map((c) => ok('POST', '/__test/messages/burst', { channelId: c.id, count: per * BURST_S, perSecond: per })),
  );
  const wall = (performance.now() - before.at) / 1000;
  const busy = ((await taskSeconds(cdp)) - before.tasks) / wall;
  const frames = frameFigures(await takeFrames(page));
  line(`${side}_${size}_burst_busy_share`, busy.toFixed(2));
  line(`${side}_${size}_burst_frames_dropped`, frames.dropped);
}

async function drag(side, size, page, cdp) {
  // Edit mode: drag the first card across the grid with pointer moves, then cancel.
  await page.locator('.server-header').getByRole('button', { name: 'Settings' }).click();
  await page.getByRole('menuitem', { name: 'Ekranı Düzenle' }).click();
  await page.locator('.layout-edit-bar').waitFor();
  const first = await page.locator('.grid-card').first().boundingBox();
  const grid = await page.locator('.dashboard-grid').first().boundingBox();
  await takeFrames(page);
  if (PROFILE_DIR) {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.start');
  }
  const traced = [];
  const traceDone = TRACE_DIR
    ? new Promise((resolve) => {
        cdp.on('Tracing.dataCollected', ({ value }) => traced.push(...value));
        cdp.on('Tracing.tracingComplete', resolve);
      })
    : null;
  if (TRACE_DIR)
    await cdp.send('Tracing.start', {
      transferMode: 'ReportEvents',
      traceConfig: { includedCategories: TRACE_CATEGORIES },
    });
  const engineBefore = await engineMetrics(cdp);
  await page.mouse.move(first.x + first.width / 2, first.y + first.height / 2);
  await page.mouse.down();
  await page.mouse.move(first.x + first.width / 2 + 10, first.y + first.height / 2 + 10, { steps: 3 });
  await page.mouse.move(grid.x + grid.width - 20, first.y + first.height / 2 + 200, { steps: 60 });
  await page.mouse.move(grid.x + 20, first.y + first.height / 2 + 40, { steps: 60 });
  await page.mouse.up();
  const frames = frameFigures(await takeFrames(page));
  const engine = await engineMetrics(cdp);
  if (PROFILE_DIR) {
    const { profile } = await cdp.send('Profiler.stop');
    mkdirSync(PROFILE_DIR, { recursive: true });
    writeFileSync(join(PROFILE_DIR, `${side}-${size}-drag.cpuprofile`), JSON.stringify(profile));
  }
  if (TRACE_DIR) {
    await cdp.send('Tracing.end');
    await traceDone;
    mkdirSync(TRACE_DIR, { recursive: true });
    writeFileSync(
      join(TRACE_DIR, `${side}-${size}-drag.trace.json`),
      JSON.stringify({ traceEvents: traced }),
    );
  }
  line(`${side}_${size}_drag_longest_frame_ms`, frames.longest.toFixed(0));
  line(`${side}_${size}_drag_frames_dropped`, frames.dropped);
  // What the engine did over the drag: layouts and style recalculations with their time, and
  // the main thread's tasks in all (painting is in the tasks, not in the other two).
  const delta = (name) => (engine[name] ?? 0) - (engineBefore[name] ?? 0);
  line(`${side}_${size}_drag_layouts`, delta('LayoutCount'));
  line(`${side}_${size}_drag_layout_ms`, (delta('LayoutDuration') * 1000).toFixed(0));
  line(`${side}_${size}_drag_style_recalcs`, delta('RecalcStyleCount'));
  line(`${side}_${size}_drag_style_ms`, (delta('RecalcStyleDuration') * 1000).toFixed(0));
  line(`${side}_${size}_drag_script_ms`, (delta('ScriptDuration') * 1000).toFixed(0));
  line(`${side}_${size}_drag_task_ms`, (delta('TaskDuration') * 1000).toFixed(0));
  await page.getByRole('button', { name: 'Cancel', exact: true }).click();
}

async function main() {
  await measureLayout();
  const preview = await startPreview();
  try {
    for (const side of SIDES) {
      for (const size of SIZES) {
        await measureSide(side, `${preview.url}/`, { what: `${side} ${size}`, log }, async (app) => {
          log(`measuring the ${side} with ${size} channels`);
          await measure(side, size, app.page);
        });
      }
    }
    // Host ÷ Chromium, and the drag against its targets (no frame over 50 ms, at most 2 dropped).
    const names = SIZES.flatMap((size) =>
      ['select_to_sections_ms', 'burst_busy_share', 'drag_longest_frame_ms', 'drag_frames_dropped'].map(
        (figure) => `{side}_${size}_${figure}`,
      ),
    );
    const targets = Object.fromEntries(
      SIZES.flatMap((size) => [
        [`{side}_${size}_drag_longest_frame_ms`, 50],
        [`{side}_${size}_drag_frames_dropped`, 2],
      ]),
    );
    book.ratios(names, targets);
  } finally {
    await preview.stop();
  }
}

await main();
process.exit(0);
