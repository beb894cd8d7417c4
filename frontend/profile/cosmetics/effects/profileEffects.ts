// The eight profile effects drawn over a profile card. Each entry makes the particle state for
// a card size and draws one frame from it; particles move by fixed steps per frame, and one
// that leaves the card comes back at the opposite edge.
import type { ProfileEffectName } from '../effectNames';
import { TAU, cross, disc, particles, rand, softDisc, type Ctx, type Stop } from './draw';

export interface ProfileEffect {
  create: (width: number, height: number) => unknown;
  draw: (ctx: Ctx, width: number, height: number, t: number, state: unknown) => void;
}

function effect<S>(
  create: (width: number, height: number) => S,
  draw: (ctx: Ctx, width: number, height: number, t: number, state: S) => void,
): ProfileEffect {
  return { create, draw: draw as unknown as ProfileEffect['draw'] };
}

const pick = <T>(list: readonly T[]): T => list[Math.floor(Math.random() * list.length)] as T;
const randInt = (a: number, b: number) => Math.floor(rand(a, b + 1));

const snow = effect(
  (w, h) =>
    particles(30, () => ({
      x: rand(0, w),
      y: rand(0, h),
      r: rand(1, 3),
      fall: rand(0.3, 1),
      speed: rand(0.5, 1.5),
      phase: rand(0, TAU),
      opacity: rand(0.4, 0.9),
      crystal: Math.random() < 0.25,
    })),
  (ctx, w, h, t, flakes) => {
    for (const f of flakes) {
      f.y += f.fall;
      f.x += 0.4 * Math.sin(f.phase + f.speed * t);
      if (f.y > h + f.r) {
        f.y = -5;
        f.x = rand(0, w);
      }
      if (f.x > w + 5) f.x = -5;
      else if (f.x < -5) f.x = w + 5;
      ctx.globalAlpha = f.opacity;
      if (f.crystal) {
        ctx.strokeStyle = '#dbeafe';
        ctx.lineWidth = 0.5;
        ctx.beginPath();
        for (let k = 0; k < 6; k += 1) {
          const angle = (k * Math.PI) / 3;
          ctx.moveTo(f.x, f.y);
          ctx.lineTo(f.x + Math.cos(angle) * 2 * f.r, f.y + Math.sin(angle) * 2 * f.r);
        }
        ctx.stroke();
      } else {
        ctx.shadowColor = '#bfdbfe';
        ctx.shadowBlur = 4;
        disc(ctx, f.x, f.y, f.r, '#e0f2fe');
        ctx.shadowBlur = 0;
      }
    }
  },
);

const SAKURA_COLOURS = ['#f472b6', '#fb7185', '#fda4af', '#fecdd3', '#f9a8d4'] as const;

const sakura = effect(
  (w, h) =>
    particles(20, () => ({
      x: rand(0, w),
      y: rand(-0.1 * h, 0.9 * h),
      size: rand(2, 5),
      fall: rand(0.3, 0.8),
      drift: rand(0.2, 0.6),
      rotation: rand(0, TAU),
      spin: rand(0.5, 2) * 0.02,
      opacity: rand(0.5, 0.9),
      colour: pick(SAKURA_COLOURS),
    })),
  (ctx, w, h, t, petals) => {
    for (const p of petals) {
      p.y += p.fall;
      p.x += p.drift + 0.3 * Math.sin(0.8 * t + p.rotation);
      p.rotation += p.spin;
      if (p.y > h + 10) {
        p.y = -10;
        p.x = rand(0, w);
      } else if (p.x > w + 10) {
        p.x = -10;
        p.y = rand(0, h);
      }
      ctx.globalAlpha = p.opacity;
      ctx.shadowColor = p.colour;
      ctx.shadowBlur = 3;
      ctx.fillStyle = p.colour;
      ctx.beginPath();
      ctx.ellipse(p.x, p.y, p.size, 0.55 * p.size, p.rotation, 0, TAU);
      ctx.fill();
    }
    ctx.shadowBlur = 0;
  },
);

const BUBBLE_COLOURS = [
  '#c4b5fd',
  '#a5b4fc',
  '#93c5fd',
  '#86efac',
  '#fda4af',
  '#fcd34d',
  '#67e8f9',
] as const;

