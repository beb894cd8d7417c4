// Runs the benchmarks and prints the figures; called by bench/run.
//   BENCH_RUNS=5            measured launches of each side
//   BENCH_IDLE_MS=5000      wait after a screen is shown before memory is read
//   BENCH_CPU_MS=10000      how long the CPU time of the tree is summed at each screen
//   BENCH_CPU_ONLY=1        only the signed-in CPU figures (no warm-up, sign-in screen or memory)
//   BENCH_DECORATIONS_ONLY=1  only the one-ring and Mira's screens launches (implies CPU only)
//   BENCH_STARTUP_MEMORY_ONLY=1  only start-up and the idle and signed-in memory (no CPU readings,
//                           windows away, one-ring or Mira's launches)
//   BENCH_SESSION_BUS=1     desktops with a session bus and a notification service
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
  openBenchServer,
  setWindowSize,
  signIn,
  waitForSignInScreen,
  windowSize as pageWindowSize,
  withSide,
} from './bench_launch.mjs';
import { treeCpu } from './bench_cpu.mjs';
import { coverWindow, minimizeWindow, prepareRingAccount } from './bench_idle.mjs';
import { treeMemory } from './bench_memory.mjs';
import { figureLine, median, ratioLine, summary } from './bench_stats.mjs';
import { benchProgress } from './bench_deadline.mjs';
import { MIRA, openLounge, openProfile, openShop } from './bench_screens.mjs';

const RUNS = Number(process.env.BENCH_RUNS ?? 5);
const IDLE_MS = Number(process.env.BENCH_IDLE_MS ?? 5000);
const CPU_MS = Number(process.env.BENCH_CPU_MS ?? 10000);
const DECORATIONS_ONLY = process.env.BENCH_DECORATIONS_ONLY === '1';
const CPU_ONLY = DECORATIONS_ONLY || process.env.BENCH_CPU_ONLY === '1';
const STARTUP_MEMORY_ONLY = !CPU_ONLY && process.env.BENCH_STARTUP_MEMORY_ONLY === '1';
// BENCH_SESSION_BUS=1 gives each side's desktop a session bus with a notification service on it.
const SESSION_BUS = process.env.BENCH_SESSION_BUS === '1';
const STANDIN_URL = process.env.BENCH_STANDIN_URL ?? 'http://127.0.0.1:8787';
const ENTRY_TARGET_KB = 150;
const ENTRY_SCRIPT_TARGET_KB = 60;
const TARGETS = {
  startup: 0.5,
  idlePss: 0.45,
  signedInPss: 0.45,
  idleCpuPct: 10,
  oneRingCpuPct: 5,
  signedInCpuPct: 15,
  unfocusedCpuPct: 3,
  minimizedCpuPct: 1,
  hiddenCpuPct: 1,
};

const started = performance.now();
const loadAtStart = loadavg()[0];
const { log, waitingFor } = benchProgress('bench', { stepSeconds: 600 });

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

async function signInIfUp(page, user) {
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
  return signIn(page, 20000, user);
}
// The host's window size once signed in, given to Chromium's window.
let signedInWindow = null;
// Whether the stand-in put the demo user in its large bench server (50 channels).
let largeAccount = false;
// The plain account wearing one animated ring, or null when the stand-in has no such control.
let ringAccount = null;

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
  const sample = { side };
  return withSide(side, url, { windowSize, sessionBus: SESSION_BUS }, async (app, desktop) => {
    waitingFor(`${side}: its first paint and the sign-in screen`);
    const { originAt, paintAt } = await firstPaintAt(app.page);
    sample.startupMs = paintAt - app.execAt;
    sample.navigationStartMs = originAt - app.execAt;
    sample.signInShown = await waitForSignInScreen(app.page);
    if (side === 'brivan' && warmUp) sample.windowSize = await pageWindowSize(app.page);
    if (warmUp) return sample;
    if (!CPU_ONLY) {
      await sleep(IDLE_MS);
      sample.idle = treeMemory(app.pid, await engineRoles(app.page));
      if (!STARTUP_MEMORY_ONLY) sample.idleCpu = await treeCpu(app.pid, CPU_MS);
    }
    waitingFor(`${side}: signing in`);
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
      waitingFor(`${side}: the signed-in readings`);
      await sleep(IDLE_MS);
      if (side === 'brivan') signedInWindow ??= await pageWindowSize(app.page);
      if (!CPU_ONLY) sample.signedIn = treeMemory(app.pid, await engineRoles(app.page));
      if (STARTUP_MEMORY_ONLY) return sample;
      sample.signedInCpu = await treeCpu(app.pid, CPU_MS);
      await awayStates(side, desktop, app, sample);
    } else {
      sample.signInProblem = signedIn.reason;
    }
    return sample;
  });
}

