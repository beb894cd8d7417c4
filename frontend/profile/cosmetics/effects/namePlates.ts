// The eight name plates drawn behind member and friend rows. Each is a pure function of the
// row's size and the time, so a long list of plated rows holds no particle arrays.
import type { NamePlateEffectName } from '../effectNames';
import { perimeterPoint } from '../perimeter';
import { TAU, disc, glow, mod, rhombus, tintFn, type Ctx, type Tint } from './draw';

export type PlateDraw = (ctx: Ctx, w: number, h: number, t: number) => void;

const CORNER = 8;

/** A soft light running around the plate's border. */
function spark(
  ctx: Ctx,
  w: number,
  h: number,
  fraction: number,
  tint: Tint,
  radius = 5,
  alpha = 0.5,
): void {
  const colour = tintFn(tint);
  const [x, y] = perimeterPoint(mod(fraction, 1), w, h, CORNER);
  const half = radius + 1;
  const fill = ctx.createRadialGradient(x, y, 0, x, y, radius);
  fill.addColorStop(0, colour(alpha));
  fill.addColorStop(1, colour(0));
  ctx.fillStyle = fill;
  ctx.fillRect(x - half, y - half, 2 * half, 2 * half);
}

/** A horizontal wave sampled every 2 pixels. */
function wave(ctx: Ctx, w: number, y: (x: number) => number, width: number, stroke: string) {
  ctx.strokeStyle = stroke;
  ctx.lineWidth = width;
  ctx.beginPath();
  for (let x = 0; x <= w; x += 2) {
    if (x === 0) ctx.moveTo(x, y(x));
    else ctx.lineTo(x, y(x));
  }
  ctx.stroke();
}

/** A vertical band of light centred on x, brightest in its middle. */
function band(ctx: Ctx, h: number, x: number, width: number, tint: Tint, alpha: number) {
  const colour = tintFn(tint);
  const fill = ctx.createLinearGradient(x - width / 2, 0, x + width / 2, 0);
  fill.addColorStop(0, colour(0));
  fill.addColorStop(0.5, colour(alpha));
  fill.addColorStop(1, colour(0));
  ctx.fillStyle = fill;
  ctx.fillRect(x - width / 2, 0, width, h);
}

const flame: PlateDraw = (ctx, w, h, t) => {
  const bottom = ctx.createLinearGradient(0, h / 2, 0, h);
  bottom.addColorStop(0, 'rgba(200,60,10,0)');
  bottom.addColorStop(1, `rgba(200,60,10,${0.08 + 0.03 * Math.sin(2 * t)})`);
  ctx.fillStyle = bottom;
  ctx.fillRect(0, h / 2, w, h / 2);
  for (let i = 0; i < 8; i += 1) {
    const x = (w / 9) * (i + 0.5 + 0.3 * Math.sin(3 * t + i));
    const height = 4 + 3 * Math.sin(4 * t + 1.7 * i);
    const hue = 15 + 10 * (i % 3);
    ctx.fillStyle = `hsla(${hue},100%,55%,${0.5 + 0.2 * Math.sin(5 * t + i)})`;
    ctx.beginPath();
    ctx.moveTo(x - 2, h);
    ctx.quadraticCurveTo(x - 1.5, h - 0.6 * height, x, h - height);
    ctx.quadraticCurveTo(x + 1.5, h - 0.6 * height, x + 2, h);
    ctx.fill();
  }
  for (let i = 0; i < 18; i += 1) {
    const p = mod(t * (0.4 + 0.15 * (i % 5)) + 0.37 * i, 1);
    const x = 0.05 * w + mod(0.053 * w * i, 0.9 * w) + 3 * Math.sin(2 * t + i);
    const hue = 15 + mod(7 * i, 25);
    disc(ctx, x, h - 0.8 * h * p, 0.8 + 0.6 * (i % 3), `hsla(${hue},100%,60%,${0.7 * (1 - p)})`);
  }
  for (let i = 0; i < 2; i += 1) spark(ctx, w, h, 0.15 * t + 0.5 * i, [255, 120, 20]);
};