const bubbles = effect(
  (w, h) =>
    particles(12, () => ({
      x: rand(0, w),
      y: h + rand(0, 0.3 * h),
      r: rand(4, 12),
      rise: rand(0.2, 0.7),
      speed: rand(0.5, 2),
      phase: rand(0, TAU),
      opacity: rand(0.2, 0.5),
      colour: pick(BUBBLE_COLOURS),
    })),
  (ctx, w, h, t, list) => {
    for (const b of list) {
      b.y -= b.rise;
      b.x += 0.3 * Math.sin(b.phase + b.speed * t);
      if (b.y < -b.r) {
        b.y = h + 2 * b.r;
        b.x = rand(0, w);
      }
      ctx.globalAlpha = b.opacity;
      const fill = ctx.createRadialGradient(b.x - 0.3 * b.r, b.y - 0.3 * b.r, 0, b.x, b.y, b.r);
      fill.addColorStop(0, `${b.colour}40`);
      fill.addColorStop(0.7, `${b.colour}18`);
      fill.addColorStop(1, `${b.colour}08`);
      ctx.fillStyle = fill;
      ctx.beginPath();
      ctx.arc(b.x, b.y, b.r, 0, TAU);
      ctx.fill();
      ctx.strokeStyle = `${b.colour}50`;
      ctx.lineWidth = 0.5;
      ctx.stroke();
      disc(ctx, b.x - 0.3 * b.r, b.y - 0.35 * b.r, 0.15 * b.r, 'rgba(255,255,255,0.6)');
    }
  },
);

const SMOKE_STOPS: readonly Stop[] = [
  [0, (k) => `rgba(200,200,220,${k})`],
  [0.6, (k) => `rgba(180,180,200,${k / 2})`],
  [1, () => 'rgba(180,180,200,0)'],
];

const smoke = effect(
  (w, h) => ({
    clouds: particles(8, () => ({
      x: rand(0, w),
      y: rand(0.3 * h, 0.9 * h),
      r: rand(30, 60),
      rise: rand(0.05, 0.15),
      drift: rand(-0.15, 0.15),
      opacity: 0,
      target: rand(0.03, 0.06),
    })),
    sparkles: particles(10, () => ({
      x: rand(0, w),
      y: rand(0, h),
      rise: rand(0.1, 0.3),
      r: rand(1, 2.5),
      phase: rand(0, TAU),
      speed: rand(1, 3),
    })),
  }),
  (ctx, w, h, t, { clouds, sparkles }) => {
    for (const c of clouds) {
      c.y -= c.rise;
      c.x += c.drift + 0.1 * Math.sin(0.3 * t + 0.01 * c.x);
      c.opacity += (c.target - c.opacity) * 0.01;
      if (c.y < -c.r) {
        c.y = h + c.r;
        c.x = rand(0, w);
        c.opacity = 0;
      }
      if (c.x > w + c.r) c.x = -c.r;
      else if (c.x < -c.r) c.x = w + c.r;
      softDisc(ctx, c.x, c.y, 0, c.r, 'smoke', SMOKE_STOPS, c.opacity);
    }
    ctx.shadowColor = '#e2e8f0';
    ctx.shadowBlur = 4;
    for (const s of sparkles) {
      s.y -= s.rise;
      s.x += 0.2 * Math.sin(0.5 * t + s.phase);
      if (s.y < -s.r) {
        s.y = h + s.r;
        s.x = rand(0, w);
      }
      const alpha = Math.max(0, 0.3 + 0.3 * Math.sin(s.phase + s.speed * t));
      if (alpha === 0) continue;
      ctx.globalAlpha = alpha;
      disc(ctx, s.x, s.y, s.r, '#e2e8f0');
    }
    ctx.shadowBlur = 0;
  },
);

const CONFETTI_COLOURS = [
  '#ef4444',
  '#f59e0b',
  '#22c55e',
  '#3b82f6',
  '#8b5cf6',
  '#ec4899',
  '#06b6d4',
  '#f97316',
] as const;

const confetti = effect(
  (w, h) =>
    particles(25, () => ({
      x: rand(0, w),
      y: rand(-0.5 * h, 0),
      fall: rand(0.5, 1.5),
      drift: rand(-0.3, 0.3),
      angle: rand(0, TAU),
      spin: rand(-0.05, 0.05),
      phase: rand(0, TAU),
      colour: pick(CONFETTI_COLOURS),
    })),
  (ctx, w, h, t, pieces) => {
    ctx.globalAlpha = 0.7;
    ctx.shadowBlur = 2;
    for (const p of pieces) {
      p.y += p.fall;
      p.x += p.drift + 0.2 * Math.sin(t + p.phase);
      p.angle += p.spin;
      if (p.y > h + 4) {
        p.y = -4;
        p.x = rand(0, w);
      }
      if (p.x > w + 4) p.x = -4;
      else if (p.x < -4) p.x = w + 4;
      const width = Math.max(0.3, 2 * Math.abs(Math.sin(2 * t + p.phase)));
      ctx.save();
      ctx.translate(p.x, p.y);
      ctx.rotate(p.angle);
      ctx.shadowColor = p.colour;
      ctx.fillStyle = p.colour;
      ctx.fillRect(-width / 2, -2, width, 4);
      ctx.restore();
    }
    ctx.shadowBlur = 0;
  },
);

