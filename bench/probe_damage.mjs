// What one ring's pictures make each side redo, by taking things away: each side (the host,
// then Chromium --app at the host's signed-in size) signs in to the one-ring account and
//  - "floor": a bare page of the window's size with one 64-pixel canvas drawn 15 times a second
//    (and the same page with nothing drawn), the tree's CPU over BENCH_PROBE_FLOOR_MS;
//  - "home": the account's home as it is, then with each suspect taken away by an injected
//    style (backdrop filters, CSS animations, the rings themselves, ...), the CPU over
//    BENCH_PROBE_MS each; Chromium also reports its composited layers and what each frame
//    repaints (DevTools LayerTree).
// Nothing is asserted; the stand-in must answer at BENCH_STANDIN_URL.
//   BENCH_PROBE=floor,home BENCH_PROBE_SIDES=brivan,chromium node bench/probe_damage.mjs
import { sleep } from '../frontend/e2e/support/host.mjs';
import { startPreview } from '../frontend/e2e/support/preview.mjs';
import { setWindowSize, signIn, waitForSignInScreen, withSide } from './bench_launch.mjs';
import { prepareRingAccount } from './bench_idle.mjs';
import { treeCpu } from './bench_cpu.mjs';
import { MIRA, openLounge, openProfile, openShop } from './bench_screens.mjs';

const PROBES = (process.env.BENCH_PROBE ?? 'floor,home').split(',');
const SIDES = (process.env.BENCH_PROBE_SIDES ?? 'brivan,chromium').split(',');
const FLOOR_MS = Number(process.env.BENCH_PROBE_FLOOR_MS ?? 10000);
const MS = Number(process.env.BENCH_PROBE_MS ?? 6000);
const ONLY = process.env.BENCH_PROBE_ONLY?.split(',');

// A bare document of the window's size with one canvas drawn `rate` times a second on a
// timer and one animation frame, as the page's decoration clock draws a ring.
const BARE = ({ size, rate, style }) => {
  for (const n of [...document.head.childNodes, ...document.body.childNodes]) n.remove();
  document.documentElement.style.cssText = 'margin:0;height:100%;background:#0b0b12';
  document.body.style.cssText = 'margin:0;height:100%;background:#0b0b12;overflow:hidden';
  window.__probeStop?.();
  if (!size) return;
  const canvas = document.createElement('canvas');
  canvas.width = size;
  canvas.height = size;
  canvas.style.cssText = `position:absolute;left:20px;bottom:20px;width:${size}px;height:${size}px;${style ?? ''}`;
  document.body.append(canvas);
  const ctx = canvas.getContext('2d');
  let stopped = false;
  let t = 0;
  const draw = () => {
    if (stopped) return;
    t += 1;
    ctx.clearRect(0, 0, size, size);
    ctx.strokeStyle = `hsl(${(t * 7) % 360},90%,60%)`;
    ctx.lineWidth = 4;
    ctx.beginPath();
    ctx.arc(size / 2, size / 2, size / 3, t / 5, t / 5 + 4);
    ctx.stroke();
    setTimeout(() => requestAnimationFrame(draw), 1000 / rate - 8);
  };
  requestAnimationFrame(draw);
  window.__probeStop = () => (stopped = true);
};

// The suspects on the home, each taken away by a style of its own.
const VARIANTS = [
  ['as it is', ''],
  ['no backdrop filters', '* { backdrop-filter: none !important; }'],
  [
    'no CSS animations or transitions',
    '*, *::before, *::after { animation: none !important; transition: none !important; }',
  ],
  ['no filters', '*, *::before, *::after { filter: none !important; }'],
  ['no box shadows', '*, *::before, *::after { box-shadow: none !important; }'],
  ['ring canvases in layers of their own', '.ring-effect canvas { will-change: transform; }'],
  [
    "the bar's blur on its surface layer",
    '.bottom-bar { backdrop-filter: none !important; } .bottom-bar::before { backdrop-filter: blur(12px); }',
  ],
  [
    "the bar's ring in a layer above the blur",
    '.bottom-bar .ring-effect canvas { will-change: transform; }',
  ],
  ['rings off the page', '.ring-effect { display: none !important; }'],
  ["bottom bar's ring off", '.bottom-bar .ring-effect { display: none !important; }'],
  [
    'no backdrop filters, no animations',
    '* { backdrop-filter: none !important; } *, *::before, *::after { animation: none !important; transition: none !important; }',
  ],
];

