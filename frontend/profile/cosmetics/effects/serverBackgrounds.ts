// The six animated backgrounds behind a server's dashboard. Each entry makes its particles once
// and answers the function that draws a frame; positions are fractions of the area, so the
// particles survive any resize.
import type { ServerBackgroundEffectName } from '../effectNames';
import {
  TAU,
  disc,
  glow,
  mod,
  particles,
  rand,
  softDisc,
  type Ctx,
  type Rgb,
  type Stop,
} from './draw';

export type BackgroundDraw = (ctx: Ctx, w: number, h: number, t: number) => void;
export type BackgroundEffect = () => BackgroundDraw;

const starrain: BackgroundEffect = () => {
  const stars = particles(50, () => ({
    x: Math.random(),
    y: Math.random(),
    r: rand(0.5, 2),
    speed: rand(0.3, 1),
    phase: rand(0, TAU),
  }));
  const streaks = particles(4, (k) => {
    const n = Math.floor(rand(12, 21));
    return {
      delay: 2.5 * k + rand(0, 2),
      x0: rand(0.5, 1),
      y0: rand(0, 0.4),
      points: particles(n, (i) => ({ p: (i + 1) / n, s: rand(0.08, 0.12) })),
    };
  });
  return (ctx, w, h, t) => {
    glow(ctx, 0.5 * w, 0.4 * h, 0, 0.5 * Math.max(w, h), [20, 40, 100], 0.06);
    for (const s of stars) {
      const alpha = 0.2 + 0.6 * Math.max(0, Math.sin(s.speed * t + s.phase));
      disc(ctx, s.x * w, s.y * h, s.r, `rgba(255,255,255,${alpha})`);
    }
    ctx.lineWidth = 1.5;
    for (const k of streaks) {
      const u = mod(t - k.delay, 7);
      if (u > 1.8) continue;
      const x = k.x0 * w - 1.1 * w * (u / 1.8);
      const y = k.y0 * h + 0.5 * h * (u / 1.8);
      if (x < -50 || y > h + 50) continue;
      const tail = ctx.createLinearGradient(x, y, x + 50, y - 25);
      tail.addColorStop(0, 'rgba(255,255,255,0.8)');
      tail.addColorStop(0.3, 'rgba(200,220,255,0.3)');
      tail.addColorStop(1, 'rgba(200,220,255,0)');
      ctx.strokeStyle = tail;
      ctx.beginPath();
      ctx.moveTo(x, y);
      for (const { p, s } of k.points) ctx.lineTo(x + 500 * s * p, y - 250 * s * p);
      ctx.stroke();
    }
  };
};

const AURORA_BANDS: readonly {
  base: number;
  amp: number;
  f: number;
  s: number;
  c1: Rgb;
  c2: Rgb;
  width: number;
}[] = [
  { base: 0.2, amp: 20, f: 0.005, s: 0.3, c1: [0, 200, 100], c2: [0, 100, 200], width: 30 },
  { base: 0.3, amp: 25, f: 0.004, s: 0.22, c1: [50, 150, 220], c2: [100, 0, 200], width: 25 },
  { base: 0.4, amp: 18, f: 0.006, s: 0.35, c1: [0, 220, 150], c2: [0, 150, 100], width: 20 },
  { base: 0.5, amp: 22, f: 0.003, s: 0.28, c1: [80, 100, 255], c2: [150, 50, 200], width: 22 },
];

