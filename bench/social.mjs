// The friends benchmark; called by bench/social. Prints "name: value" lines, never fails on a
// figure. For each side (host, Chromium) and each crowd (plain; half wearing a ring and a name
// plate), a fresh account with BENCH_FRIENDS (1000) online friends opens home:
//   - the time from the page load to the Active Now panel painted with every friend, and from
//     the answer of "/friends/online" (the page's resource timing) to that frame,
//   - frame times while scrolling the panel from top to bottom,
//   - the main thread's busy share while BENCH_PRESENCE_RATE (200) "user:status" and
//     "user:activity" events a second arrive for BENCH_PRESENCE_MS (10000) ms.
// BENCH_SOCIAL_PROFILE=dir writes the page's CPU profile from the sign-in to the painted panel
// to dir/<side>-<crowd>.cpuprofile.
// First, in Node, the check of BENCH_FRIENDS made-up friend entries (as "/friends" answers them)
// through the app's own schema, the median of eight: as Node runs it, and interpreted only.
import { mkdtempSync, writeFileSync } from 'node:fs';
import { mkdir, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { repoRoot } from '../frontend/e2e/support/host.mjs';
import { call, freshAccount, ok } from '../frontend/e2e/support/accounts.mjs';
import { startPreview } from '../frontend/e2e/support/preview.mjs';
import { loadSignedIn } from '../frontend/e2e/support/session.mjs';
import { onSide } from './bench_launch.mjs';
import { figureBook } from './bench_ratios.mjs';
import { median } from './bench_stats.mjs';
import { benchProgress } from './bench_deadline.mjs';

const FRIENDS = Number(process.env.BENCH_FRIENDS ?? 1000);
const RATE = Number(process.env.BENCH_PRESENCE_RATE ?? 200);
const STORM_MS = Number(process.env.BENCH_PRESENCE_MS ?? 10_000);
const SIDES = (process.env.BENCH_SIDES ?? 'brivan,chromium').split(',');
// A folder for the page's CPU profile from the sign-in to the painted panel, one per side and crowd.
const PROFILE_DIR = process.env.BENCH_SOCIAL_PROFILE;
const CROWDS = [
  { name: 'plain', decorated: false },
  { name: 'decorated', decorated: true },
];
const SCROLL_FRAMES = 180;
const FRAME_MS = 1000 / 60;
const { log } = benchProgress('bench social', { stepSeconds: 600 });
const run = promisify(execFile);
const fmt = (v, d = 1) => (v == null || Number.isNaN(v) ? 'n/a' : v.toFixed(d));

async function metrics(session) {
  const { metrics: list } = await session.send('Performance.getMetrics');
  return Object.fromEntries(list.map((m) => [m.name, m.value]));
}

/** Sends the presence events at the rate for the time, spread over the friends. */
async function presenceStorm(account, friendIds) {
  const started = Date.now();
  let sent = 0;
  while (Date.now() - started < STORM_MS) {
    const due = Math.floor(((Date.now() - started) / 1000) * RATE);
    const batch = [];
    for (; sent < due; sent += 1) {
      const userId = friendIds[sent % friendIds.length];
      const activity = sent % 2 === 0;
      batch.push(
        call('POST', '/__test/realtime/push', {
          to: { email: account.email },
          event: activity ? 'user:activity' : 'user:status',
          payload: activity
            ? { userId, activity: sent % 4 === 0 ? 'VALORANT' : null, details: null }
            : { userId, status: sent % 3 === 0 ? 'IDLE' : 'ONLINE' },
        }),
      );
    }
    await Promise.all(batch);
    await new Promise((r) => setTimeout(r, 10));
  }
  return sent;
}

async function measureOnce(page, crowd, side) {
  const account = await freshAccount('benchpal');
  await ok('POST', '/__test/friends', { a: account.email, count: FRIENDS, decorated: crowd.decorated });
  const friends = await ok('GET', '/api/v1/friends/online', undefined, account.tokens.accessToken);
  const friendIds = friends.map((entry) => entry.friend.id);

  const profiler = PROFILE_DIR ? await page.context().newCDPSession(page) : null;
  if (profiler) {
    await profiler.send('Profiler.enable');
    await profiler.send('Profiler.setSamplingInterval', { interval: 200 });
    await profiler.send('Profiler.start');
  }
  await loadSignedIn(page, account.tokens);
  await page.locator('.main-layout').waitFor({ timeout: 30000 });
  // From the load of the page (its time origin), and from the friends' answer, to the frame after
  // the panel knows every friend.
  const { paintMs, answerToPaintMs } = await page.evaluate(async (count) => {
    const frame = () => new Promise((r) => requestAnimationFrame(r));
    // The panel draws only the rows near the view; each row tells the size of the whole list.
    const listed = () =>
      document.querySelector('.active-now__row') &&
      Number(document.querySelector('.active-now [aria-setsize]')?.getAttribute('aria-setsize')) >= count;
    while (!listed()) await frame();
    await frame();
    await frame();
    const now = performance.now();
    const answer = performance
      .getEntriesByType('resource')
      .filter((entry) => entry.name.includes('/friends/online'))
      .at(-1);
    return { paintMs: now, answerToPaintMs: answer ? now - answer.responseEnd : null };
  }, FRIENDS);
  if (profiler) {
    const { profile } = await profiler.send('Profiler.stop');
    await mkdir(PROFILE_DIR, { recursive: true });
    await writeFile(join(PROFILE_DIR, `${side}-${crowd.name}.cpuprofile`), JSON.stringify(profile));
    await profiler.detach().catch(() => {});
  }
  await page.waitForTimeout(1000);

  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable');
  const scroll = await page.evaluate(async (frames) => {
    const box = document.querySelector('.active-now__rows');
    if (!box) return null;
    const frame = () => new Promise((r) => requestAnimationFrame(r));
    box.scrollTop = 0;
    await frame();
    const gaps = [];
    const range = box.scrollHeight - box.clientHeight;
    const step = Math.max(1, range / frames);
    let last = await frame();
    while (box.scrollTop < range - 1 && gaps.length < frames * 2) {
      box.scrollTop += step;
      const now = await frame();
      gaps.push(now - last);
      last = now;
    }
    return { gaps, reached: range > 0 ? box.scrollTop / range : 1 };
  }, SCROLL_FRAMES);

  const before = await metrics(session);
  const wallStart = Date.now();
  const sent = await presenceStorm(account, friendIds);
  const wallS = (Date.now() - wallStart) / 1000;
  const after = await metrics(session);
  await session.detach().catch(() => {});
  if (!scroll) return { paintMs, problem: 'no Active Now panel' };
  const sorted = [...scroll.gaps].sort((a, b) => a - b);
  return {
    paintMs,
    answerToPaintMs,
    frames: scroll.gaps.length,
    frameMedianMs: median(scroll.gaps),
    frameP95Ms: sorted[Math.floor(0.95 * sorted.length)],
    dropped: scroll.gaps.reduce((n, gap) => n + Math.max(0, Math.round(gap / FRAME_MS) - 1), 0),
    reached: scroll.reached,
    events: sent,
    busyShare: (after.TaskDuration - before.TaskDuration) / wallS,
  };
}

// The friend entries' schema, bundled from the app's sources, timed on made-up entries shaped like
// the API's (every second one wearing a ring and a name plate in the decorated crowd). Run as a
// script of its own, once as Node runs it and once interpreted only (--jitless), which is nearer
// to a page checking an answer once, before its engine has optimised anything.
const CHECK_ENTRY = `
import { parseList, v } from './shell/records/check';
import { friendSchema } from './social/records';
const entry = v.pipe(v.object({ friend: friendSchema }), v.transform((e) => e.friend));
const [count, decorated] = [Number(process.argv[2]), process.argv[3] === 'decorated'];
const item = (id, type) => ({
  id, type, name: 'Item', description: 'A bench item', rarity: 'RARE', velmPrice: 100,
  isOrbelsExclusive: false, createdAt: '2026-01-01T00:00:00.000Z', imageUrl: null,
  styleConfig: { animation: 'spin', color: '#ffcc00', glow: '0 0 4px #ffffff' }, cssData: null,
});
const SLOTS = ['AvatarDecoration', 'ProfileEffect', 'NamePlate', 'NameColor', 'ProfileBanner', 'ChatBubble'];
const entries = Array.from({ length: count }, (_, n) => {
  const friend = {
    id: 'u-friend-' + n, email: 'u' + n + '@crowd.brivan.test', username: 'pal_' + n,
    displayName: 'Pal ' + n, avatarUrl: null, bio: null, status: 'ONLINE', customStatus: null,
    bannerColor: null, behaviorScore: 100, locale: null,
  };
  for (const slot of SLOTS) friend['active' + slot] = null;
  if (decorated && n % 2 === 0) {
    friend.activeAvatarDecoration = item('ring', 'AVATAR_DECORATION');
    friend.activeNamePlate = item('plate', 'NAME_PLATE');
  }
  return { id: 'friendship-' + n, friend };
});
const text = JSON.stringify(entries);
const runs = [];
for (let i = 0; i < 8; i += 1) {
  const data = JSON.parse(text);
  const started = performance.now();
  const kept = parseList(entry, data, 'bench friends').length;
  runs.push(performance.now() - started);
  if (kept !== count) throw new Error('the check kept ' + kept + ' of ' + count);
}
console.log(JSON.stringify(runs));
`;

async function measureCheck(book) {
  const esbuild = join(repoRoot, 'frontend/node_modules/esbuild/lib/main.js');
  const { build } = await import(pathToFileURL(esbuild).href);
  const { outputFiles } = await build({
    stdin: { contents: CHECK_ENTRY, resolveDir: join(repoRoot, 'frontend'), loader: 'ts' },
    bundle: true,
    platform: 'node',
    format: 'esm',
    write: false,
    define: { 'import.meta.env.DEV': 'false' },
  });
  const file = join(mkdtempSync(join(tmpdir(), 'brivan-bench-check-')), 'check.mjs');
  writeFileSync(file, outputFiles[0].text);
  for (const crowd of CROWDS) {
    for (const [mode, flags] of [
      ['jit', []],
      ['interpreted', ['--jitless']],
    ]) {
      const { stdout } = await run(process.execPath, [...flags, file, String(FRIENDS), crowd.name]);
      const runs = JSON.parse(stdout.trim().split('\n').at(-1));
      book.line(`friends_check_${crowd.name}_${mode}_ms`, fmt(median(runs), 2));
    }
  }
}

async function main() {
  await measureCheck(figureBook((text) => console.log(text)));
  const preview = await startPreview();
  const raw = {};
  try {
    for (const side of SIDES) {
      raw[side] = {};
      for (const crowd of CROWDS) {
        log(`${side}: ${FRIENDS} friends, ${crowd.name}`);
        try {
          raw[side][crowd.name] = await onSide(side, `${preview.url}/`, (page) =>
            measureOnce(page, crowd, side),
          );
        } catch (error) {
          raw[side][crowd.name] = { problem: String(error.message ?? error).split('\n')[0] };
        }
        log(`${side} ${crowd.name}: ${JSON.stringify(raw[side][crowd.name])}`);
      }
    }
  } finally {
    await preview.stop();
  }
  const book = figureBook((text) => console.log(text));
  console.log(
    `# Active Now with ${FRIENDS} online friends: page load, and the friends' answer, to the painted ` +
      `panel; frames while scrolling it in ${SCROLL_FRAMES} steps (median / p95 ms, dropped at 60 Hz); ` +
      `main-thread busy share while ${RATE} presence events a second arrive for ${STORM_MS / 1000} s`,
  );
  const figures = ['load_to_paint_ms', 'answer_to_paint_ms', 'frame_median_ms', 'frame_p95_ms', 'dropped', 'busy_pct'];
  for (const side of SIDES) {
    for (const crowd of CROWDS) {
      const r = raw[side][crowd.name];
      const name = `active_now_${crowd.name}_${side === 'brivan' ? 'host' : 'chromium'}`;
      if (r.problem) {
        console.log(`${name}: n/a (${r.problem})`);
        continue;
      }
      book.line(`${name}_load_to_paint_ms`, fmt(r.paintMs, 0));
      book.line(`${name}_answer_to_paint_ms`, fmt(r.answerToPaintMs, 0));
      book.line(`${name}_frame_median_ms`, fmt(r.frameMedianMs));
      book.line(`${name}_frame_p95_ms`, fmt(r.frameP95Ms));
      book.line(`${name}_dropped`, String(r.dropped));
      book.line(`${name}_busy_pct`, fmt(100 * r.busyShare, 0));
      console.log(
        `# ${name}: ${r.frames} frames, ${fmt(100 * r.reached, 0)} % of the list scrolled; ${r.events} presence events`,
      );
    }
  }
  for (const crowd of CROWDS)
    book.ratios(
      figures.map((figure) => `active_now_${crowd.name}_{side}_${figure}`),
      {
        [`active_now_${crowd.name}_{side}_answer_to_paint_ms`]: 300,
        [`active_now_${crowd.name}_{side}_frame_median_ms`]: 16.7,
      },
    );
}

await main();