// Signed in, the window is left as a player leaves it: another window in front holding the
// focus, then (the host only) closed to the tray, then minimised. In each state the debugger
// is detached (it holds the page focused and visible), the state is given 2 s to settle and
// the CPU is summed; the page notes the focus and visibility events it got meanwhile.
async function awayState(app, enter) {
  await app.page.evaluate(() => {
    window.__benchAway = [];
    if (window.__benchListening) return;
    window.__benchListening = true;
    const note = (name) => () => window.__benchAway.push(`${name} (${document.visibilityState})`);
    window.addEventListener('blur', note('blur'));
    window.addEventListener('focus', note('focus'));
    document.addEventListener('visibilitychange', note('visibilitychange'));
  });
  const problem = await enter();
  if (problem) return { problem };
  waitingFor('the CPU with the window unfocused, hidden or minimised');
  await app.detach();
  await sleep(2000);
  const cpu = await treeCpu(app.pid, CPU_MS);
  await app.attach();
  const seen = await app.page.evaluate(() => window.__benchAway.join(', ') || 'nothing');
  return { cpu, seen };
}

async function awayStates(side, desktop, app, sample) {
  let cover = null;
  const unfocused = await awayState(app, async () => {
    cover = await coverWindow(desktop);
  });
  await cover?.stop();
  sample.unfocusedCpu = unfocused.cpu;
  sample.unfocusedSeen = unfocused.seen;
  if (side === 'brivan') {
    await invoke(app.page, 'plugin:window|set_focus');
    // Closed to the tray: the window is hidden and the process lives on.
    const hidden = await awayState(app, async () => {
      const done = await invoke(app.page, 'plugin:window|hide');
      return done.ok ? null : done.error;
    });
    if (hidden.problem) sample.hideProblem = hidden.problem;
    sample.hiddenCpu = hidden.cpu;
    sample.hiddenSeen = hidden.seen;
    await invoke(app.page, 'plugin:window|show');
    await sleep(1000);
  }
  const minimized = await awayState(app, () => minimizeWindow(side, app.page));
  if (minimized.problem) sample.minimizeProblem = minimized.problem;
  sample.minimizedCpu = minimized.cpu;
  sample.minimizedSeen = minimized.seen;
}

// One launch of a side signed in to an account of its own (the demo user without one), the
// window given the host's signed-in size. Runs `use` with the app and stops it afterwards;
// answers what `use` answers, or { problem } when the account did not sign in.
async function withSignedIn(side, { url, windowSize }, account, use) {
  return withSide(side, url, { windowSize, sessionBus: SESSION_BUS }, async (app) => {
    await waitForSignInScreen(app.page);
    const signedIn = await signInIfUp(app.page, account);
    if (!signedIn.ok) return { problem: signedIn.reason };
    if (side === 'chromium' && signedInWindow) await setWindowSize(app.page, signedInWindow);
    const result = await use(app);
    // Without the plain signed-in launch, the host's signed-in size is read here.
    if (side === 'brivan') signedInWindow ??= await pageWindowSize(app.page);
    return result;
  });
}

// A launch that signs in to the plain account wearing one ring and sums the CPU with its home
// open: what one decoration costs.
async function measureOneRing(side, options) {
  const result = await withSignedIn(side, options, ringAccount, async (app) => {
    await sleep(IDLE_MS);
    const rings = await app.page.evaluate(
      () => document.querySelectorAll('.ring-effect canvas').length,
    );
    return { oneRingCpu: await treeCpu(app.pid, CPU_MS), rings };
  });
  return result.problem ? { side, oneRingProblem: result.problem } : { side, ...result };
}