const aurora: BackgroundEffect = () => (ctx, w, h, t) => {
  ctx.lineCap = 'round';
  for (const b of AURORA_BANDS) {
    const o = 0.04 + 0.02 * Math.sin(0.5 * t + 10 * b.base);
    const stroke = ctx.createLinearGradient(0, 0, w, 0);
    stroke.addColorStop(0, `rgba(${b.c1.join(',')},${o})`);
    stroke.addColorStop(0.5, `rgba(${b.c2.join(',')},${1.2 * o})`);
    stroke.addColorStop(1, `rgba(${b.c1.join(',')},${o})`);
    ctx.strokeStyle = stroke;
    ctx.lineWidth = b.width;
    ctx.beginPath();
    for (let x = 0; x <= w; x += 4) {
      const y =
        b.base * h +
        b.amp * Math.sin(x * b.f + t * b.s) +
        0.5 * b.amp * Math.sin(1.5 * x * b.f + 0.7 * t * b.s);
      if (x === 0) ctx.moveTo(x, y);
      else ctx.lineTo(x, y);
    }
    ctx.stroke();
  }
};

const rain: BackgroundEffect = () => {
  const drops = particles(40, () => ({
    x: Math.random(),
    y: Math.random(),
    speed: rand(0.12, 0.22),
    drift: rand(-1, -0.5),
    length: rand(8, 22),
  }));
  const splashes = particles(6, () => ({ timer: rand(0, 3), x: Math.random(), alpha: 0 }));
  return (ctx, w, h, t) => {
    const backdrop = ctx.createLinearGradient(0, 0, 0, h);
    backdrop.addColorStop(0, 'rgba(40,50,70,0.03)');
    backdrop.addColorStop(1, 'rgba(30,40,60,0.05)');
    ctx.fillStyle = backdrop;
    ctx.fillRect(0, 0, w, h);
    ctx.strokeStyle = 'rgba(160,190,220,0.3)';
    ctx.lineWidth = 0.8;
    ctx.beginPath();
    for (const d of drops) {
      const x = mod(d.x + 0.01 * d.drift * t, 1) * w;
      const y = mod(d.y + d.speed * t, 1) * (h + d.length) - d.length;
      ctx.moveTo(x, y);
      ctx.lineTo(x + 2 * d.drift, y + d.length);
    }
    ctx.stroke();
    ctx.strokeStyle = 'rgba(180,210,240,0.5)';
    ctx.lineWidth = 0.5;
    for (const s of splashes) {
      s.timer -= 0.016;
      if (s.timer <= 0) {
        s.timer = rand(1, 3);
        s.x = Math.random();
        s.alpha = 0.4;
      }
      if (s.alpha <= 0) continue;
      s.alpha -= 0.008;
      ctx.globalAlpha = Math.max(0, s.alpha);
      ctx.beginPath();
      ctx.arc(s.x * w, h - 3, 3 + (0.4 - s.alpha) * 8, Math.PI, TAU);
      ctx.stroke();
    }
    ctx.globalAlpha = 1;
  };
};

const floating: BackgroundEffect = () => {
  const dots = particles(60, () => ({
    x: rand(-0.1, 1.1),
    y: Math.random(),
    speed: rand(0.02, 0.05),
    phase: rand(0, TAU),
    hue: rand(200, 260),
    size: rand(0.5, 2),
  }));
  return (ctx, w, h, t) => {
    for (const d of dots) {
      const x = (mod(d.x + 0.1 + d.speed * t, 1.2) - 0.1) * w;
      const y = d.y * h + 0.03 * h * Math.sin(0.5 * t + d.phase);
      const hue = d.hue + 10 * t;
      ctx.globalAlpha = 0.15 + 0.2 * Math.max(0, Math.sin(0.8 * t + d.phase));
      glow(ctx, x, y, 0, 4 * d.size, (a) => `hsla(${hue},70%,60%,${a})`, 0.5);
      disc(ctx, x, y, d.size, `hsla(${hue},70%,70%,0.8)`);
      ctx.strokeStyle = `hsla(${hue},60%,55%,0.15)`;
      ctx.lineWidth = 0.5;
      ctx.beginPath();
      ctx.moveTo(x, y);
      ctx.lineTo(x - 600 * d.speed, y);
      ctx.stroke();
    }
    ctx.globalAlpha = 1;
  };
};