interface Bolt {
  points: [number, number][];
  age: number;
  lifetime: number;
}

const lightning = effect(
  (w, h) => ({
    sparkles: particles(15, () => ({
      x: rand(0, w),
      y: rand(0, h),
      size: rand(1, 2.5),
      angle: rand(0, TAU),
      spin: rand(0.5, 2) * 0.02,
      phase: rand(0, TAU),
    })),
    frame: 0,
    next: randInt(25, 59),
    bolt: null as Bolt | null,
  }),
  (ctx, w, h, t, state) => {
    ctx.fillStyle = 'rgba(60,60,160,0.03)';
    ctx.fillRect(0, 0, w, h);
    ctx.shadowColor = '#818cf8';
    ctx.shadowBlur = 4;
    for (const s of state.sparkles) {
      s.angle += s.spin;
      ctx.globalAlpha = 0.6 * (0.5 + 0.5 * Math.sin(s.phase + 2 * t));
      cross(ctx, s.x, s.y, 2 * s.size, s.angle, 0.8, '#a5b4fc');
      disc(ctx, s.x, s.y, 0.3 * s.size, '#c7d2fe');
    }
    ctx.shadowBlur = 0;
    ctx.globalAlpha = 1;

    state.frame += 1;
    if (state.frame >= state.next) {
      const segments = randInt(5, 10);
      let x = rand(0.2 * w, 0.8 * w);
      const points: [number, number][] = [[x, 0]];
      for (let i = 1; i <= segments; i += 1) {
        x = Math.min(w - 5, Math.max(5, x + rand(-15, 15)));
        points.push([x, (h * i) / segments]);
      }
      state.bolt = { points, age: 0, lifetime: randInt(12, 19) };
      state.next = state.frame + randInt(25, 59);
    }
    const bolt = state.bolt;
    if (!bolt) return;
    if (bolt.age >= bolt.lifetime) {
      state.bolt = null;
      return;
    }
    if (bolt.age < 2) {
      ctx.fillStyle = 'rgba(180,190,255,0.15)';
      ctx.fillRect(0, 0, w, h);
    }
    const l = 1 - bolt.age / bolt.lifetime;
    const path = () => {
      ctx.beginPath();
      bolt.points.forEach(([px, py], i) => (i === 0 ? ctx.moveTo(px, py) : ctx.lineTo(px, py)));
      ctx.stroke();
    };
    ctx.strokeStyle = `rgba(100,120,255,${0.2 * l})`;
    ctx.lineWidth = 5;
    path();
    ctx.strokeStyle = `rgba(180,190,255,${l})`;
    ctx.lineWidth = 1.8;
    ctx.shadowColor = 'rgba(100,120,255,0.5)';
    ctx.shadowBlur = 5;
    path();
    ctx.shadowBlur = 0;
    bolt.age += 1;
  },
);

const FIREFLY_STOPS: readonly Stop[] = [
  [0, (k) => `rgba(255,230,50,${0.35 * k})`],
  [0.4, (k) => `rgba(255,230,50,${0.1 * k})`],
  [1, () => 'rgba(255,230,50,0)'],
];

const firefly = effect(
  (w, h) =>
    particles(16, () => {
      const x = rand(0, w);
      const y = rand(0, h);
      return {
        x,
        y,
        px: x,
        py: y,
        vx: rand(-0.25, 0.25),
        vy: rand(-0.25, 0.25),
        amp: rand(0.3, 0.8),
        phase: rand(0, TAU),
        speed: rand(1, 3),
        size: rand(1.5, 3),
      };
    }),
  (ctx, w, h, t, flies) => {
    for (const f of flies) {
      f.px = f.x;
      f.py = f.y;
      f.x += f.vx + f.amp * Math.sin(f.phase + 0.8 * t);
      f.y += f.vy + f.amp * 0.7 * Math.cos(f.phase + 0.6 * t);
      if (f.x > w + 10) f.x = f.px = -10;
      else if (f.x < -10) f.x = f.px = w + 10;
      if (f.y > h + 10) f.y = f.py = -10;
      else if (f.y < -10) f.y = f.py = h + 10;
      const l = 0.15 + 0.55 * (0.5 + 0.5 * Math.sin(f.phase + f.speed * t));
      const dx = f.x - f.px;
      const dy = f.y - f.py;
      ctx.strokeStyle = `rgba(255,230,50,${0.15 * l})`;
      ctx.lineWidth = 0.5 * f.size;
      ctx.beginPath();
      ctx.moveTo(f.px, f.py);
      ctx.lineTo(f.x - 8 * dx, f.y - 8 * dy);
      ctx.stroke();
      softDisc(ctx, f.x, f.y, 0, 5 * f.size, 'firefly', FIREFLY_STOPS, l);
      disc(ctx, f.x, f.y, 0.5 * f.size, `rgba(255,245,120,${l})`);
    }
  },
);