// Where the rings sit and what their ancestors do to them.
const DESCRIBE = () => {
  const out = [];
  for (const canvas of document.querySelectorAll('.ring-effect canvas, canvas')) {
    const r = canvas.getBoundingClientRect();
    const chain = [];
    for (let e = canvas.parentElement; e && e !== document.documentElement; e = e.parentElement) {
      const s = getComputedStyle(e);
      const marks = [];
      if (s.backdropFilter !== 'none') marks.push(`backdrop-filter ${s.backdropFilter}`);
      if (s.filter !== 'none') marks.push(`filter ${s.filter}`);
      if (s.opacity !== '1') marks.push(`opacity ${s.opacity}`);
      if (s.willChange !== 'auto') marks.push(`will-change ${s.willChange}`);
      if (s.transform !== 'none') marks.push('transform');
      if (s.isolation === 'isolate') marks.push('isolate');
      if (s.mixBlendMode !== 'normal') marks.push(`blend ${s.mixBlendMode}`);
      if (s.position === 'fixed') marks.push('fixed');
      if (marks.length)
        chain.push(`${e.tagName.toLowerCase()}.${[...e.classList].join('.')}: ${marks.join(', ')}`);
    }
    out.push(
      `canvas ${r.width}×${r.height} at (${Math.round(r.x)}, ${Math.round(r.y)}): ${chain.join(' | ') || 'nothing above'}`,
    );
  }
  const animations = document
    .getAnimations()
    .filter((a) => a.playState === 'running')
    .map((a) => {
      const el = a.effect?.target;
      return `${a.animationName ?? a.constructor.name} on ${el?.tagName?.toLowerCase()}.${[...(el?.classList ?? [])].join('.')}`;
    });
  const blurred = [...document.querySelectorAll('*')]
    .filter((e) => getComputedStyle(e).backdropFilter !== 'none')
    .map((e) => {
      const r = e.getBoundingClientRect();
      return `${e.tagName.toLowerCase()}.${[...e.classList].join('.')} ${Math.round(r.width)}×${Math.round(r.height)}`;
    });
  return { canvases: out, animations, blurred };
};

// Pictures per second of each canvas on the page (a picture: a clear of the whole canvas).
async function picturesPerCanvas(page, ms) {
  await page.evaluate(() => {
    window.__probePictures = new Map();
    const proto = CanvasRenderingContext2D.prototype;
    if (!proto.__probeClear) {
      proto.__probeClear = proto.clearRect;
      proto.clearRect = function (...args) {
        if (this.canvas.isConnected)
          window.__probePictures.set(
            this.canvas,
            (window.__probePictures.get(this.canvas) ?? 0) + 1,
          );
        return proto.__probeClear.apply(this, args);
      };
    }
  });
  await sleep(ms);
  return page.evaluate((seconds) => {
    const out = [];
    for (const canvas of document.querySelectorAll('canvas')) {
      const r = canvas.getBoundingClientRect();
      const n = window.__probePictures.get(canvas) ?? 0;
      out.push(
        `${Math.round(r.width)}×${Math.round(r.height)}@(${Math.round(r.x)},${Math.round(r.y)}) ${(n / seconds).toFixed(1)}/s`,
      );
    }
    return out.join(', ');
  }, ms / 1000);
}

