// Where one ring's pictures go, in the host and in Chromium --app side by side: each side signs
// in to the one-ring account (its home shows the ring twice), and over the same window the
// bench counts the ring's pictures, sums the CPU of every thread of the tree and of the X
// server, puts each thread in a stage of a picture's way to the screen, and records the
// engine's own trace for its events per frame. With BENCH_TRACE_PERF=1, `perf` samples the
// busiest threads of each stage and prints their top symbols. Nothing is asserted.
//   node bench/trace_ring.mjs        (the stand-in must answer at BENCH_STANDIN_URL)
//   BENCH_TRACE_MS=6000 BENCH_TRACE_PERF=1 BENCH_TRACE_SIDES=brivan node bench/trace_ring.mjs
import { execFileSync, spawn } from 'node:child_process';
import { readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { sleep } from '../frontend/e2e/support/host.mjs';
import { startPreview } from '../frontend/e2e/support/preview.mjs';
import {
  recordTrace,
  setWindowSize,
  signIn,
  waitForSignInScreen,
  withSide,
} from './bench_launch.mjs';
import { prepareRingAccount } from './bench_idle.mjs';
import { processTree } from './bench_memory.mjs';
import { benchProgress } from './bench_deadline.mjs';

const WINDOW_MS = Number(process.env.BENCH_TRACE_MS ?? 6000);
const SIDES = (process.env.BENCH_TRACE_SIDES ?? 'brivan,chromium').split(',');
const PERF = process.env.BENCH_TRACE_PERF === '1';
const { log } = benchProgress('bench trace', { stepSeconds: 300 });

// The stages of one picture, by the thread that does the work.
const STAGES = [
  ['canvas draw and page main thread', (t) => t.role === 'renderer' && t.main],
  [
    'page raster and composite',
    (t) => t.role === 'renderer' && /^(Compositor|CompositorTileW|ThreadPool)/.test(t.name),
  ],
  ['display compositor (hand-over)', (t) => /^VizCompositorTh/.test(t.name)],
  [
    'window repaint (host: Qt; Chromium: browser UI and GPU main)',
    (t) => (t.role === 'main' && t.main) || (t.role === 'gpu-process' && /^CrGpuMain/.test(t.name)),
  ],
  ['X server', (t) => t.role === 'X server'],
];

function ticks(path) {
  try {
    const stat = readFileSync(path, 'utf8');
    const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return { name, ticks: Number(f[11]) + Number(f[12]) };
  } catch {
    return null;
  }
}

function roleOf(pid, rootPid) {
  if (pid === rootPid) return 'main';
  try {
    const cmd = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]/);
    const type = cmd.find((a) => a.startsWith('--type='))?.slice(7);
    // The host's page process keeps its zygote's command line; the page process is the one
    // with a compositor thread.
    if (type === 'zygote' || type === 'renderer') {
      const names = readdirSync(`/proc/${pid}/task`).map(
        (tid) => ticks(`/proc/${pid}/task/${tid}/stat`)?.name,
      );
      return names.includes('Compositor') ? 'renderer' : 'zygote';
    }
    return type ?? 'main';
  } catch {
    return '?';
  }
}

// Every thread of the tree and of the X server: { key → { role, name, main, tid, pid, ticks } }.
function threads(rootPid, xPid) {
  const out = new Map();
  const pids = [
    ...processTree(rootPid).map((pid) => [pid, roleOf(pid, rootPid)]),
    [xPid, 'X server'],
  ];
  for (const [pid, role] of pids) {
    let tids = [];
    try {
      tids = readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;
    }
    for (const tid of tids) {
      const t = ticks(`/proc/${pid}/task/${tid}/stat`);
      if (t) out.set(`${pid}/${tid}`, { ...t, role, pid, tid, main: String(pid) === tid });
    }
  }
  return out;
}

