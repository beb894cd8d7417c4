// The nine animated avatar rings. Each entry creates its particles for a canvas size and
// answers the function that draws one frame at time t (seconds). The avatar fills the middle
// half of the canvas; m is one pixel at the default canvas size of 160.
import type { AvatarRingEffectName } from '../effectNames';
import {
  TAU,
  circle,
  cross,
  disc,
  glow,
  mod,
  particles,
  rand,
  rhombus,
  softDisc,
  type Ctx,
  type Stop,
} from './draw';

export type RingDraw = (ctx: Ctx, t: number) => void;
export type RingEffect = (size: number) => RingDraw;

interface Geometry {
  size: number;
  c: number;
  a: number;
  m: number;
}

const geometry = (size: number): Geometry => ({ size, c: size / 2, a: size / 4, m: size / 160 });

const at = (g: Geometry, angle: number, r: number): [number, number] => [
  g.c + Math.cos(angle) * r,
  g.c + Math.sin(angle) * r,
];

const dragonRing: RingEffect = (size) => {
  const g = geometry(size);
  const { c, a, m } = g;
  const R = a + 0.0625 * size;
  const flames = particles(30, (i) => ({
    angle: (TAU * i) / 30,
    sway: rand(0.03, 0.07),
    flicker: rand(2, 5),
    phase: rand(0, TAU),
    hue: rand(15, 40),
  }));
  const reach = 0.1 * size;
  const embers = particles(10, () => ({
    angle: rand(0, TAU),
    d: R + rand(0, reach),
    speed: rand(0.3, 0.8) * 0.15 * m,
    r: rand(0.5, 1.5) * m,
  }));
  return (ctx, t) => {
    const pulse = Math.sin(1.5 * t);
    glow(ctx, c, c, R, R + 0.09 * size, [255, 100, 20], 0.04 + 0.02 * pulse);
    circle(ctx, c, c, R - 0.0125 * size, 1, `rgba(255,120,30,${0.1 + 0.05 * pulse})`);
    for (const f of flames) {
      const wave = Math.sin(f.flicker * t + f.phase);
      const angle = f.angle + 0.4 * t + f.sway * wave;
      const length = (2 + 5 * (0.5 + 0.5 * wave)) * m;
      const [x, y] = at(g, angle, R);
      ctx.save();
      ctx.translate(x, y);
      ctx.rotate(angle);
      const fill = ctx.createLinearGradient(0, 0, length, 0);
      fill.addColorStop(0, `hsla(${f.hue},100%,55%,0.7)`);
      fill.addColorStop(0.5, `hsla(${f.hue},95%,45%,0.35)`);
      fill.addColorStop(1, `hsla(${f.hue},95%,45%,0)`);
      ctx.fillStyle = fill;
      ctx.beginPath();
      ctx.moveTo(0, 0);
      ctx.quadraticCurveTo(length / 2, -1.5 * m, length, 0);
      ctx.quadraticCurveTo(length / 2, 1.5 * m, 0, 0);
      ctx.fill();
      ctx.restore();
    }
    for (const e of embers) {
      e.d += e.speed;
      if (e.d > R + reach) {
        e.d = R;
        e.angle = rand(0, TAU);
      }
      const [x, y] = at(g, e.angle + 0.3 * t, e.d);
      ctx.globalAlpha = Math.max(0, 0.4 * (1 - (e.d - R) / reach));
      disc(ctx, x, y, e.r, '#ffaa33');
    }
    ctx.globalAlpha = 1;
  };
};