async function layers(page, ms) {
  const session = await page.context().newCDPSession(page);
  let tree = [];
  const painted = new Map();
  session.on('LayerTree.layerTreeDidChange', ({ layers: l }) => l && (tree = l));
  session.on('LayerTree.layerPainted', ({ layerId, clip }) => {
    const p = painted.get(layerId) ?? { count: 0, area: 0, rect: clip };
    p.count += 1;
    p.area += clip.width * clip.height;
    p.rect = clip;
    painted.set(layerId, p);
  });
  await session.send('LayerTree.enable');
  await sleep(ms);
  const out = [];
  for (const l of tree.filter((x) => x.drawsContent)) {
    let reasons = [];
    try {
      reasons = (
        await session.send('LayerTree.compositingReasons', {
          layerId: l.layerId,
        })
      ).compositingReasonIds;
    } catch {
      /* gone */
    }
    const p = painted.get(l.layerId);
    out.push(
      `layer ${l.layerId} ${l.width}×${l.height} at (${l.offsetX}, ${l.offsetY})` +
        ` [${reasons.join(',')}]` +
        (p
          ? ` painted ${p.count}× (last ${p.rect.width}×${p.rect.height} at ${p.rect.x},${p.rect.y})`
          : ''),
    );
  }
  await session.send('LayerTree.disable').catch(() => {});
  await session.detach().catch(() => {});
  return out;
}

async function cpu(app, ms) {
  const r = await treeCpu(app.pid, ms);
  return r.cpuPct.toFixed(1);
}

async function side(name, url, account, hostWindow) {
  return withSide(name, url, { windowSize: hostWindow ?? {} }, async (app) => {
    await waitForSignInScreen(app.page);
    const signed = await signIn(app.page, 20000, account);
    if (!signed.ok) throw new Error(signed.reason);
    if (name === 'chromium' && hostWindow) await setWindowSize(app.page, hostWindow);
    await sleep(3000);
    const size = await app.page.evaluate(() => ({
      width: outerWidth,
      height: outerHeight,
    }));
    console.log(`# ${name}: window ${size.width}×${size.height}`);
    if (PROBES.includes('home')) {
      const d = await app.page.evaluate(DESCRIBE);
      for (const c of d.canvases) console.log(`# ${name} ${c}`);
      console.log(`# ${name} running animations: ${d.animations.join('; ') || 'none'}`);
      console.log(`# ${name} backdrop filters: ${d.blurred.join('; ') || 'none'}`);
      if (name === 'chromium')
        for (const l of await layers(app.page, 3000)) console.log(`# ${name} ${l}`);
      for (const [label, css] of VARIANTS) {
        if (ONLY && !ONLY.some((o) => label.includes(o))) continue;
        await setStyle(app.page, css);
        await sleep(1000);
        console.log(`probe_${name}_home: ${label}: ${await cpu(app, MS)} %`);
      }
      await app.page.evaluate(() => document.getElementById('probe-style')?.remove());
    }
    if (PROBES.includes('floor')) {
      // The app's own document is left for a bare one of the same window (the host loads
      // only its own addresses).
      await app.page.goto(new URL('/favicon.png', app.page.url()).href);
      await app.page.evaluate(BARE, {});
      await sleep(2000);
      console.log(`probe_${name}_floor: bare page, nothing drawn: ${await cpu(app, FLOOR_MS)} %`);
      for (const [label, style] of [
        ['one 64 px canvas at 15/s', ''],
        ['one 64 px canvas at 15/s, will-change', 'will-change:transform'],
      ]) {
        await app.page.evaluate(BARE, { size: 64, rate: 15, style });
        await sleep(2000);
        console.log(`probe_${name}_floor: ${label}: ${await cpu(app, FLOOR_MS)} %`);
      }
      if (name === 'chromium')
        for (const l of await layers(app.page, 2000)) console.log(`# ${name} ${l}`);
    }
    return size;
  });
}

// Mira's screens (as bench/main.mjs opens them), each with its own suspects.
const NO_ANIMATIONS =
  '*, *::before, *::after { animation: none !important; transition: none !important; }';