// A launch signed in to Mira, who wears a profile effect and owns a server with a background:
// the CPU of the shop with its previews, her server's dashboard and her profile with its effect.
const SCREENS = [
  ['shop', openShop],
  ['server_background', openLounge],
  // The settings dialog (the bottom bar's button, the last of that name) over her server's
  // dashboard, its background under the dialog's backdrop.
  [
    'dialog_over_background',
    async (page) => {
      await page
        .getByRole('button', { name: /^(Ayarlar|Settings)$/ })
        .last()
        .click({ timeout: 10000 });
      await page.locator('[aria-modal="true"]').first().waitFor({ timeout: 10000 });
    },
    (page) => page.keyboard.press('Escape'),
  ],
  ['profile_effect', openProfile],
];

async function measureScreens(side, options) {
  const sample = { side };
  const result = await withSignedIn(side, options, MIRA, async (app) => {
    for (const [name, open, close] of SCREENS) {
      try {
        await open(app.page);
      } catch (error) {
        sample[`${name}Problem`] = String(error.message ?? error).split('\n')[0];
        continue;
      }
      await sleep(3000);
      sample[name] = {
        cpu: await treeCpu(app.pid, CPU_MS),
        canvases: await app.page.evaluate(() => document.querySelectorAll('canvas').length),
      };
      await close?.(app.page).catch(() => {});
    }
    return sample;
  });
  return result.problem ? { side, screensProblem: result.problem } : sample;
}

// A launch that fails (a busy machine can miss a timeout) is tried once more, then left out.
const failedRuns = { brivan: 0, chromium: 0 };

