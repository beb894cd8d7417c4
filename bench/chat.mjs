// The chat benchmark; called by bench/chat. Prints "name: value" lines, never fails on a figure.
//   BENCH_CHAT_MESSAGES=10000   messages seeded in the channel
//   BENCH_CHAT_SIDES=chromium,host   the sides measured, in this order
//   BENCH_CHAT_BURST=2000       messages of the burst, at BENCH_CHAT_RATE (200) a second
//   BENCH_CHAT_PROFILE=dir      writes the page's CPU profiles of the opening, the climb and the burst
//                               to dir/<side>-open.cpuprofile, <side>-climb and <side>-burst
//   BENCH_CHAT_TRACE=dir        writes the engine's trace of the opening (style, layout, paint and
//                               script) to dir/<side>-open.trace.json
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { freshAccount, ok } from '../frontend/e2e/support/accounts.mjs';
import { startPreview } from '../frontend/e2e/support/preview.mjs';
import { openSignedIn } from '../frontend/e2e/support/session.mjs';
import { measureSide } from './bench_launch.mjs';
import { figureBook } from './bench_ratios.mjs';
import { benchProgress } from './bench_deadline.mjs';

const STANDIN = process.env.BENCH_STANDIN_URL ?? 'http://127.0.0.1:8787';
const MESSAGES = Number(process.env.BENCH_CHAT_MESSAGES ?? 10_000);
const BURST = Number(process.env.BENCH_CHAT_BURST ?? 2000);
const RATE = Number(process.env.BENCH_CHAT_RATE ?? 200);
const SIDES = (process.env.BENCH_CHAT_SIDES ?? 'chromium,host').split(',');
const PROFILE_DIR = process.env.BENCH_CHAT_PROFILE;
const TRACE_DIR = process.env.BENCH_CHAT_TRACE;
const TRACE_CATEGORIES = [
  'devtools.timeline',
  'disabled-by-default-devtools.timeline',
  'v8.execute',
  'blink',
].join(',');
const PAGE = 50;
const FRAME_MS = 1000 / 60;
const { log } = benchProgress('bench chat', { stepSeconds: 600 });
const book = figureBook((text) => console.log(text));
const { line } = book;

/** A new account with a server whose text channel holds `MESSAGES` messages. */
async function seededChannel() {
  const { email, tokens } = await freshAccount('benchchat');
  const server = await ok(
    'POST',
    '/api/v1/servers',
    { name: `Bench ${Date.now().toString(36)}` },
    tokens.accessToken,
  );
  const channels = await ok(
    'GET',
    `/api/v1/servers/${server.id}/channels`,
    undefined,
    tokens.accessToken,
  );
  const channel = channels.find((c) => c.type === 'TEXT');
  await ok('POST', '/__test/messages/seed', {
    channelId: channel.id,
    count: MESSAGES,
    email,
    spacingMs: 90_000,
  });
  return { email, tokens, server, channel };
}

// Frame gaps, recorded by the page itself on every animation frame.
const PROBE = () => {
  window.__frames = [];
  let last = performance.now();
  const tick = (t) => {
    window.__frames.push(t - last);
    last = t;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
};

function frameFigures(gaps) {
  const dropped = gaps.reduce((n, gap) => n + Math.max(0, Math.round(gap / FRAME_MS) - 1), 0);
  return { dropped, longest: gaps.length ? Math.max(...gaps) : 0 };
}

async function takeFrames(page) {
  return page.evaluate(() => window.__frames.splice(0));
}

/** Starts the page's CPU profile when profiles are asked for. */
async function startProfile(cdp) {
  if (!PROFILE_DIR) return;
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
  await cdp.send('Profiler.start');
}

/** Writes the profile started last as dir/<side>-<what>.cpuprofile. */
async function saveProfile(cdp, side, what) {
  if (!PROFILE_DIR) return;
  const { profile } = await cdp.send('Profiler.stop');
  await mkdir(PROFILE_DIR, { recursive: true });
  await writeFile(join(PROFILE_DIR, `${side}-${what}.cpuprofile`), JSON.stringify(profile));
}

/** Starts the engine's trace when traces are asked for; answers the list its events go to. */
async function startTrace(cdp) {
  if (!TRACE_DIR) return null;
  const events = [];
  cdp.on('Tracing.dataCollected', ({ value }) => events.push(...value));
  await cdp.send('Tracing.start', { categories: TRACE_CATEGORIES, transferMode: 'ReportEvents' });
  return events;
}

/** Ends the trace and writes its events as dir/<side>-<what>.trace.json. */
async function saveTrace(cdp, events, side, what) {
  if (!events) return;
  const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.end');
  await complete;
  await mkdir(TRACE_DIR, { recursive: true });
  await writeFile(join(TRACE_DIR, `${side}-${what}.trace.json`), JSON.stringify(events));
}

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration')?.value ?? 0;
}

