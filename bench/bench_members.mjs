// A server of 1,000 members in the real member list, on each side: every member wearing a ring,
// a name plate and a gradient name colour, beside 1,000 plain members. The stand-in's test
// control fills the server; the owner, a fresh account, opens it from the rail.
import { freshAccount, ok } from '../frontend/e2e/support/accounts.mjs';
import { loadSignedIn } from '../frontend/e2e/support/session.mjs';
import { figureBook } from './bench_ratios.mjs';
import { median } from './bench_stats.mjs';

const MEMBERS = Number(process.env.BENCH_MEMBERS ?? 1000);
const FRAME_MS = 1000 / 60;
// The list is passed in this many frames, or as far as it gets in the time given.
const SCROLL_FRAMES = 180;
const SCROLL_BUDGET_MS = 60000;
// A variant that has not finished by then (a page whose every frame takes seconds) prints n/a.
const VARIANT_DEADLINE_MS = Number(process.env.BENCH_MEMBERS_DEADLINE_MS ?? 240000);

// The variants of one side: decorated canvases pause while out of sight; "unpaused" takes the
// page's IntersectionObserver away before the app loads, so every canvas keeps drawing.
// BENCH_SIDES=chromium or BENCH_VARIANTS=plain,decorated measure only those.
const VARIANTS = [
  { name: 'plain', decorated: false },
  { name: 'decorated', decorated: true },
  { name: 'decorated_unpaused', decorated: true, unpaused: true },
].filter((v) => !process.env.BENCH_VARIANTS || process.env.BENCH_VARIANTS.split(',').includes(v.name));
const SIDES = (process.env.BENCH_SIDES ?? 'brivan,chromium').split(',');

async function crowdedServer(decorated) {
  const owner = await freshAccount('bench');
  const server = await ok(
    'POST',
    '/api/v1/servers',
    { name: `Crowd ${decorated ? 'decorated' : 'plain'}` },
    owner.tokens.accessToken,
  );
  await ok('POST', '/__test/servers/fill-members', { serverId: server.id, count: MEMBERS, decorated });
  return { owner, server };
}

async function metrics(session) {
  const { metrics: list } = await session.send('Performance.getMetrics');
  return Object.fromEntries(list.map((m) => [m.name, m.value]));
}

/** Opens the server and scrolls its member list from top to bottom; answers the figures. */
async function measureOnce(page, variant) {
  const { owner, server } = await crowdedServer(variant.decorated);
  if (variant.unpaused) {
    await page.context().addInitScript(() => {
      window.IntersectionObserver = undefined;
    });
  }
  await loadSignedIn(page, owner.tokens);
  const icon = page.getByRole('navigation', { name: 'Servers' }).getByRole('button', {
    name: server.name,
    exact: true,
  });
  await icon.waitFor({ timeout: 30000 });
  await page.waitForTimeout(1500);

  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable');
  // From the click to the frame after the list stands with its rows in sight: the offline
  // group counts every member, and its first row is in the page (a long list renders only the
  // rows near the view).
  const paintMs = await icon.evaluate(async (button, count) => {
    const frame = () => new Promise((r) => requestAnimationFrame(r));
    const start = performance.now();
    button.click();
    const counted = () =>
      [...document.querySelectorAll('.member-list__group .member-list__count')].some(
        (node) => node.textContent === String(count),
      );
    while (!counted() || !document.querySelector('.member-list__group .member-row')) await frame();
    await frame();
    await frame();
    return performance.now() - start;
  }, MEMBERS);
  await page.waitForTimeout(1000);

  const before = await metrics(session);
  const scroll = await page.evaluate(async ({ frames, budget }) => {
    const list = document.querySelector('.member-list');
    let box = list;
    while (box && !(box.scrollHeight > box.clientHeight + 1 && /auto|scroll/.test(getComputedStyle(box).overflowY)))
      box = box.parentElement;
    if (!box) return null;
    box.scrollTop = 0;
    const frame = () => new Promise((r) => requestAnimationFrame(r));
    await frame();
    const gaps = [];
    // The list's height can change as its rows are measured, so its end is read each step;
    // a step that moves nothing means the end is reached.
    const range = () => box.scrollHeight - box.clientHeight;
    const step = Math.max(1, range() / frames);
    const begin = performance.now();
    let last = await frame();
    while (box.scrollTop < range() - 1 && performance.now() - begin < budget) {
      const before = box.scrollTop;
      box.scrollTop += step;
      if (box.scrollTop === before) break;
      const now = await frame();
      gaps.push(now - last);
      last = now;
    }
    return {
      gaps,
      wallMs: gaps.reduce((a, b) => a + b, 0),
      stepPx: step,
      reached: Math.min(1, box.scrollTop / Math.max(1, range())),
    };
  }, { frames: SCROLL_FRAMES, budget: SCROLL_BUDGET_MS });
  const after = await metrics(session);
  await session.detach().catch(() => {});
  if (!scroll) return { paintMs, problem: 'no scrolling box around the member list' };
  const dropped = scroll.gaps.reduce((n, gap) => n + Math.max(0, Math.round(gap / FRAME_MS) - 1), 0);
  return {
    paintMs,
    frames: scroll.gaps.length,
    frameMedianMs: median(scroll.gaps),
    frameP95Ms: [...scroll.gaps].sort((a, b) => a - b)[Math.floor(0.95 * scroll.gaps.length)],
    dropped,
    busyShare: (after.TaskDuration - before.TaskDuration) / (scroll.wallMs / 1000),
    heapMb: after.JSHeapUsedSize / 1024 / 1024,
    stepPx: scroll.stepPx,
    reached: scroll.reached,
  };
}