const GALAXY_CORE: readonly Stop[] = [
  [0, () => 'rgba(160,120,220,0.12)'],
  [0.5, () => 'rgba(140,100,200,0.04)'],
  [1, () => 'rgba(140,100,200,0)'],
];

const nebulaStops = (hue: number): readonly Stop[] => [
  [0, () => `hsla(${hue},60%,50%,0.05)`],
  [0.6, () => `hsla(${hue},50%,40%,0.015)`],
  [1, () => `hsla(${hue},50%,40%,0)`],
];

const galaxy = effect(
  (w, h) => ({
    nebulae: particles(5, () => ({
      x: rand(0, w),
      y: rand(0, h),
      r: rand(18, 43),
      hue: Math.round(rand(240, 320)),
      wander: rand(0.1, 0.4),
      phase: rand(0, TAU),
    })).map((n) => ({ ...n, stops: nebulaStops(n.hue) })),
    stars: particles(50, () => ({
      d: 15 + Math.random() * 0.45 * Math.max(w, h),
      squash: rand(0.4, 0.8),
      angle: rand(0, TAU),
      step: rand(0.1, 0.5) * 0.005,
      r: rand(0.3, 1.5),
      hue: rand(240, 320),
      opacity: rand(0.3, 0.8),
    })),
    lights: particles(2, () => ({
      active: false,
      delay: rand(0, 300),
      x: 0,
      y: 0,
      vx: 0,
    })),
  }),
  (ctx, w, h, t, { nebulae, stars, lights }) => {
    const cx = w / 2;
    const cy = h / 2;
    softDisc(ctx, cx, cy, 0, 15, 'galaxy-core', GALAXY_CORE, 1);
    for (const n of nebulae) {
      const x = n.x + 2 * Math.sin(n.wander * t + n.phase);
      const y = n.y + 2 * Math.cos(n.wander * t + n.phase);
      softDisc(ctx, x, y, 0, n.r, `nebula-${n.hue}`, n.stops, 1);
    }
    ctx.shadowBlur = 3;
    for (const s of stars) {
      s.angle += s.step;
      const alpha = s.opacity * (0.5 + 0.5 * Math.sin(2 * t + 5 * s.angle));
      ctx.shadowColor = `hsla(${s.hue},70%,60%,0.5)`;
      disc(
        ctx,
        cx + s.d * Math.cos(s.angle),
        cy + s.d * s.squash * Math.sin(s.angle),
        s.r,
        `hsla(${s.hue},70%,75%,${alpha})`,
      );
    }
    ctx.shadowBlur = 0;
    const count = Math.floor(60 * t);
    for (const l of lights) {
      if (!l.active) {
        if (count <= l.delay) continue;
        l.active = true;
        l.x = -10;
        l.y = rand(0, h / 2);
        l.vx = rand(2, 4);
      }
      l.x += l.vx;
      l.y += 0.3 * l.vx;
      if (l.x > w + 20) {
        l.active = false;
        l.delay = count + rand(120, 320);
        continue;
      }
      for (let k = 1; k <= 15; k += 1) {
        ctx.globalAlpha = 0.6 * (1 - k / 15);
        disc(ctx, l.x - 2 * k, l.y - 0.6 * k, 0.8 - 0.04 * k, '#e0e7ff');
      }
      ctx.globalAlpha = 0.9;
      ctx.shadowColor = '#a5b4fc';
      ctx.shadowBlur = 4;
      disc(ctx, l.x, l.y, 1.2, '#ffffff');
      ctx.shadowBlur = 0;
      ctx.globalAlpha = 1;
    }
  },
);

export const PROFILE_EFFECTS: Readonly<Record<ProfileEffectName, ProfileEffect>> = {
  snow,
  sakura,
  bubbles,
  smoke,
  confetti,
  lightning,
  firefly,
  galaxy,
};
