// Measures the cost of the cosmetic decorations; called by bench/cosmetics.
//   BENCH_FRAMES=240   frames timed per effect and pixel ratio
//   BENCH_ONLY=draw    only the draw cost of the effects; BENCH_ONLY=members only the member list
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { availableParallelism, loadavg } from 'node:os';
import { join } from 'node:path';
import { bundleFixture, injectFixture } from '../frontend/e2e/support/fixtureBundle.mjs';
import { repoRoot } from '../frontend/e2e/support/host.mjs';
import { startPreview } from '../frontend/e2e/support/preview.mjs';
import { CHROMIUM, onSide } from './bench_launch.mjs';
import { measureMemberList } from './bench_members.mjs';
import { median } from './bench_stats.mjs';
import { benchProgress } from './bench_deadline.mjs';

const FRAMES = Number(process.env.BENCH_FRAMES ?? 240);
const ONLY = process.env.BENCH_ONLY ?? '';
const { log } = benchProgress('bench', { stepSeconds: 600 });
const loadAtStart = loadavg()[0];

const RINGS = ['dragon-ring', 'cosmic-portal', 'ice-crystal', 'lightning-crown', 'cherry-blossom'];
RINGS.push('shadow-aura', 'golden-laurel', 'pixel-glitch', 'music-pulse');
const EFFECTS = ['snow', 'sakura', 'bubbles', 'smoke', 'confetti', 'lightning', 'firefly', 'galaxy'];
const PLATES = ['flame', 'aurora', 'cosmic', 'rgb', 'ice', 'gold', 'plasma', 'velm'];
const BACKGROUNDS = ['starrain', 'aurora', 'rain', 'particles', 'sakura', 'lava'];

// Each table at the size it is drawn at: a ring around an "xl" avatar, a profile card, a
// member row, a dashboard. Every size also gets a loop that only clears.
const GROUPS = [
  { kind: 'ring', names: RINGS, width: 160, height: 160 },
  { kind: 'effect', names: EFFECTS, width: 300, height: 400 },
  { kind: 'plate', names: PLATES, width: 240, height: 46 },
  { kind: 'background', names: BACKGROUNDS, width: 1280, height: 720 },
];
const RATIOS = [1, 2];

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

function chromiumVersion() {
  try {
    return execFileSync(CHROMIUM, ['--version'], { encoding: 'utf8' }).trim();
  } catch {
    return 'Chromium';
  }
}

/** { "<kind> <name> @<ratio>x": { median, p95 } } for one side. */
async function drawCosts(page, fixture) {
  await injectFixture(page, fixture);
  const results = {};
  for (const { kind, names, width, height } of GROUPS) {
    for (const ratio of RATIOS) {
      for (const [k, name] of [['clear', 'only clears'], ...names.map((n) => [kind, n])]) {
        const times = await page.evaluate(
          (options) => window.fixture.drawCost(options),
          { kind: k, name, width, height, ratio, frames: FRAMES },
        );
        results[`${kind} ${name} @${ratio}x`] = { median: median(times), p95: percentile(times, 95) };
      }
    }
  }
  return results;
}

const ms = (v) => (v == null ? 'n/a' : v.toFixed(2));

async function main() {
  log('bundling the renderers');
  const fixture = await bundleFixture('cosmetics');
  const preview = await startPreview();
  const url = `${preview.url}/`;
  const draw = {};
  let members = null;
  try {
    if (ONLY !== 'members') {
      for (const side of ['brivan', 'chromium']) {
        log(`${side}: draw cost of every effect`);
        draw[side] = await onSide(side, url, (page) => drawCosts(page, fixture));
      }
    }
    if (ONLY !== 'draw') members = await measureMemberList({ url, onSide, log });
  } finally {
    await preview.stop();
  }

  const lines = [
    `# cosmetics on ${availableParallelism()} CPUs (1-minute load ${loadAtStart.toFixed(1)} at the start, ` +
      `${loadavg()[0].toFixed(1)} at the end); host = build/brivan, chromium = ${chromiumVersion()} --app`,
    `# one frame in ms (clear, draw, raster forced by a one-pixel read), median / p95 of ${FRAMES} frames; ` +
      `the page's clock counts in steps of about 0.1 ms`,
  ];
  for (const key of Object.keys(draw.brivan ?? {})) {
    const b = draw.brivan[key];
    const c = draw.chromium?.[key];
    const name = `draw_ms ${key}`.replace(/ /g, '_');
    lines.push(`${name}: host ${ms(b.median)} / ${ms(b.p95)}, chromium ${ms(c?.median)} / ${ms(c?.p95)}`);
  }
  lines.push(...(members?.lines ?? ['# member list: not measured']));
  process.stdout.write(`${lines.join('\n')}\n`);

  const dir = join(repoRoot, 'bench/results');
  mkdirSync(dir, { recursive: true });
  writeFileSync(join(dir, ONLY ? `cosmetics-${ONLY}.json` : 'cosmetics.json'), JSON.stringify({ draw, members: members?.raw }, null, 2));
}

main().catch((error) => {
  process.stderr.write(`bench: ${error?.stack ?? error}\n`);
  process.exit(1);
});