const fmt = (v, d = 1) => (v == null || Number.isNaN(v) ? 'n/a' : v.toFixed(d));

export async function measureMemberList({ url, onSide, log }) {
  const standin = process.env.BENCH_STANDIN_URL ?? 'http://127.0.0.1:8787';
  const probe = await fetch(`${standin}/__test/servers/fill-members`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: '{}',
  }).catch(() => null);
  const known = probe ? await probe.json().catch(() => ({})) : {};
  if (known.message !== 'No such server') {
    log('member list: the stand-in cannot fill a server with members; skipped');
    return { lines: ['# member list: n/a (the stand-in has no control that fills a server)'], raw: null };
  }
  const raw = {};
  for (const side of SIDES) {
    raw[side] = {};
    for (const variant of VARIANTS) {
      log(`${side}: member list of ${MEMBERS}, ${variant.name}`);
      try {
        raw[side][variant.name] = await onSide(side, url, (page) => {
          let timer;
          const late = new Promise((_, fail) => {
            timer = setTimeout(
              () => fail(new Error(`not finished within ${VARIANT_DEADLINE_MS / 1000} s`)),
              VARIANT_DEADLINE_MS,
            );
          });
          return Promise.race([measureOnce(page, variant), late]).finally(() => clearTimeout(timer));
        });
      } catch (error) {
        raw[side][variant.name] = { problem: String(error.message ?? error).split('\n')[0] };
      }
      // Each result as it comes, so a run cut short still leaves its figures.
      log(`${side} ${variant.name}: ${JSON.stringify(raw[side][variant.name])}`);
    }
  }
  const lines = [
    `# member list of ${MEMBERS} (offline, since none of them is connected): time from the click to the painted list; ` +
      `frames while scrolling through it in ${SCROLL_FRAMES} steps, at most ${SCROLL_BUDGET_MS / 1000} s ` +
      `(median / p95 ms, dropped frames at 60 Hz, how far it got); ` +
      `main-thread busy share while scrolling; JS heap after`,
  ];
  const book = figureBook((text) => lines.push(text));
  const figures = ['paint_ms', 'frame_median_ms', 'frame_p95_ms', 'dropped', 'busy_pct', 'heap_mb'];
  for (const side of SIDES) {
    for (const variant of VARIANTS) {
      const r = raw[side][variant.name];
      const name = `members_${variant.name}_${side === 'brivan' ? 'host' : 'chromium'}`;
      if (r.problem) {
        lines.push(`${name}: n/a (${r.problem})`);
        continue;
      }
      book.line(`${name}_paint_ms`, fmt(r.paintMs, 0));
      book.line(`${name}_frame_median_ms`, fmt(r.frameMedianMs));
      book.line(`${name}_frame_p95_ms`, fmt(r.frameP95Ms));
      book.line(`${name}_dropped`, String(r.dropped));
      book.line(`${name}_busy_pct`, fmt(100 * r.busyShare, 0));
      book.line(`${name}_heap_mb`, fmt(r.heapMb));
      lines.push(`# ${name}: ${r.frames} frames, ${fmt(100 * r.reached, 0)} % of the list scrolled`);
    }
  }
  for (const variant of VARIANTS)
    book.ratios(
      figures.map((figure) => `members_${variant.name}_{side}_${figure}`),
      {
        [`members_${variant.name}_{side}_paint_ms`]: 300,
        [`members_${variant.name}_{side}_frame_median_ms`]: 16.7,
      },
    );
  return { lines, raw };
}