const cosmicPortal: RingEffect = (size) => {
  const g = geometry(size);
  const { c, a, m } = g;
  const R = a + 0.05 * size;
  const slot = TAU / 60;
  const points = particles(20, () => ({
    angle: rand(0, TAU),
    r: a + rand(6, 14) * m,
    step: rand(0.15, 0.5) * 0.008,
    hue: rand(250, 320),
    size: rand(0.8, 2) * m,
    phase: rand(0, TAU),
  }));
  const sparkles = particles(8, () => ({
    angle: rand(0, TAU),
    r: a + rand(4, 16) * m,
    arm: rand(2, 4) * m,
    spin: rand(0.5, 1.5),
    phase: rand(0, TAU),
  }));
  return (ctx, t) => {
    glow(ctx, c, c, 0.8 * a, R + 5 * m, [120, 80, 220], 0.03 + 0.01 * Math.sin(1.2 * t));
    const turn = 0.3 * t;
    for (let k = 0; k < 60; k += 1) {
      const hue = mod(6 * k + 15 * t, 360);
      const start = turn + k * slot;
      for (const [alpha, width] of [
        [0.35, 3 * m],
        [0.08, 10 * m],
      ] as const) {
        ctx.strokeStyle = `hsla(${hue},80%,60%,${alpha})`;
        ctx.lineWidth = width;
        ctx.beginPath();
        ctx.arc(c, c, R, start, start + slot * 0.85);
        ctx.stroke();
      }
    }
    for (const p of points) {
      p.angle += p.step;
      const k = 0.3 + 0.3 * Math.sin(2 * t + p.phase);
      const [x, y] = at(g, p.angle, p.r);
      glow(ctx, x, y, 0, 3 * p.size, (al) => `hsla(${p.hue},80%,65%,${al})`, 0.4 * k);
      ctx.globalAlpha = Math.max(0, k);
      disc(ctx, x, y, 0.6 * p.size, `hsl(${p.hue},80%,80%)`);
      ctx.globalAlpha = 1;
    }
    for (const s of sparkles) {
      const k = 0.2 + 0.3 * Math.sin(2 * s.spin * t + s.phase);
      if (k <= 0) continue;
      const [x, y] = at(g, s.angle + 0.15 * t, s.r);
      cross(ctx, x, y, s.arm, s.spin * t, 0.8 * m, `rgba(200,180,255,${k})`);
    }
  };
};

const iceCrystal: RingEffect = (size) => {
  const g = geometry(size);
  const { c, a, m } = g;
  const R = a + 0.05 * size;
  const slot = TAU / 36;
  const crystals = particles(12, (i) => ({
    angle: (TAU * i) / 12,
    s: rand(2, 5) * m,
    phase: rand(0, TAU),
    spin: rand(0.2, 0.6),
  }));
  const motes = particles(15, () => ({
    angle: rand(0, TAU),
    r: a + rand(3, 13) * m,
    step: rand(0.05, 0.15) * 0.008,
    size: rand(0.5, 1.5) * m,
    phase: rand(0, TAU),
  }));
  return (ctx, t) => {
    glow(ctx, c, c, R - 2 * m, R + 8 * m, [130, 200, 255], 0.04 + 0.02 * Math.sin(1.3 * t));
    const highlight = mod(0.5 * t, TAU);
    ctx.lineWidth = 2 * m;
    for (let k = 0; k < 36; k += 1) {
      const middle = (k + 0.5) * slot;
      let d = Math.abs(middle - highlight);
      if (d > Math.PI) d = TAU - d;
      const e = 0.15 + 0.25 * Math.max(0, 1 - d / Math.PI);
      ctx.strokeStyle = `rgba(130,200,255,${e})`;
      ctx.beginPath();
      ctx.arc(c, c, R, k * slot + 0.02, (k + 1) * slot - 0.04);
      ctx.stroke();
    }
    for (const cr of crystals) {
      const [x, y] = at(g, cr.angle + 0.08 * t, R);
      ctx.globalAlpha = Math.max(0, 0.4 + 0.3 * Math.sin(1.5 * t + cr.phase));
      rhombus(ctx, x, y, cr.s, 0.6 * cr.s, cr.spin * t, 'rgba(150,220,255,0.7)');
    }
    for (const mote of motes) {
      mote.angle += mote.step;
      const [x, y] = at(g, mote.angle, mote.r);
      ctx.globalAlpha = Math.max(0, 0.15 + 0.2 * Math.sin(1.2 * t + mote.phase));
      disc(ctx, x, y, mote.size, 'rgba(180,230,255,0.8)');
    }
    ctx.globalAlpha = 1;
    const [gx, gy] = at(g, 0.4 * t, R);
    glow(ctx, gx, gy, 0, 12 * m, [220, 240, 255], 0.12);
  };
};