// The list draws only the rows near the view; its row holder tells how many it holds. (Passed
// as functions: the host's page refuses to evaluate text.)
const HELD = () =>
  document.querySelector('.message')
    ? Number(document.querySelector('.message-list [data-held]')?.dataset.held ?? 0)
    : 0;
const heldAtLeast = (n) =>
  (document.querySelector('.message')
    ? Number(document.querySelector('.message-list [data-held]')?.dataset.held ?? 0)
    : 0) >= n;
const rowCount = (page) => page.evaluate(HELD);

// The opening as the page itself sees it: from the click on the button to the end of the first
// frame with `n` rows held, without the driver's own steps around the click and the wait.
const WATCH_OPENING = (n) => {
  const opening = {};
  window.__opening = opening;
  document.addEventListener('click', () => (opening.clicked ??= performance.now()), {
    capture: true,
  });
  const tick = () => {
    const held = document.querySelector('.message')
      ? Number(document.querySelector('.message-list [data-held]')?.dataset.held ?? 0)
      : 0;
    // The frame's style, layout and paint run after its animation callbacks: a task queued here
    // runs once they are done.
    if (opening.clicked !== undefined && held >= n)
      setTimeout(() => (opening.drawn = performance.now()), 0);
    else requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
};
const OPENING_MS = () =>
  window.__opening?.drawn === undefined ? -1 : window.__opening.drawn - window.__opening.clicked;

async function measureApp(side, page, place) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  await openSignedIn(page, place.tokens, { timeout: 30000 });
  await page.evaluate(PROBE);
  const rail = page.getByRole('navigation', { name: 'Servers' });
  await rail.getByRole('button', { name: place.server.name, exact: true }).click({ force: true });
  const expand = page.getByRole('button', {
    name: `Büyüt ${place.channel.name}`,
  });
  await expand.waitFor();
  await takeFrames(page);
  await page.evaluate(WATCH_OPENING, PAGE);
  await startProfile(cdp);
  const trace = await startTrace(cdp);
  const openedAt = performance.now();
  await expand.click({ force: true });
  await page.waitForFunction(heldAtLeast, PAGE, { polling: 'raf' });
  line(`${side}_first_page_ms`, (performance.now() - openedAt).toFixed(0));
  await page.waitForFunction(() => window.__opening.drawn !== undefined, null, { timeout: 5000 });
  line(`${side}_first_page_in_page_ms`, (await page.evaluate(OPENING_MS)).toFixed(0));
  await saveProfile(cdp, side, 'open');
  await saveTrace(cdp, trace, side, 'open');

  // Scroll to the top, one older page at a time.
  const prepends = [];
  await takeFrames(page);
  await startProfile(cdp);
  for (let held = await rowCount(page); held < MESSAGES;) {
    const started = performance.now();
    // Scrolled to the top again on every frame until the page is in: on a loaded machine the
    // list may still be settling at its newest row when the first scroll comes.
    await page.waitForFunction(
      (n) => {
        const list = document.querySelector('.message-list');
        const held = document.querySelector('.message')
          ? Number(document.querySelector('.message-list [data-held]')?.dataset.held ?? 0)
          : 0;
        if (held >= n) return true;
        if (list.scrollTop > 0) {
          list.scrollTop = 0;
          list.dispatchEvent(new Event('scroll'));
        }
        return false;
      },
      held + 1,
      { polling: 'raf', timeout: 300000 },
    );
    prepends.push(performance.now() - started);
    held = await rowCount(page);
    if (prepends.length % 20 === 0) log(`${side}: ${prepends.length} older pages, ${held} held`);
  }
  await saveProfile(cdp, side, 'climb');
  const scroll = frameFigures(await takeFrames(page));
  const { usedSize } = await cdp.send('Runtime.getHeapUsage');
  line(`${side}_prepend_first_ms`, prepends[0].toFixed(0));
  line(`${side}_prepend_last_ms`, prepends[prepends.length - 1].toFixed(0));
  line(`${side}_prepends`, prepends.length);
  line(`${side}_scroll_frames_dropped`, scroll.dropped);
  line(`${side}_scroll_longest_frame_ms`, scroll.longest.toFixed(0));
  line(`${side}_heap_mb`, (usedSize / 1048576).toFixed(1));

  // A burst while all of them are held.
  const before = {
    tasks: await taskSeconds(cdp),
    at: performance.now(),
    rows: await rowCount(page),
  };
  await takeFrames(page);
  await startProfile(cdp);
  await ok('POST', '/__test/messages/burst', {
    channelId: place.channel.id,
    count: BURST,
    perSecond: RATE,
  });
  await page
    .waitForFunction(heldAtLeast, before.rows + BURST, { timeout: 120000 })
    .catch(() => {});
  const wall = (performance.now() - before.at) / 1000;
  const busy = ((await taskSeconds(cdp)) - before.tasks) / wall;
  await saveProfile(cdp, side, 'burst');
  const burst = frameFigures(await takeFrames(page));
  line(`${side}_burst_busy_share`, busy.toFixed(2));
  line(`${side}_burst_frames_dropped`, burst.dropped);
  line(`${side}_burst_longest_frame_ms`, burst.longest.toFixed(0));
  line(`${side}_burst_listed`, (await rowCount(page)) - before.rows);
}

