// Runs the benchmarks and prints the figures; called by bench/run.
//   BENCH_RUNS=5            measured launches of each side
//   BENCH_IDLE_MS=5000      wait after a screen is shown before memory is read
//   BENCH_CPU_MS=10000      how long the CPU time of the tree is summed at each screen
import { execFileSync } from 'node:child_process';
import { mkdirSync, statSync, writeFileSync } from 'node:fs';
import { availableParallelism, loadavg } from 'node:os';
import { join } from 'node:path';
import {
  hostBinary,
  invoke,
  repoRoot,
  sleep,
  startDesktop,
} from '../frontend/e2e/support/host.mjs';
import { startPreview } from '../frontend/e2e/support/preview.mjs';
import { bundleSizes, embeddedTableKb } from './bench_bundle.mjs';
import {
  CHROMIUM,
  engineRoles,
  firstPaintAt,
  launchBrivan,
  launchChromium,
  openBenchServer,
  setWindowSize,
  signIn,
  waitForSignInScreen,
  windowSize as pageWindowSize,
} from './bench_launch.mjs';
import { treeCpu } from './bench_cpu.mjs';
import { treeMemory } from './bench_memory.mjs';
import { figureLine, median, ratioLine, summary } from './bench_stats.mjs';

const RUNS = Number(process.env.BENCH_RUNS ?? 5);
const IDLE_MS = Number(process.env.BENCH_IDLE_MS ?? 5000);
const CPU_MS = Number(process.env.BENCH_CPU_MS ?? 10000);
const STANDIN_URL = process.env.BENCH_STANDIN_URL ?? 'http://127.0.0.1:8787';
const ENTRY_TARGET_KB = 150;
const ENTRY_SCRIPT_TARGET_KB = 60;
const TARGETS = {
  startup: 0.6,
  idlePss: 0.5,
  signedInPss: 0.5,
  idleCpuPct: 10,
};

const started = performance.now();
const loadAtStart = loadavg()[0];
const log = (text) => process.stderr.write(`bench: ${text}\n`);

function chromiumVersion() {
  try {
    return execFileSync(CHROMIUM, ['--version'], {
      encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'ignore'],
    }).trim();
  } catch {
    return 'unknown';
  }
}

// Once the page shows no sign-in form, later runs skip the attempt.
let signInMissing = null;

async function signInIfUp(page) {
  try {
    const health = await fetch(`${STANDIN_URL}/api/v1/health`, {
      signal: AbortSignal.timeout(3000),
    });
    if (!health.ok) throw new Error(`status ${health.status}`);
  } catch {
    return {
      ok: false,
      reason: `the stand-in at ${STANDIN_URL} does not answer`,
    };
  }
  return signIn(page);
}
// The host's window size once signed in, given to Chromium's window.
let signedInWindow = null;
// Whether the stand-in put the demo user in its large bench server (50 channels).
let largeAccount = false;

async function prepareLargeAccount() {
  try {
    const res = await fetch(`${STANDIN_URL}/__test/bench/large-account`, {
      method: 'POST',
      signal: AbortSignal.timeout(3000),
    });
    return res.ok;
  } catch {
    return false;
  }
}

// One launch of one side: start-up, idle memory at the sign-in screen, memory signed in.

async function measure(side, { url, windowSize, warmUp = false }) {
  const desktop = await startDesktop();
  let app = null;
  const sample = { side };
  try {
    app =
      side === 'brivan'
        ? await launchBrivan(desktop)
        : await launchChromium(desktop, url, windowSize ?? {});
    const { originAt, paintAt } = await firstPaintAt(app.page);
    sample.startupMs = paintAt - app.execAt;
    sample.navigationStartMs = originAt - app.execAt;
    sample.signInShown = await waitForSignInScreen(app.page);
    if (side === 'brivan' && warmUp) sample.windowSize = await pageWindowSize(app.page);
    if (warmUp) return sample;
    await sleep(IDLE_MS);
    sample.idle = treeMemory(app.pid, await engineRoles(app.page));
    sample.idleCpu = await treeCpu(app.pid, CPU_MS);
    const signedIn = signInMissing
      ? { ok: false, reason: signInMissing }
      : await signInIfUp(app.page);
    if (signedIn.missing) signInMissing = signedIn.reason;
    if (signedIn.ok) {
      // The host resizes its window for the signed-in layout; Chromium's is given the same size.
      if (side === 'chromium' && signedInWindow) await setWindowSize(app.page, signedInWindow);
      if (largeAccount) {
        const opened = await openBenchServer(app.page);
        if (!opened.ok) sample.benchServerProblem = opened.reason;
      }
      await sleep(IDLE_MS);
      if (side === 'brivan') signedInWindow ??= await pageWindowSize(app.page);
      sample.signedIn = treeMemory(app.pid, await engineRoles(app.page));
      sample.signedInCpu = await treeCpu(app.pid, CPU_MS);
    } else {
      sample.signInProblem = signedIn.reason;
    }
    if (side === 'brivan') {
      // Closed to the tray: the window is hidden and the process lives on.
      const hidden = await invoke(app.page, 'plugin:window|hide');
      if (hidden.ok) {
        await sleep(2000);
        sample.hiddenCpu = await treeCpu(app.pid, CPU_MS);
      } else {
        sample.hideProblem = hidden.error;
      }
    }
    return sample;
  } finally {
    await app?.stop();
    await desktop.stop();
  }
}