const aurora: PlateDraw = (ctx, w, h, t) => {
  [140, 190, 240].forEach((hue, l) => {
    const base = (0.2 + 0.2 * l) * h;
    wave(
      ctx,
      w,
      (x) => base + 6 * Math.sin(0.02 * x + t * (0.8 + 0.3 * l) + 2 * l),
      6,
      `hsla(${hue},70%,60%,0.08)`,
    );
  });
  for (let l = 0; l < 12; l += 1) {
    const c = mod(0.3 * t + 0.22 * l, 1);
    const x = 1.2 * w * c - 0.1 * w;
    const y = 0.15 * h + mod(0.07 * h * l, 0.7 * h) + 3 * Math.sin(t + l);
    disc(ctx, x, y, 1, `rgba(0,220,220,${0.5 * Math.sin(Math.PI * c)})`);
  }
  spark(ctx, w, h, 0.1 * t, [34, 197, 94]);
};

const cosmic: PlateDraw = (ctx, w, h, t) => {
  glow(ctx, w / 2, h / 2, 0, 0.6 * w, [100, 50, 180], 0.03);
  for (let i = 0; i < 25; i += 1) {
    const x = mod(37 * i + 13, w);
    const y = mod(23 * i + 7, h);
    const r = 0.3 + 0.4 * (i % 4);
    const alpha = 0.3 + 0.35 * Math.sin(2 * t + 1.3 * i);
    if (alpha <= 0) continue;
    glow(ctx, x, y, 0, 3 * r, [255, 255, 255], 0.5 * alpha);
    disc(ctx, x, y, r, `rgba(255,255,255,${alpha})`);
  }
  for (let i = 0; i < 2; i += 1) {
    const period = 4 + 2.5 * i;
    const l = mod(t / period + 0.6 * i, 1);
    if (l > 0.6) continue;
    const g = 0.8 * (1 - l / 0.6);
    const x = 0.1 * w + 0.3 * w * i + 0.7 * w * (l / 0.6);
    const y = 0.15 * h + 0.2 * h * i + 0.3 * h * (l / 0.6);
    for (let k = 1; k <= 12; k += 1) {
      const alpha = 0.5 * g * (1 - k / 12);
      disc(ctx, x - 2.5 * k, y - k, 0.8 - 0.05 * k, `rgba(255,255,255,${alpha})`);
    }
    disc(ctx, x, y, 1.2, `rgba(255,255,255,${g})`);
  }
};

const rgb: PlateDraw = (ctx, w, h, t) => {
  const angle = 0.3 * t;
  const reach = Math.hypot(w, h) / 2;
  const dx = Math.cos(angle) * reach;
  const dy = Math.sin(angle) * reach;
  const fill = ctx.createLinearGradient(w / 2 - dx, h / 2 - dy, w / 2 + dx, h / 2 + dy);
  for (let k = 0; k <= 8; k += 1) {
    fill.addColorStop(k / 8, `hsla(${mod(40 * t + 45 * k, 360)},100%,60%,0.10)`);
  }
  ctx.fillStyle = fill;
  ctx.fillRect(0, 0, w, h);
  for (let m = 0; m < 3; m += 1) {
    const hue = mod(60 * t + 120 * m, 360);
    spark(ctx, w, h, 0.12 * t + m / 3, (a) => `hsla(${hue},100%,60%,${a})`, 6, 0.6);
  }
  for (let m = 0; m < 5; m += 1) {
    const x = mod(0.22 * w * m, w) + 5 * Math.sin(t + m);
    const y = 0.2 * h + mod(0.15 * h * m, 0.6 * h) + 4 * Math.cos(1.3 * t + m);
    const alpha = 0.3 + 0.4 * Math.sin(Math.PI * mod(0.25 * t + 0.2 * m, 1));
    disc(ctx, x, y, 1.5, `hsla(${mod(80 * t + 72 * m, 360)},100%,70%,${alpha})`);
  }
};