const lightningCrown: RingEffect = (size) => {
  const g = geometry(size);
  const { c, a, m } = g;
  const R = a + 0.055 * size;
  const bolts = particles(8, (i) => ({
    angle: (TAU * i) / 8,
    rate: rand(3, 7),
    phase: rand(0, TAU),
    length: rand(6, 14) * m,
  }));
  const sparks = particles(12, () => ({
    angle: rand(0, TAU),
    d: rand(0, 12 * m),
    speed: rand(0.3, 0.9) * 0.2 * m,
  }));
  return (ctx, t) => {
    glow(ctx, c, c, R - 3 * m, R + 10 * m, [100, 180, 255], 0.04 + 0.03 * Math.sin(2.5 * t));
    circle(ctx, c, c, R, 1.5 * m, `rgba(120,190,255,${0.12 + 0.06 * Math.sin(3 * t)})`);
    for (const b of bolts) {
      const f = Math.sin(b.rate * t + b.phase);
      if (f < 0.1) continue;
      const k = 0.3 + 0.5 * f;
      const angle = b.angle + 0.3 * t;
      const [x0, y0] = at(g, angle, R);
      const [x2, y2] = at(g, angle, R + b.length);
      const x1 = (x0 + x2) / 2 + rand(-2, 2) * m;
      const y1 = (y0 + y2) / 2 + rand(-2, 2) * m;
      for (const [stroke, width] of [
        [`rgba(180,220,255,${k})`, 1.2 * m],
        [`rgba(220,240,255,${0.6 * k})`, 0.6 * m],
      ] as const) {
        ctx.strokeStyle = stroke;
        ctx.lineWidth = width;
        ctx.beginPath();
        ctx.moveTo(x0, y0);
        ctx.lineTo(x1, y1);
        ctx.lineTo(x2, y2);
        ctx.stroke();
      }
    }
    for (const s of sparks) {
      s.d += s.speed;
      if (s.d > 12 * m) {
        s.d = 0;
        s.angle = rand(0, TAU);
      }
      const [x, y] = at(g, s.angle + 0.5 * t, R + s.d);
      ctx.globalAlpha = Math.max(0, 0.5 * (1 - s.d / (12 * m)));
      disc(ctx, x, y, 0.8 * m, '#b0dfff');
    }
    ctx.globalAlpha = 1;
  };
};

const cherryBlossom: RingEffect = (size) => {
  const g = geometry(size);
  const { c, a, m } = g;
  const R = a + 0.05 * size;
  const petals = particles(18, () => ({
    angle: rand(0, TAU),
    r: a + rand(4, 18) * m,
    step: rand(0.08, 0.23) * 0.01,
    fall: rand(0.2, 0.6),
    spin: rand(0.5, 2),
    s: rand(1.5, 3.5) * m,
    phase: rand(0, TAU),
    hue: rand(330, 350),
  }));
  return (ctx, t) => {
    glow(ctx, c, c, a, R + 8 * m, [255, 150, 180], 0.03 + 0.015 * Math.sin(1.2 * t));
    for (let k = 0; k < 40; k += 1) {
      const [x, y] = at(g, (TAU * k) / 40 + 0.15 * t, R);
      ctx.globalAlpha = Math.max(0, 0.15 + 0.1 * Math.sin(t + 0.5 * k));
      disc(ctx, x, y, 0.8 * m, 'rgba(255,180,200,0.7)');
    }
    for (const p of petals) {
      p.angle += p.step;
      const [x, y] = at(g, p.angle, p.r);
      ctx.save();
      ctx.translate(x, y + 3 * m * Math.sin(p.fall * t + p.phase));
      ctx.rotate(p.spin * t);
      ctx.globalAlpha = Math.max(0, 0.35 + 0.25 * Math.sin(0.8 * t + p.phase));
      ctx.fillStyle = `hsla(${p.hue},80%,75%,0.8)`;
      ctx.beginPath();
      ctx.moveTo(0, -p.s);
      ctx.quadraticCurveTo(0.8 * p.s, -0.3 * p.s, 0, p.s);
      ctx.quadraticCurveTo(-0.8 * p.s, -0.3 * p.s, 0, -p.s);
      ctx.fill();
      ctx.restore();
    }
    ctx.globalAlpha = 1;
  };
};

const SHADOW_STOPS: readonly Stop[] = [
  [0, (k) => `rgba(60,0,80,${k})`],
  [0.6, (k) => `rgba(30,0,50,${k / 2})`],
  [1, () => 'rgba(20,0,30,0)'],
];
const PUFF_STOPS: readonly Stop[] = [
  [0, (k) => `rgba(80,20,120,${k})`],
  [0.5, (k) => `rgba(40,0,60,${k / 2})`],
  [1, () => 'rgba(40,0,60,0)'],
];