const sakura: BackgroundEffect = () => {
  const petals = particles(25, () => {
    const g = rand(180, 240);
    return {
      x: Math.random(),
      y: Math.random(),
      fall: rand(0.01, 0.025),
      drift: rand(-0.004, 0.004),
      spin: rand(0.8, 2.3),
      phase: rand(0, TAU),
      size: rand(2, 5),
      fill: `rgba(255,${Math.round(g)},${Math.round(g + 20)},0.6)`,
    };
  });
  return (ctx, w, h, t) => {
    glow(ctx, 0.5 * w, 0.3 * h, 0, 0.5 * Math.max(w, h), [255, 180, 200], 0.03);
    ctx.globalAlpha = 0.45;
    for (const p of petals) {
      const x = mod(p.x + p.drift * t + 0.03 * Math.sin(0.3 * t + p.phase), 1) * w;
      const y = mod(p.y + p.fall * t, 1) * (h + 10) - 5;
      ctx.save();
      ctx.translate(x, y);
      ctx.rotate(t * p.spin + p.phase);
      ctx.fillStyle = p.fill;
      for (const side of [-1, 1]) {
        ctx.beginPath();
        ctx.ellipse(side * 0.3 * p.size, 0, 0.6 * p.size, 0.25 * p.size, side * 0.3, 0, TAU);
        ctx.fill();
      }
      ctx.restore();
    }
    ctx.globalAlpha = 1;
  };
};

const LAVA_BLOB: readonly Stop[] = [
  [0, () => 'rgba(255,90,20,0.06)'],
  [0.5, () => 'rgba(255,50,10,0.04)'],
  [1, () => 'rgba(255,50,10,0)'],
];
const LAVA_EMBER: readonly Stop[] = [
  [0, () => 'rgba(255,150,30,0.8)'],
  [1, () => 'rgba(255,80,10,0)'],
];

const lava: BackgroundEffect = () => {
  const blobs = particles(7, () => ({
    x: Math.random(),
    y: rand(0.5, 1),
    r: rand(20, 45),
    sx: rand(0.08, 0.2),
    sy: rand(0.04, 0.1),
    phase: rand(0, TAU),
  }));
  const embers = particles(18, () => ({
    x: Math.random(),
    speed: rand(0.03, 0.07),
    phase: rand(0, TAU),
    size: rand(1, 2.5),
  }));
  return (ctx, w, h, t) => {
    const bottom = ctx.createLinearGradient(0, 0.6 * h, 0, h);
    bottom.addColorStop(0, 'rgba(200,60,10,0)');
    bottom.addColorStop(1, 'rgba(200,60,10,0.07)');
    ctx.fillStyle = bottom;
    ctx.fillRect(0, 0.6 * h, w, 0.4 * h);
    for (const b of blobs) {
      const x = b.x * w + 30 * Math.sin(t * b.sx + b.phase);
      const y = b.y * h + 20 * Math.sin(t * b.sy + 1.3 * b.phase);
      softDisc(ctx, x, y, 0, b.r, 'lava-blob', LAVA_BLOB, 1);
    }
    for (const e of embers) {
      const alpha = Math.max(0, 0.3 + 0.4 * Math.sin(2 * t + e.phase));
      if (alpha === 0) continue;
      const x = e.x * w + 10 * Math.sin(0.5 * t + e.phase);
      const y = (1 - mod(t * e.speed + e.phase / Math.PI, 1)) * h;
      ctx.globalAlpha = alpha;
      softDisc(ctx, x, y, 0, 3 * e.size, 'lava-ember', LAVA_EMBER, 1);
      disc(ctx, x, y, 0.5 * e.size, 'rgba(255,200,80,0.9)');
    }
    ctx.globalAlpha = 1;
  };
};

export const SERVER_BACKGROUND_EFFECTS: Readonly<
  Record<ServerBackgroundEffectName, BackgroundEffect>
> = {
  starrain,
  aurora,
  rain,
  particles: floating,
  sakura,
  lava,
};