// A launch that fails (a busy machine can miss a timeout) is tried once more, then left out.
const failedRuns = { brivan: 0, chromium: 0 };

async function measureWithRetry(side, options) {
  for (let attempt = 1; ; attempt++) {
    try {
      return await measure(side, options);
    } catch (error) {
      log(`${side}: launch failed (${String(error.message ?? error).split('\n')[0]})`);
      if (attempt === 2) {
        failedRuns[side] += 1;
        return null;
      }
    }
  }
}

// Median PSS of each kind of process over the runs, largest first.
function byRole(samples, key) {
  const roles = new Map();
  for (const s of samples) {
    const perRun = new Map();
    for (const p of s[key].processes) {
      const r = perRun.get(p.role) ?? { pss: 0, count: 0 };
      r.pss += p.pssMb;
      r.count += 1;
      perRun.set(p.role, r);
    }
    for (const [role, r] of perRun) {
      if (!roles.has(role)) roles.set(role, { pss: [], count: [] });
      roles.get(role).pss.push(r.pss);
      roles.get(role).count.push(r.count);
    }
  }
  return [...roles]
    .map(([role, r]) => ({
      role,
      pssMb: median(r.pss),
      count: Math.round(median(r.count)),
    }))
    .sort((a, b) => b.pssMb - a.pssMb);
}

function roleLine(label, rows) {
  const total = rows.reduce((t, r) => t + r.count, 0);
  const parts = rows.map(
    (r) => `${r.role}${r.count > 1 ? ` ×${r.count}` : ''} ${r.pssMb.toFixed(1)}`,
  );
  return `# ${label} PSS by process (MB, median): ${parts.join(', ')} — ${total} processes`;
}