const shadowAura: RingEffect = (size) => {
  const g = geometry(size);
  const { c, a, m } = g;
  const R = a + 0.05 * size;
  const puffs = particles(20, () => ({
    angle: rand(0, TAU),
    r: a + rand(2, 12) * m,
    step: rand(0.05, 0.17) * 0.008,
    sway: rand(0.3, 0.8) * m,
    radius: rand(3, 8) * m,
    phase: rand(0, TAU),
  }));
  return (ctx, t) => {
    const v = 0.05 + 0.02 * Math.sin(0.8 * t);
    softDisc(ctx, c, c, 0.7 * a, R + 12 * m, 'shadow-aura', SHADOW_STOPS, v);
    for (const p of puffs) {
      p.angle += p.step;
      const [px, py] = at(g, p.angle, p.r);
      const x = px + 2 * m * Math.sin(1.5 * t + p.phase);
      const y = py + p.sway * Math.sin(0.5 * t + p.phase);
      const j = 0.06 + 0.04 * Math.sin(1.2 * t + p.phase);
      softDisc(ctx, x, y, 0, p.radius, 'shadow-puff', PUFF_STOPS, j);
    }
    circle(ctx, c, c, R, m, `rgba(120,40,180,${0.08 + 0.04 * Math.sin(1.5 * t)})`);
    const w = 0.3 + 0.4 * (0.5 + 0.5 * Math.sin(1.8 * t));
    const blink = Math.sin(1.6 * t) < -0.85;
    for (const angle of [-0.65 * Math.PI, -0.35 * Math.PI]) {
      const [x, y] = at(g, angle, a + 3 * m);
      glow(ctx, x, y, 0, 5 * m, [180, 60, 255], 0.6 * w);
      ctx.globalAlpha = w;
      ctx.fillStyle = '#cc44ff';
      ctx.beginPath();
      ctx.ellipse(x, y, 1.8 * m, blink ? 0.18 * m : 1.8 * m, 0, 0, TAU);
      ctx.fill();
      ctx.globalAlpha = 1;
    }
  };
};

const goldenLaurel: RingEffect = (size) => {
  const g = geometry(size);
  const { c, a, m } = g;
  const R = a + 0.055 * size;
  const leaves = particles(16, (i) => ({
    angle: (TAU * i) / 16,
    s: rand(2.5, 4) * m,
    phase: rand(0, TAU),
  }));
  const twinkles = particles(10, () => ({
    angle: rand(0, TAU),
    r: a + rand(3, 13) * m,
    arm: rand(1, 2.5) * m,
    speed: rand(2, 5),
    phase: rand(0, TAU),
  }));
  return (ctx, t) => {
    glow(ctx, c, c, a, R + 8 * m, [255, 200, 50], 0.04 + 0.02 * Math.sin(1.3 * t));
    circle(ctx, c, c, R, 1.5 * m, `rgba(255,200,80,${0.15 + 0.05 * Math.sin(1.5 * t)})`);
    for (const leaf of leaves) {
      const angle = leaf.angle + 0.1 * t;
      const [x, y] = at(g, angle, R);
      const half = 1.2 * leaf.s;
      ctx.save();
      ctx.translate(x, y);
      ctx.rotate(angle + Math.PI / 2);
      ctx.globalAlpha = Math.max(0, 0.4 + 0.2 * Math.sin(1.2 * t + leaf.phase));
      ctx.fillStyle = 'rgba(220,180,40,0.75)';
      ctx.beginPath();
      ctx.ellipse(0, 0, half, 0.6 * leaf.s, 0, 0, TAU);
      ctx.fill();
      ctx.strokeStyle = 'rgba(255,220,100,0.3)';
      ctx.lineWidth = 0.4 * m;
      ctx.beginPath();
      ctx.moveTo(-half, 0);
      ctx.lineTo(half, 0);
      ctx.stroke();
      ctx.restore();
    }
    for (const tw of twinkles) {
      const [x, y] = at(g, tw.angle + 0.08 * t, tw.r);
      ctx.globalAlpha = 0.15 + 0.35 * Math.abs(Math.sin(tw.speed * t + tw.phase));
      cross(ctx, x, y, tw.arm, 0.5 * t, 0.6 * m, 'rgba(255,230,120,0.8)');
    }
    ctx.globalAlpha = 1;
  };
};