const ice: PlateDraw = (ctx, w, h, t) => {
  const tint = ctx.createLinearGradient(0, 0, 0, h);
  tint.addColorStop(0, `rgba(100,180,255,${0.03 + 0.015 * Math.sin(t)})`);
  tint.addColorStop(1, 'rgba(100,180,255,0)');
  ctx.fillStyle = tint;
  ctx.fillRect(0, 0, w, h);
  band(ctx, h, (mod(0.2 * t, 1.4) - 0.2) * w, 40, [255, 255, 255], 0.06);
  for (let u = 0; u < 15; u += 1) {
    const f = mod(t * (0.15 + 0.05 * (u % 4)) + 0.17 * u, 1);
    const half = 0.5 + 0.7 * (u % 3);
    rhombus(
      ctx,
      w - 1.2 * w * f,
      mod(0.07 * h * u, h),
      half,
      0.6 * half,
      2 * t + u,
      `rgba(200,230,255,${0.4 * Math.sin(Math.PI * f)})`,
    );
  }
  spark(ctx, w, h, 0.12 * t, [100, 180, 255]);
};

const gold: PlateDraw = (ctx, w, h, t) => {
  glow(ctx, w / 2, h / 2, 0, 0.5 * w, [255, 210, 80], 0.04 + 0.02 * Math.sin(1.5 * t));
  band(ctx, h, (mod(0.15 * t, 1.4) - 0.2) * w, 50, [255, 215, 0], 0.08);
  for (let l = 0; l < 10; l += 1) {
    const x = mod(0.11 * w * l, w);
    const y = 0.2 * h + mod(0.08 * h * l, 0.6 * h) + 3 * Math.sin(1.5 * t + 1.1 * l);
    disc(ctx, x, y, 1.2, `rgba(255,210,80,${0.3 + 0.2 * Math.sin(2 * t + 0.9 * l)})`);
  }
  for (let l = 0; l < 2; l += 1) spark(ctx, w, h, 0.1 * t + 0.5 * l, [255, 210, 80]);
};

const plasma: PlateDraw = (ctx, w, h, t) => {
  for (let c = 0; c < 12; c += 1) {
    const angle = 0.3 * t + (TAU * c) / 12;
    const r = 0.2 * w + 0.1 * w * Math.sin(0.5 * t + c);
    const hue = mod(30 * c + 20 * t, 360);
    glow(
      ctx,
      w / 2 + 0.6 * r * Math.cos(angle),
      h / 2 + 0.3 * r * Math.sin(angle),
      0,
      5,
      (a) => `hsla(${hue},80%,55%,${a})`,
      0.12,
    );
  }
  for (let c = 0; c < 15; c += 1) {
    const x = mod(0.07 * w * c, w) + 4 * Math.sin(1.2 * t + c);
    const y = mod(0.09 * h * c, h) + 3 * Math.cos(1.5 * t + 0.7 * c);
    const alpha = 0.2 + 0.2 * Math.sin(2 * t + 1.1 * c);
    disc(ctx, x, y, 1, `hsla(${mod(30 * t + 24 * c, 360)},90%,65%,${alpha})`);
  }
  const hue = mod(40 * t, 360);
  spark(ctx, w, h, 0.08 * t, (a) => `hsla(${hue},90%,60%,${a})`, 6, 0.5);
};

const velm: PlateDraw = (ctx, w, h, t) => {
  glow(ctx, w / 2, h / 2, 0, 0.5 * w, [0, 255, 150], 0.03 + 0.01 * Math.sin(1.5 * t));
  ['rgba(0,255,150,0.08)', 'rgba(0,200,200,0.08)'].forEach((stroke, i) => {
    const base = (i === 0 ? 0.3 : 0.65) * h;
    wave(ctx, w, (x) => base + 4 * Math.sin(0.03 * x + t * (1.2 + 0.4 * i) + i), 2, stroke);
  });
  for (let i = 0; i < 12; i += 1) {
    const o = mod(0.25 * t + 0.2 * i, 1);
    const x = 1.2 * w * o - 0.1 * w;
    const y = 0.1 * h + mod(0.08 * h * i, 0.8 * h) + 2 * Math.sin(1.3 * t + i);
    disc(ctx, x, y, 1, `rgba(0,255,150,${0.45 * Math.sin(Math.PI * o)})`);
  }
  for (let i = 0; i < 2; i += 1) spark(ctx, w, h, 0.1 * t + 0.5 * i, [0, 255, 150]);
};

export const NAME_PLATE_EFFECTS: Readonly<Record<NamePlateEffectName, PlateDraw>> = {
  flame,
  aurora,
  cosmic,
  rgb,
  ice,
  gold,
  plasma,
  velm,
};