const SCREENS = [
  [
    'shop',
    openShop,
    [
      ['as it is', ''],
      ['no backdrop filters', '* { backdrop-filter: none !important; }'],
      ['no CSS animations or transitions', NO_ANIMATIONS],
      ['no canvases', 'canvas { display: none !important; }'],
      ['no canvases, no animations', `canvas { display: none !important; } ${NO_ANIMATIONS}`],
    ],
  ],
  [
    'server_background',
    openLounge,
    [
      ['as it is', ''],
      ['no backdrop filters', '* { backdrop-filter: none !important; }'],
      ['no CSS animations or transitions', NO_ANIMATIONS],
      ['no background canvas', '.server-background-canvas { display: none !important; }'],
      ['no rings', '.ring-effect { display: none !important; }'],
      ['no canvases, no animations', `canvas { display: none !important; } ${NO_ANIMATIONS}`],
      ['background canvas in a layer', '.server-background-canvas { will-change: transform; }'],
      ['no channel frames', '.channel-card::before { display: none !important; }'],
      ['channel frame rings in layers', '.channel-card::before { will-change: transform; }'],
      ['no plate', '.name-plate-canvas { display: none !important; }'],
      [
        'velm frames at 30 a second',
        '.channel-frame-velm::before { animation-timing-function: steps(90) !important; }',
      ],
      [
        'velm frames at 20 a second',
        '.channel-frame-velm::before { animation-timing-function: steps(60) !important; }',
      ],
      [
        'velm frames at 15 a second',
        '.channel-frame-velm::before { animation-timing-function: steps(45) !important; }',
      ],
    ],
  ],
  [
    'profile_effect',
    openProfile,
    [
      ['as it is', ''],
      ['no backdrop filters', '* { backdrop-filter: none !important; }'],
      ['no CSS animations or transitions', NO_ANIMATIONS],
      ['no effect canvas', '.profile-effect-canvas { display: none !important; }'],
      ['no canvases, no animations', `canvas { display: none !important; } ${NO_ANIMATIONS}`],
    ],
  ],
];

const setStyle = (page, css) =>
  page.evaluate((text) => {
    let el = document.getElementById('probe-style');
    if (!el) {
      el = document.createElement('style');
      el.id = 'probe-style';
      document.head.append(el);
    }
    el.textContent = text;
  }, css);

async function screens(name, url, hostWindow) {
  return withSide(name, url, { windowSize: hostWindow ?? {} }, async (app) => {
    await waitForSignInScreen(app.page);
    const signed = await signIn(app.page, 20000, MIRA);
    if (!signed.ok) throw new Error(signed.reason);
    if (name === 'chromium' && hostWindow) await setWindowSize(app.page, hostWindow);
    await sleep(2000);
    const size = await app.page.evaluate(() => ({
      width: outerWidth,
      height: outerHeight,
    }));
    for (const [screen, open, variants] of SCREENS) {
      if (ONLY_SCREENS && !ONLY_SCREENS.includes(screen)) continue;
      await open(app.page);
      await sleep(3000);
      const d = await app.page.evaluate(DESCRIBE);
      for (const c of d.canvases) console.log(`# ${name} ${screen} ${c}`);
      console.log(
        `# ${name} ${screen} running animations: ${d.animations.length}: ${[...new Set(d.animations)].join('; ') || 'none'}`,
      );
      console.log(`# ${name} ${screen} backdrop filters: ${d.blurred.join('; ') || 'none'}`);
      console.log(`# ${name} ${screen} pictures: ${await picturesPerCanvas(app.page, 2000)}`);
      if (name === 'chromium' && process.env.BENCH_PROBE_LAYERS === '1')
        for (const l of await layers(app.page, 3000)) console.log(`# ${name} ${screen} ${l}`);
      for (const [label, css] of variants) {
        if (ONLY && !ONLY.some((o) => label.includes(o))) continue;
        await setStyle(app.page, css);
        await sleep(1000);
        console.log(`probe_${name}_${screen}: ${label}: ${await cpu(app, MS)} %`);
      }
      await setStyle(app.page, '');
    }
    return size;
  });
}
const ONLY_SCREENS = process.env.BENCH_PROBE_SCREENS?.split(',');

const account = await prepareRingAccount();
if (!account) throw new Error('the stand-in has no one-ring bench account');
const preview = await startPreview();
let hostWindow = null;
try {
  for (const name of SIDES) {
    if (PROBES.includes('floor') || PROBES.includes('home')) {
      const size = await side(name, `${preview.url}/`, account, hostWindow);
      if (name === 'brivan') hostWindow = size;
    }
    if (PROBES.includes('screens')) {
      const size = await screens(name, `${preview.url}/`, hostWindow);
      if (name === 'brivan') hostWindow ??= size;
    }
  }
} finally {
  await preview.stop();
}
process.exit(0);