const pixelGlitch: RingEffect = (size) => {
  const g = geometry(size);
  const { c, a, m } = g;
  const R = a + 0.05 * size;
  const slot = TAU / 30;
  const pixels = particles(24, (i) => ({
    angle: (TAU * i) / 24,
    r: R + rand(-3, 3) * m,
    side: rand(1.5, 3.5) * m,
    hue: rand(0, 360),
    rate: rand(4, 12),
    phase: rand(0, TAU),
    timer: rand(0.5, 2.5),
    offset: 0,
  }));
  let scanY = 0;
  return (ctx, t) => {
    ctx.lineWidth = 1.5 * m;
    for (let k = 0; k < 30; k += 1) {
      const shift = Math.sin(6 * t + k) > 0.9 ? rand(-1.5, 1.5) * m : 0;
      ctx.strokeStyle = `hsla(${mod(12 * k + 40 * t, 360)},80%,60%,${0.12 + 0.08 * Math.sin(2 * t + k)})`;
      ctx.beginPath();
      ctx.arc(c + shift, c, R, k * slot, k * slot + 0.8 * slot);
      ctx.stroke();
    }
    for (const p of pixels) {
      p.timer -= 0.016;
      if (p.timer <= 0) {
        p.timer = rand(0.5, 2.5);
        p.offset = rand(-2, 2) * m;
      }
      const wave = Math.sin(p.rate * t + p.phase);
      if (wave < -0.3) continue;
      const [x, y] = at(g, p.angle + 0.2 * t, p.r);
      ctx.globalAlpha = 0.3 + 0.4 * Math.max(0, wave);
      ctx.fillStyle = `hsl(${mod(p.hue + 20 * t, 360)},80%,60%)`;
      ctx.fillRect(x + p.offset - p.side / 2, y - p.side / 2, p.side, p.side);
    }
    ctx.globalAlpha = 1;
    scanY = mod(scanY + 1.5 * m, size);
    ctx.strokeStyle = 'rgba(0,255,180,0.04)';
    ctx.lineWidth = 2 * m;
    ctx.beginPath();
    ctx.moveTo(c - R - 5 * m, scanY);
    ctx.lineTo(c + R + 5 * m, scanY);
    ctx.stroke();
  };
};

const musicPulse: RingEffect = (size) => {
  const g = geometry(size);
  const { c, a, m } = g;
  const R = a + 0.045 * size;
  const bars = particles(32, (k) => ({
    angle: (TAU * k) / 32,
    hue: 160 + (120 * k) / 32,
    height: rand(4, 12) * m,
    f: rand(1.5, 4.5),
    phase: rand(0, TAU),
  }));
  const notes = particles(6, () => ({
    angle: rand(0, TAU),
    r: R + rand(2, 10) * m,
    step: rand(0.06, 0.16) * 0.008,
    f: rand(0.5, 1.5),
    s: rand(1.5, 2.5) * m,
    phase: rand(0, TAU),
  }));
  return (ctx, t) => {
    glow(ctx, c, c, a, R + 6 * m, [0, 200, 255], 0.03 + 0.015 * Math.sin(2 * t));
    ctx.lineCap = 'round';
    ctx.lineWidth = 1.8 * m;
    for (const b of bars) {
      const level = Math.abs(Math.sin(b.f * t + b.phase));
      const length = b.height * (0.2 + 0.8 * level);
      const [x0, y0] = at(g, b.angle, R);
      const [x1, y1] = at(g, b.angle, R + length);
      ctx.strokeStyle = `hsla(${b.hue},80%,60%,${0.25 + 0.35 * level})`;
      ctx.beginPath();
      ctx.moveTo(x0, y0);
      ctx.lineTo(x1, y1);
      ctx.stroke();
    }
    ctx.lineCap = 'butt';
    circle(ctx, c, c, R, m, `rgba(0,200,255,${0.1 + 0.05 * Math.sin(2 * t)})`);
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    for (const n of notes) {
      n.angle += n.step;
      const [x, y] = at(g, n.angle, n.r);
      ctx.font = `${4 * n.s}px sans-serif`;
      ctx.globalAlpha = Math.max(0, 0.2 + 0.2 * Math.sin(1.5 * t + n.phase));
      ctx.fillStyle = 'rgba(100,220,255,0.8)';
      ctx.fillText('♪', x, y + 2 * m * Math.sin(n.f * t + n.phase));
    }
    ctx.globalAlpha = 1;
  };
};

export const AVATAR_RING_EFFECTS: Readonly<Record<AvatarRingEffectName, RingEffect>> = {
  'dragon-ring': dragonRing,
  'cosmic-portal': cosmicPortal,
  'ice-crystal': iceCrystal,
  'lightning-crown': lightningCrown,
  'cherry-blossom': cherryBlossom,
  'shadow-aura': shadowAura,
  'golden-laurel': goldenLaurel,
  'pixel-glitch': pixelGlitch,
  'music-pulse': musicPulse,
};