async function main() {
  const bundle = bundleSizes(join(repoRoot, 'frontend/dist'));
  const embeddedKb = embeddedTableKb(join(repoRoot, 'build'));
  const exeMb = statSync(hostBinary).size / 1024 / 1024;

  largeAccount = process.env.BENCH_LARGE_ACCOUNT !== '0' && (await prepareLargeAccount());
  const preview = await startPreview();
  const url = `${preview.url}/`;
  const samples = { brivan: [], chromium: [] };
  let windowSize = null;
  try {
    log(`warming up (one unmeasured launch of each side)`);
    const warm = await measureWithRetry('brivan', { warmUp: true });
    windowSize = warm?.windowSize ?? null;
    await measureWithRetry('chromium', { url, windowSize, warmUp: true });
    failedRuns.brivan = failedRuns.chromium = 0;
    for (let i = 1; i <= RUNS; i++) {
      for (const side of ['brivan', 'chromium']) {
        log(`run ${i}/${RUNS}: ${side}`);
        const sample = await measureWithRetry(side, { url, windowSize });
        if (sample) samples[side].push(sample);
      }
    }
  } finally {
    await preview.stop();
  }

  const pick = (side, fn) => samples[side].map(fn).filter((v) => v != null);
  const fig = (side) => ({
    startup: summary(pick(side, (s) => s.startupMs)),
    idlePss: summary(pick(side, (s) => s.idle?.pssMb)),
    idleRss: summary(pick(side, (s) => s.idle?.rssMb)),
    signedInPss: summary(pick(side, (s) => s.signedIn?.pssMb)),
    idleCpu: summary(pick(side, (s) => s.idleCpu?.cpuPct)),
    signedInCpu: summary(pick(side, (s) => s.signedInCpu?.cpuPct)),
    hiddenCpu: summary(pick(side, (s) => s.hiddenCpu?.cpuPct)),
  });
  const b = fig('brivan');
  const c = fig('chromium');
  const signInWhy = samples.brivan.find((s) => s.signInProblem)?.signInProblem ?? 'not measured';
  const chromiumSignInWhy =
    samples.chromium.find((s) => s.signInProblem)?.signInProblem ?? 'not measured';

  const lines = [];
  lines.push(
    `# ${RUNS} runs of each side on ${availableParallelism()} CPUs ` +
      `(1-minute load ${loadAtStart.toFixed(1)} at the start, ${loadavg()[0].toFixed(1)} at the end); ` +
      `baseline: ${chromiumVersion()} --app=<loopback preview>, window ${windowSize ? `${windowSize.width}×${windowSize.height}` : 'default'}` +
      `${signedInWindow ? ` (${signedInWindow.width}×${signedInWindow.height} signed in)` : ''}; ` +
      `MB = MiB, KB = KiB`,
  );
  lines.push(figureLine('startup_ms', b.startup, 0));
  lines.push(figureLine('idle_pss_mb', b.idlePss, 1));
  lines.push(figureLine('idle_rss_mb', b.idleRss, 1));
  lines.push(figureLine('signed_in_pss_mb', b.signedInPss, 1, signInWhy));
  lines.push(figureLine('idle_cpu_pct', b.idleCpu, 1));
  lines.push(figureLine('signed_in_cpu_pct', b.signedInCpu, 1, signInWhy));
  lines.push(
    figureLine(
      'hidden_cpu_pct',
      b.hiddenCpu,
      1,
      samples.brivan.find((s) => s.hideProblem)?.hideProblem ?? 'not measured',
    ),
  );
  lines.push(figureLine('bundle_entry_script_br_kb', summary([bundle.entryScriptBrKb]), 1));
  lines.push(figureLine('bundle_entry_br_kb', summary([bundle.entryBrKb]), 1));
  lines.push(figureLine('bundle_total_br_kb', summary([bundle.totalBrKb]), 1));
  lines.push(figureLine('exe_mb', summary([exeMb]), 2));
  lines.push(figureLine('chromium_startup_ms', c.startup, 0));
  lines.push(figureLine('chromium_idle_pss_mb', c.idlePss, 1));
  lines.push(figureLine('chromium_idle_rss_mb', c.idleRss, 1));
  lines.push(figureLine('chromium_signed_in_pss_mb', c.signedInPss, 1, chromiumSignInWhy));
  lines.push(figureLine('chromium_idle_cpu_pct', c.idleCpu, 1));
  lines.push(figureLine('chromium_signed_in_cpu_pct', c.signedInCpu, 1, chromiumSignInWhy));
  const vs = 'brivan / chromium --app, medians';
  lines.push(
    ratioLine('startup_ratio', b.startup?.median, c.startup?.median, {
      target: TARGETS.startup,
      compares: vs,
    }),
  );
  lines.push(
    ratioLine('idle_pss_ratio', b.idlePss?.median, c.idlePss?.median, {
      target: TARGETS.idlePss,
      compares: vs,
    }),
  );
  lines.push(
    ratioLine('idle_rss_ratio', b.idleRss?.median, c.idleRss?.median, {
      compares: vs,
    }),
  );
  lines.push(
    ratioLine('signed_in_pss_ratio', b.signedInPss?.median, c.signedInPss?.median, {
      target: TARGETS.signedInPss,
      compares: vs,
      why: signInWhy,
    }),
  );
  lines.push(
    ratioLine('idle_cpu_ratio', b.idleCpu?.median, c.idleCpu?.median, {
      compares: vs,
    }),
  );
  lines.push(
    ratioLine('signed_in_cpu_ratio', b.signedInCpu?.median, c.signedInCpu?.median, {
      compares: vs,
      why: signInWhy,
    }),
  );
  lines.push(
    ratioLine('idle_cpu_target_ratio', b.idleCpu?.median, TARGETS.idleCpuPct, {
      target: 1,
      compares: `brivan at the sign-in screen / ${TARGETS.idleCpuPct} % of one core`,
    }),
  );
  lines.push(
    ratioLine('bundle_entry_script_target_ratio', bundle.entryScriptBrKb, ENTRY_SCRIPT_TARGET_KB, {
      target: 1,
      compares: `the entry script alone / the ${ENTRY_SCRIPT_TARGET_KB} KB target`,
    }),
  );
  lines.push(
    ratioLine('bundle_entry_target_ratio', bundle.entryBrKb, ENTRY_TARGET_KB, {
      target: 1,
      compares:
        `entry scripts / the ${ENTRY_TARGET_KB} KB target` +
        (bundle.entryBrKb > ENTRY_TARGET_KB
          ? `, ${(bundle.entryBrKb - ENTRY_TARGET_KB).toFixed(1)} KB over`
          : ''),
    }),
  );
  lines.push(
    `# entry scripts (Brotli KB): ${bundle.entry.map((f) => `${f.path} ${f.brKb.toFixed(1)}`).join(', ')}`,
  );
  if (embeddedKb != null && Math.abs(embeddedKb - bundle.totalBrKb) > 1) {
    lines.push(
      `# note: build/ embeds ${embeddedKb.toFixed(1)} KB; frontend/dist has changed since the host was built`,
    );
  }
  const split = (side) => {
    const toPage = summary(pick(side, (s) => s.navigationStartMs));
    const inPage = summary(pick(side, (s) => s.startupMs - s.navigationStartMs));
    return toPage && inPage
      ? `${side} ${toPage.median.toFixed(0)} to the page's navigation start + ${inPage.median.toFixed(0)} in the page`
      : `${side} n/a`;
  };
  lines.push(`# start-up split (ms, medians): ${split('brivan')}; ${split('chromium')}`);
  lines.push(
    `# CPU: % of one core used by the whole process tree over ${(CPU_MS / 1000).toFixed(0)} s, ` +
      `after the memory reading at each screen; hidden_cpu_pct is the host signed in, closed to the tray`,
  );
  if (samples.brivan.length && samples.brivan[0].idle)
    lines.push(roleLine('brivan idle', byRole(samples.brivan, 'idle')));
  if (samples.chromium.length && samples.chromium[0].idle)
    lines.push(roleLine('chromium idle', byRole(samples.chromium, 'idle')));
  if (samples.brivan.every((s) => s.signedIn))
    lines.push(roleLine('brivan signed-in', byRole(samples.brivan, 'signedIn')));
  if (samples.chromium.every((s) => s.signedIn))
    lines.push(roleLine('chromium signed-in', byRole(samples.chromium, 'signedIn')));
  const readings = ['brivan', 'chromium'].flatMap((side) =>
    samples[side].flatMap((s) => [s.idle, s.signedIn].filter(Boolean).map((m) => ({ side, m }))),
  );
  const crowded = readings.filter((r) => r.m.foreignEngineProcesses > 0);
  if (crowded.length > 0) {
    const most = Math.max(...crowded.map((r) => r.m.foreignEngineProcesses));
    const plain = (side) =>
      summary(pick(side, (s) => s.idle?.rollupPssMb))?.median.toFixed(1) ?? 'n/a';
    lines.push(
      readings.every((r) => r.m.ownPss)
        ? `# note: other browser-engine processes (up to ${most}) ran beside ${crowded.length} of ${readings.length} memory readings; ` +
            `their shares of common pages are given back to the measured tree (plain smaps_rollup idle PSS: brivan ${plain('brivan')}, chromium ${plain('chromium')})`
        : `# note: other browser-engine processes (up to ${most}) ran beside ${crowded.length} of ${readings.length} memory readings ` +
            `and lowered the PSS figures; run as root to correct for them`,
    );
  }
  for (const side of ['brivan', 'chromium']) {
    if (failedRuns[side])
      lines.push(`# note: ${failedRuns[side]} ${side} runs failed twice and are left out`);
    const failed = samples[side].filter((s) => s.signInProblem);
    if (failed.length > 0 && failed.length < samples[side].length)
      lines.push(
        `# note: ${side} did not sign in in ${failed.length} of ${samples[side].length} runs (${failed[0].signInProblem})`,
      );
    const hidden = samples[side].filter((s) => !s.signInShown).length;
    if (hidden)
      lines.push(
        `# note: ${side} did not show the sign-in route (/login) in ${hidden} of ${samples[side].length} runs; memory was read anyway`,
      );
  }
  lines.push(
    largeAccount
      ? "# signed in: the demo user in the stand-in's bench server of 50 text channels, opened from the server rail, its first channel (1,000 messages) open full size"
      : "# signed in: the demo user's seeded account (BENCH_LARGE_ACCOUNT=0, or no bench control)",
  );
  for (const side of ['brivan', 'chromium']) {
    const missed = samples[side].filter((s) => s.benchServerProblem);
    if (missed.length)
      lines.push(
        `# note: ${side} did not open the bench server in ${missed.length} of ${samples[side].length} runs (${missed[0].benchServerProblem})`,
      );
  }
  lines.push(`# took ${((performance.now() - started) / 1000).toFixed(0)} s`);
  process.stdout.write(`${lines.join('\n')}\n`);

  const results = join(repoRoot, 'bench/results');
  mkdirSync(results, { recursive: true });
  writeFileSync(
    join(results, 'last.json'),
    JSON.stringify(
      {
        at: new Date().toISOString(),
        cpus: availableParallelism(),
        bundle,
        exeMb,
        samples,
      },
      null,
      2,
    ),
  );
}

main().then(
  () => process.exit(0),
  (error) => {
    process.stderr.write(`bench: ${error.stack ?? error}\n`);
    process.exit(1);
  },
);