async function measureWithRetry(side, options, run = measure) {
  for (let attempt = 1; ; attempt++) {
    try {
      return await run(side, options);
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
  ringAccount = await prepareRingAccount();
  const preview = await startPreview();
  const url = `${preview.url}/`;
  const samples = { brivan: [], chromium: [] };
  const ringSamples = { brivan: [], chromium: [] };
  const screenSamples = { brivan: [], chromium: [] };
  let windowSize = null;
  try {
    log(`warming up (one unmeasured launch of each side)`);
    const warm = await measureWithRetry('brivan', { warmUp: true });
    windowSize = warm?.windowSize ?? null;
    if (!CPU_ONLY) await measureWithRetry('chromium', { url, windowSize, warmUp: true });
    failedRuns.brivan = failedRuns.chromium = 0;
    for (let i = 1; i <= RUNS; i++) {
      for (const side of ['brivan', 'chromium']) {
        if (!DECORATIONS_ONLY) {
          log(`run ${i}/${RUNS}: ${side}`);
          const sample = await measureWithRetry(side, { url, windowSize });
          if (sample) samples[side].push(sample);
        }
        if (!ringAccount || STARTUP_MEMORY_ONLY) continue;
        log(`run ${i}/${RUNS}: ${side}, one ring`);
        const ring = await measureWithRetry(side, { url, windowSize }, measureOneRing);
        if (ring) ringSamples[side].push(ring);
        log(`run ${i}/${RUNS}: ${side}, other screens`);
        const screens = await measureWithRetry(side, { url, windowSize }, measureScreens);
        if (screens) screenSamples[side].push(screens);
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
    unfocusedCpu: summary(pick(side, (s) => s.unfocusedCpu?.cpuPct)),
    minimizedCpu: summary(pick(side, (s) => s.minimizedCpu?.cpuPct)),
    oneRingCpu: summary(
      ringSamples[side].map((s) => s.oneRingCpu?.cpuPct).filter((v) => v != null),
    ),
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
  const ringWhy = (side) =>
    ringAccount
      ? (ringSamples[side].find((s) => s.oneRingProblem)?.oneRingProblem ?? 'not measured')
      : 'the stand-in has no one-ring bench account';
  const minimizeWhy = (side) =>
    samples[side].find((s) => s.minimizeProblem)?.minimizeProblem ?? signInWhy;
  lines.push(figureLine('one_ring_cpu_pct', b.oneRingCpu, 1, ringWhy('brivan')));
  lines.push(figureLine('unfocused_cpu_pct', b.unfocusedCpu, 1, signInWhy));
  lines.push(figureLine('minimized_cpu_pct', b.minimizedCpu, 1, minimizeWhy('brivan')));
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
  lines.push(figureLine('chromium_one_ring_cpu_pct', c.oneRingCpu, 1, ringWhy('chromium')));
  lines.push(figureLine('chromium_unfocused_cpu_pct', c.unfocusedCpu, 1, chromiumSignInWhy));
  lines.push(figureLine('chromium_minimized_cpu_pct', c.minimizedCpu, 1, minimizeWhy('chromium')));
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
  // The CPU of each signed-in state: beside Chromium, and beside its target for the host.
  // Chromium cannot be closed to a tray: the hidden state is set beside its minimised window.
  const cpuStates = [
    ['one_ring', b.oneRingCpu, c.oneRingCpu, TARGETS.oneRingCpuPct],
    ['unfocused', b.unfocusedCpu, c.unfocusedCpu, TARGETS.unfocusedCpuPct],
    ['minimized', b.minimizedCpu, c.minimizedCpu, TARGETS.minimizedCpuPct],
    ['hidden', b.hiddenCpu, c.minimizedCpu, TARGETS.hiddenCpuPct],
  ];
  for (const [name, host, chromium] of cpuStates)
    lines.push(
      ratioLine(`${name}_cpu_ratio`, host?.median, chromium?.median, {
        target: 1,
        compares: name === 'hidden' ? 'brivan in the tray / chromium --app minimised, medians' : vs,
      }),
    );
  for (const [name, host, , target] of [
    ['signed_in', b.signedInCpu, null, TARGETS.signedInCpuPct],
    ...cpuStates,
  ])
    lines.push(
      ratioLine(`${name}_cpu_target_ratio`, host?.median, target, {
        target: 1,
        compares: `brivan / ${target} % of one core`,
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
      `after the memory reading at each screen; signed in: unfocused_cpu_pct with another window in front holding the focus, ` +
      `hidden_cpu_pct the host closed to the tray, minimized_cpu_pct minimised; one_ring_cpu_pct a plain account wearing one animated ring, home open`,
  );
  const seen = (side, key) => samples[side].map((s) => s[key]).find(Boolean) ?? 'n/a';
  lines.push(
    `# what the page heard of its window (first run): unfocused brivan ${seen('brivan', 'unfocusedSeen')}, chromium ${seen('chromium', 'unfocusedSeen')}; ` +
      `minimised brivan ${seen('brivan', 'minimizedSeen')}, chromium ${seen('chromium', 'minimizedSeen')}; hidden brivan ${seen('brivan', 'hiddenSeen')}`,
  );
  for (const [name] of SCREENS) {
    const of = (side) =>
      summary(screenSamples[side].map((s) => s[name]?.cpu?.cpuPct).filter((v) => v != null));
    const why = (side) =>
      screenSamples[side].map((s) => s[`${name}Problem`] ?? s.screensProblem).find(Boolean) ??
      'not measured';
    const host = of('brivan');
    const chromium = of('chromium');
    lines.push(figureLine(`${name}_cpu_pct`, host, 1, why('brivan')));
    lines.push(figureLine(`chromium_${name}_cpu_pct`, chromium, 1, why('chromium')));
    lines.push(
      ratioLine(`${name}_cpu_ratio`, host?.median, chromium?.median, {
        target: 1,
        compares: vs,
      }),
    );
    const canvases = screenSamples.brivan.map((s) => s[name]?.canvases).find((n) => n != null);
    if (canvases != null)
      lines.push(`# ${name}: ${canvases} canvases on the page (Mira signed in)`);
  }
  const ringsShown = ringSamples.brivan.map((s) => s.rings).filter((n) => n != null);
  if (ringsShown.length) lines.push(`# one ring: ${ringsShown[0]} ring canvas(es) on the page`);
  if (samples.brivan.length && samples.brivan[0].idle)
    lines.push(roleLine('brivan idle', byRole(samples.brivan, 'idle')));
  if (samples.chromium.length && samples.chromium[0].idle)
    lines.push(roleLine('chromium idle', byRole(samples.chromium, 'idle')));
  if (samples.brivan.length && samples.brivan.every((s) => s.signedIn))
    lines.push(roleLine('brivan signed-in', byRole(samples.brivan, 'signedIn')));
  if (samples.chromium.length && samples.chromium.every((s) => s.signedIn))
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
        ringSamples,
        screenSamples,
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
