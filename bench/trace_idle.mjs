// Where the idle time of the signed-in host goes: signs in (the one-ring account, or the demo
// user with BENCH_TRACE_ACCOUNT=demo), records the engine's trace over DevTools for a few
// seconds and prints, per thread, the busiest trace events, and how many pixels the raster
// tasks covered per frame. Nothing is asserted; it is a tool for reading a trace.
//   node bench/trace_idle.mjs            (the stand-in must answer at BENCH_STANDIN_URL)
//   BENCH_TRACE_MS=3000 BENCH_TRACE_OUT=/tmp/trace.json node bench/trace_idle.mjs
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { processTree } from './bench_memory.mjs';
import { sleep, startDesktop } from '../frontend/e2e/support/host.mjs';
import {
  DEMO_USER,
  launchBrivan,
  recordTrace,
  signIn,
  waitForSignInScreen,
} from './bench_launch.mjs';
import { prepareRingAccount } from './bench_idle.mjs';
import { treeCpu } from './bench_cpu.mjs';

const TRACE_MS = Number(process.env.BENCH_TRACE_MS ?? 3000);
const CATEGORIES = [
  'cc',
  'viz',
  'gpu',
  'blink',
  'disabled-by-default-devtools.timeline',
  'disabled-by-default-devtools.timeline.frame',
  'toplevel',
];

// utime + stime of every thread of the tree, by "process name/thread name tid".
function threadTicks(rootPid) {
  const out = new Map();
  for (const pid of processTree(rootPid)) {
    let tids = [];
    try {
      tids = readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;
    }
    const role = (() => {
      try {
        const cmd = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
        return cmd.find((a) => a.startsWith('--type='))?.slice(7) ?? 'main';
      } catch {
        return '?';
      }
    })();
    for (const tid of tids) {
      try {
        const stat = readFileSync(`/proc/${pid}/task/${tid}/stat`, 'utf8');
        const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        out.set(`${role}/${name} ${tid}`, { ticks: Number(fields[11]) + Number(fields[12]) });
      } catch {
        /* gone */
      }
    }
  }
  return out;
}

function summarise(events) {
  const threads = new Map();
  for (const e of events) {
    if (e.ph === 'M' && e.name === 'thread_name') threads.set(`${e.pid}:${e.tid}`, e.args.name);
  }
  const busy = new Map();
  for (const e of events) {
    if (e.ph !== 'X' || typeof e.dur !== 'number') continue;
    const key = `${threads.get(`${e.pid}:${e.tid}`) ?? e.tid} ${e.name}`;
    const b = busy.get(key) ?? { ms: 0, count: 0 };
    b.ms += e.dur / 1000;
    b.count += 1;
    busy.set(key, b);
  }
  const top = [...busy].sort((a, b) => b[1].ms - a[1].ms).slice(0, 30);
  const seconds = TRACE_MS / 1000;
  for (const [key, b] of top)
    console.log(
      `${(b.ms / seconds).toFixed(1).padStart(7)} ms/s  ×${String(b.count).padStart(5)}  ${key}`,
    );
  const frames = events.filter(
    (e) => e.name === 'DrawFrame' || e.name === 'Graphics.Pipeline',
  ).length;
  console.log(`# ${frames} frame events over ${seconds} s`);
  const rasters = events.filter(
    (e) => e.name === 'RasterTask' || e.name === 'RasterizerTaskImpl::RunOnWorkerThread',
  );
  console.log(`# ${rasters.length} raster tasks`);
  const damage = events.filter(
    (e) => e.name === 'DamageTracker::UpdateDamage' || e.name === 'SurfaceAggregator::Aggregate',
  );
  console.log(`# ${damage.length} aggregate/damage events`);
}

const desktop = await startDesktop();
let app = null;
try {
  app = await launchBrivan(desktop);
  await waitForSignInScreen(app.page);
  const user =
    process.env.BENCH_TRACE_ACCOUNT === 'demo'
      ? DEMO_USER
      : ((await prepareRingAccount()) ?? DEMO_USER);
  const signed = await signIn(app.page, 20000, user);
  if (!signed.ok) throw new Error(signed.reason);
  await sleep(3000);
  const page = await app.page.evaluate(
    () =>
      new Promise((resolve) => {
        let frames = 0;
        const start = performance.now();
        const count = () => {
          frames += 1;
          if (performance.now() - start < 1000) requestAnimationFrame(count);
          else
            resolve({
              frames,
              canvases: document.querySelectorAll('canvas').length,
              path: location.pathname,
              focus: document.hasFocus(),
              visibility: document.visibilityState,
            });
        };
        requestAnimationFrame(count);
      }),
  );
  console.log(`# page: ${JSON.stringify(page)}`);
  const before = threadTicks(app.pid);
  console.log(`# tree CPU over 3 s: ${(await treeCpu(app.pid, 3000)).cpuPct.toFixed(1)} %`);
  const after = threadTicks(app.pid);
  const used = [...after]
    .map(([key, t]) => [key, t.ticks - (before.get(key)?.ticks ?? t.ticks)])
    .filter(([, ticks]) => ticks > 0)
    .sort((a, b) => b[1] - a[1])
    .slice(0, 12);
  for (const [key, ticks] of used)
    console.log(`# thread ${key}: ${((100 * ticks) / 100 / 3).toFixed(1)} % of a core`);
  // BENCH_TRACE_EVAL: a script run in the page before the style sheets are tried.
  if (process.env.BENCH_TRACE_EVAL)
    console.log(
      `# script: ${JSON.stringify(await app.page.evaluate(process.env.BENCH_TRACE_EVAL))}`,
    );
  // BENCH_TRACE_TRY='css|css': the tree's CPU with each style sheet added in turn.
  for (const css of (process.env.BENCH_TRACE_TRY ?? '').split('|').filter(Boolean)) {
    await app.page.evaluate((text) => {
      document.getElementById('bench-try')?.remove();
      const style = document.createElement('style');
      style.id = 'bench-try';
      style.textContent = text;
      document.head.append(style);
    }, css);
    await sleep(1000);
    console.log(`# with ${css}: ${(await treeCpu(app.pid, 3000)).cpuPct.toFixed(1)} %`);
  }
  const events = await recordTrace(app.page, TRACE_MS, CATEGORIES);
  if (process.env.BENCH_TRACE_OUT)
    writeFileSync(process.env.BENCH_TRACE_OUT, JSON.stringify({ traceEvents: events }));
  summarise(events);
} finally {
  await app?.stop();
  await desktop.stop();
}
process.exit(0);