/** The same burst received by a page with a plain connection and no chat handlers. */
async function measureBare(page, place) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(`${STANDIN}/api/v1/health`);
  await page.addScriptTag({ url: `${STANDIN}/socket.io/socket.io.min.js` });
  await page.evaluate(
    ({ url, token, channelId }) =>
      new Promise((resolve) => {
        window.__heard = 0;
        const socket = window.io(url, {
          auth: { token },
          transports: ['websocket'],
        });
        socket.on('message:new', () => (window.__heard += 1));
        socket.on('connect', () => {
          socket.emit('channel:join', { channelId });
          setTimeout(resolve, 300);
        });
      }),
    {
      url: STANDIN,
      token: place.tokens.accessToken,
      channelId: place.channel.id,
    },
  );
  await page.evaluate(PROBE);
  const before = { tasks: await taskSeconds(cdp), at: performance.now() };
  await ok('POST', '/__test/messages/burst', {
    channelId: place.channel.id,
    count: BURST,
    perSecond: RATE,
  });
  await page.waitForFunction((n) => window.__heard >= n, BURST, { timeout: 30000 }).catch(() => {});
  const wall = (performance.now() - before.at) / 1000;
  const busy = ((await taskSeconds(cdp)) - before.tasks) / wall;
  const frames = frameFigures(await takeFrames(page));
  line('chromium_bare_burst_busy_share', busy.toFixed(2));
  line('chromium_bare_burst_frames_dropped', frames.dropped);
  line('chromium_bare_burst_heard', await page.evaluate(() => window.__heard));
}

/** The first page's rows as a static page, and all the rows, for the opening and the heap. */
async function measureStatic(page, count) {
  const cdp = await page.context().newCDPSession(page);
  const rows = Array.from(
    { length: count },
    (_, i) =>
      `<div class="message"><div class="message__gutter"></div><div class="message__main"><div class="message-text">Message ${i + 1}</div></div></div>`,
  ).join('');
  const started = performance.now();
  await page.setContent(
    `<!doctype html><body style="background:#0a0a0f;color:#e4e4e7"><div style="height:600px;overflow:auto">${rows}</div></body>`,
  );
  await page.evaluate(
    () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
  );
  const ms = performance.now() - started;
  const { usedSize } = await cdp.send('Runtime.getHeapUsage');
  return { ms, heap: usedSize / 1048576 };
}

async function main() {
  await ok('GET', '/api/v1/health');
  const preview = await startPreview();
  try {
    for (const side of SIDES) {
      log(`seeding ${MESSAGES} messages for the ${side}`);
      const place = await seededChannel();
      await measureSide(side, `${preview.url}/`, { log }, async (app) => {
        log(`measuring the ${side}`);
        await measureApp(side, app.page, place);
        if (side === 'chromium') {
          await measureBare(app.page, place);
          const first = await measureStatic(app.page, PAGE);
          const all = await measureStatic(app.page, MESSAGES);
          line('chromium_static_first_page_ms', first.ms.toFixed(0));
          line(`chromium_static_${MESSAGES}_rows_ms`, all.ms.toFixed(0));
          line(`chromium_static_${MESSAGES}_rows_heap_mb`, all.heap.toFixed(1));
        }
      });
    }
    // Host ÷ Chromium, and each figure ÷ its target (first page 150 ms, an older page 50 ms,
    // busy at most half the time under the burst).
    book.ratios(
      [
        '{side}_first_page_ms',
        '{side}_first_page_in_page_ms',
        '{side}_prepend_first_ms',
        '{side}_prepend_last_ms',
        '{side}_scroll_longest_frame_ms',
        '{side}_heap_mb',
        '{side}_burst_busy_share',
        '{side}_burst_longest_frame_ms',
      ],
      {
        '{side}_first_page_ms': 150,
        '{side}_prepend_last_ms': 50,
        '{side}_burst_busy_share': 0.5,
      },
    );
  } finally {
    await preview.stop();
  }
}

await main();
process.exit(0);