// Pictures of the ring canvases: a picture is a burst of clears of a ring's canvas (each
// drawing steps through the display frames since the last one, clearing for each).
const COUNT_PICTURES = () => {
  if (window.__ringPictures !== undefined) return;
  window.__ringPictures = 0;
  window.__ringFrames = 0;
  let lastFrame = -Infinity;
  const clear = CanvasRenderingContext2D.prototype.clearRect;
  const last = new WeakMap();
  CanvasRenderingContext2D.prototype.clearRect = function (...args) {
    if (this.canvas.closest?.('.ring-effect')) {
      const now = performance.now();
      if (now - (last.get(this.canvas) ?? -Infinity) > 4) window.__ringPictures += 1;
      // A frame with any ring's picture in it: one composited frame to the screen.
      if (now - lastFrame > 4) window.__ringFrames += 1;
      lastFrame = now;
      last.set(this.canvas, now);
    }
    return clear.apply(this, args);
  };
};

const TRACE_CATEGORIES = [
  'cc',
  'viz',
  'gpu',
  'blink',
  'toplevel',
  'disabled-by-default-devtools.timeline',
];

// The engine's events that make a frame, summed over the window: ms per frame and count.
const EVENTS = [
  'FireAnimationFrame',
  'Paint',
  'PaintImage',
  'UpdateLayerTree',
  'ProxyMain::BeginMainFrame::commit',
  'RasterTask',
  'ProxyImpl::ScheduledActionDraw',
  'LayerTreeHostImpl::PrepareToDraw',
  'Display::DrawAndSwap',
  'DirectRenderer::DrawFrame',
  'SkiaRenderer::SwapBuffers',
  'SoftwareRenderer::SwapBuffers',
  'SurfaceAggregator::Aggregate',
];

function eventSummary(events, frames) {
  if (!events) return ['no trace (the engine did not end it within 30 s of the window)'];
  const sums = new Map();
  for (const e of events) {
    if (e.ph !== 'X' || typeof e.dur !== 'number' || !EVENTS.includes(e.name)) continue;
    const s = sums.get(e.name) ?? { ms: 0, count: 0 };
    s.ms += e.dur / 1000;
    s.count += 1;
    sums.set(e.name, s);
  }
  return EVENTS.filter((n) => sums.has(n)).map((n) => {
    const s = sums.get(n);
    return `${n} ${(s.ms / Math.max(1, frames)).toFixed(2)} ms a frame ×${s.count}`;
  });
}

function perfTop(tids, ms) {
  const out = join(tmpdir(), `brivan-trace-ring-${process.pid}.data`);
  try {
    execFileSync(
      'perf',
      [
        'record',
        '-q',
        '-F',
        '999',
        '-o',
        out,
        '-t',
        tids.join(','),
        '--',
        'sleep',
        String(ms / 1000),
      ],
      { stdio: 'ignore' },
    );
    const report = execFileSync(
      'perf',
      [
        'report',
        '-q',
        '-i',
        out,
        '--stdio',
        '--no-children',
        '--sort',
        'dso,sym',
        '--percent-limit',
        '3',
      ],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] },
    );
    return report
      .split('\n')
      .map((l) => l.trim())
      .filter((l) => /^\d/.test(l))
      .slice(0, 8);
  } catch (error) {
    return [`perf failed: ${String(error.message ?? error).split('\n')[0]}`];
  } finally {
    rmSync(out, { force: true });
  }
}

// The X server of the side's desktop: this process's one Xvfb child (one desktop at a time).
function xServerPid() {
  return processTree(process.pid).find((pid) => ticks(`/proc/${pid}/stat`)?.name === 'Xvfb');
}

async function measureSide(side, url, account, hostWindow) {
  return withSide(side, url, { windowSize: hostWindow ?? {} }, async (app) => {
    await app.page.addInitScript(COUNT_PICTURES);
    await app.page.evaluate(COUNT_PICTURES);
    await waitForSignInScreen(app.page);
    const signed = await signIn(app.page, 20000, account);
    if (!signed.ok) throw new Error(signed.reason);
    if (side === 'chromium' && hostWindow) await setWindowSize(app.page, hostWindow);
    await sleep(3000);
    const size = await app.page.evaluate(() => ({ width: outerWidth, height: outerHeight }));
    const xPid = xServerPid();
    log(`${side}: threads over ${WINDOW_MS} ms`);
    const [p0, f0] = await app.page.evaluate(() => [window.__ringPictures, window.__ringFrames]);
    const before = threads(app.pid, xPid);
    const t0 = performance.now();
    await sleep(WINDOW_MS);
    const after = threads(app.pid, xPid);
    const seconds = (performance.now() - t0) / 1000;
    const [p1, f1] = await app.page.evaluate(() => [window.__ringPictures, window.__ringFrames]);
    const pictures = p1 - p0;
    const frames = f1 - f0;
    const used = [...after]
      .map(([key, t]) => ({ ...t, used: (t.ticks - (before.get(key)?.ticks ?? t.ticks)) / 100 }))
      .filter((t) => t.used > 0);
    const stages = STAGES.map(([name, test]) => {
      const mine = used.filter(test);
      return { name, seconds: mine.reduce((s, t) => s + t.used, 0), threads: mine };
    });
    const staged = new Set(stages.flatMap((s) => s.threads));
    const rest = used.filter((t) => !staged.has(t) && t.role !== 'X server');
    const perf = PERF
      ? stages.map((s) => {
          const busiest = [...s.threads].sort((a, b) => b.used - a.used).slice(0, 2);
          return {
            name: s.name,
            top: busiest.length
              ? perfTop(
                  busiest.map((t) => t.tid),
                  3000,
                )
              : [],
          };
        })
      : [];
    log(`${side}: the engine's trace`);
    // The host's engine can lose a trace on the way: it is given up after a while.
    const events = await Promise.race([
      recordTrace(app.page, WINDOW_MS, TRACE_CATEGORIES).catch(() => null),
      sleep(WINDOW_MS + 30000).then(() => null),
    ]);
    const traceFrames = Math.round((frames / seconds) * (WINDOW_MS / 1000));
    return {
      side,
      size,
      seconds,
      pictures,
      frames,
      stages,
      rest,
      events: eventSummary(events, traceFrames),
      perf,
    };
  });
}

function print(r) {
  const pct = (s) => ((100 * s) / r.seconds).toFixed(1);
  const perFrame = (s) => ((1000 * s) / Math.max(1, r.frames)).toFixed(2);
  const tree =
    r.stages.filter((s) => s.name !== 'X server').reduce((t, s) => t + s.seconds, 0) +
    r.rest.reduce((t, x) => t + x.used, 0);
  console.log(
    `trace_ring_${r.side}: ${(r.pictures / r.seconds).toFixed(1)} ring pictures/s in ${(r.frames / r.seconds).toFixed(1)} frames/s over ${r.seconds.toFixed(1)} s, ` +
      `window ${r.size.width}×${r.size.height}, tree ${pct(tree)} % of a core (${perFrame(tree)} ms a frame)`,
  );
  for (const s of r.stages)
    console.log(
      `trace_ring_${r.side}_stage: ${s.name}: ${pct(s.seconds)} % (${perFrame(s.seconds)} ms a frame) — ` +
        (s.threads.map((t) => `${t.role}/${t.name} ${pct(t.used)}`).join(', ') || 'no thread'),
    );
  const rest = r.rest.reduce((t, x) => t + x.used, 0);
  console.log(
    `trace_ring_${r.side}_stage: the rest of the tree: ${pct(rest)} % — ` +
      r.rest
        .sort((a, b) => b.used - a.used)
        .slice(0, 6)
        .map((t) => `${t.role}/${t.name} ${pct(t.used)}`)
        .join(', '),
  );
  console.log(`# ${r.side} engine events: ${r.events.join('; ')}`);
  for (const p of r.perf) console.log(`# ${r.side} perf, ${p.name}: ${p.top.join(' | ')}`);
}

const account = await prepareRingAccount();
if (!account) throw new Error('the stand-in has no one-ring bench account');
const preview = await startPreview();
let hostWindow = null;
try {
  for (const side of SIDES) {
    log(side);
    const r = await measureSide(side, `${preview.url}/`, account, hostWindow);
    if (side === 'brivan') hostWindow = r.size;
    print(r);
  }
} finally {
  await preview.stop();
}
process.exit(0);
