// Small drawing helpers shared by the effect tables.

export type Ctx = CanvasRenderingContext2D;

/** A uniform random number in [a, b). */
export const rand = (a: number, b: number): number => a + Math.random() * (b - a);

export const TAU = Math.PI * 2;

/** x mod m, never negative. */
export const mod = (x: number, m: number): number => ((x % m) + m) % m;

export type Rgb = readonly [number, number, number];

export const rgba = ([r, g, b]: Rgb, alpha: number): string =>
  `rgba(${r},${g},${b},${Math.max(0, alpha)})`;

/** A colour, or a function from an alpha to a CSS colour. */
export type Tint = Rgb | ((alpha: number) => string);

export const tintFn = (colour: Tint): ((alpha: number) => string) =>
  typeof colour === 'function' ? colour : (alpha) => rgba(colour, alpha);

/** A gradient stop of a soft disc: its offset and its colour at a given alpha. */
export type Stop = readonly [offset: number, colour: (alpha: number) => string];

// Large soft discs are drawn once and stamped afterwards: filling a large radial gradient is
// slow in some engines (hundreds of ms for a full-size glow), copying a picture of one is not.
// Small ones are filled directly, which costs less than a copy there.
const sprites = new Map<string, HTMLCanvasElement>();
const MAX_SPRITES = 160;
const STAMPED_FROM_RADIUS_PX = 24;

function sprite(key: string, r0: number, r1: number, stops: readonly Stop[], scale: number) {
  const id = `${key}|${r0.toFixed(1)}|${r1.toFixed(1)}|${scale}`;
  const cached = sprites.get(id);
  if (cached) return cached;
  const size = Math.max(1, Math.ceil(2 * r1 * scale));
  const canvas = document.createElement('canvas');
  canvas.width = size;
  canvas.height = size;
  const ctx = canvas.getContext('2d');
  if (ctx) {
    const c = size / 2;
    const gradient = ctx.createRadialGradient(c, c, Math.max(0, r0 * scale), c, c, size / 2);
    for (const [offset, colour] of stops) gradient.addColorStop(offset, colour(1));
    ctx.fillStyle = gradient;
    ctx.fillRect(0, 0, size, size);
  }
  if (sprites.size >= MAX_SPRITES) sprites.delete(sprites.keys().next().value as string);
  sprites.set(id, canvas);
  return canvas;
}

/**
 * A disc filled with a radial gradient between r0 and r1 whose stops are given at full
 * strength and scaled by `alpha`. `key` names the stops: the same key must mean the same
 * colours, so that the disc's picture can be kept and stamped again.
 */
export function softDisc(
  ctx: Ctx,
  x: number,
  y: number,
  r0: number,
  r1: number,
  key: string,
  stops: readonly Stop[],
  alpha: number,
): void {
  if (r1 <= 0 || alpha <= 0) return;
  const scale = Math.abs(ctx.getTransform().a) || 1;
  if (r1 * scale < STAMPED_FROM_RADIUS_PX) {
    const gradient = ctx.createRadialGradient(x, y, Math.max(0, r0), x, y, r1);
    for (const [offset, colour] of stops) gradient.addColorStop(offset, colour(Math.min(1, alpha)));
    ctx.fillStyle = gradient;
    ctx.beginPath();
    ctx.arc(x, y, r1, 0, TAU);
    ctx.fill();
    return;
  }
  const picture = sprite(key, r0, r1, stops, scale);
  const before = ctx.globalAlpha;
  ctx.globalAlpha = before * Math.min(1, alpha);
  ctx.drawImage(picture, x - r1, y - r1, 2 * r1, 2 * r1);
  ctx.globalAlpha = before;
}

/**
 * A glow: a disc filled with a radial gradient from a colour at an alpha (at r0) to the same
 * colour at alpha 0 (at r1). A fixed colour is stamped from a kept picture; a colour that
 * changes from frame to frame (`colour` as a function) is filled each time.
 */
export function glow(
  ctx: Ctx,
  x: number,
  y: number,
  r0: number,
  r1: number,
  colour: Rgb | ((alpha: number) => string),
  alpha: number,
): void {
  if (r1 <= 0 || alpha <= 0) return;
  if (typeof colour !== 'function') {
    const tint = (a: number) => rgba(colour, a);
    softDisc(
      ctx,
      x,
      y,
      r0,
      r1,
      colour.join(','),
      [
        [0, tint],
        [1, () => tint(0)],
      ],
      alpha,
    );
    return;
  }
  const gradient = ctx.createRadialGradient(x, y, Math.max(0, r0), x, y, r1);
  gradient.addColorStop(0, colour(alpha));
  gradient.addColorStop(1, colour(0));
  ctx.fillStyle = gradient;
  ctx.beginPath();
  ctx.arc(x, y, r1, 0, TAU);
  ctx.fill();
}

export function disc(ctx: Ctx, x: number, y: number, r: number, fill: string): void {
  if (r <= 0) return;
  ctx.fillStyle = fill;
  ctx.beginPath();
  ctx.arc(x, y, r, 0, TAU);
  ctx.fill();
}

export function circle(ctx: Ctx, x: number, y: number, r: number, width: number, stroke: string) {
  if (r <= 0) return;
  ctx.strokeStyle = stroke;
  ctx.lineWidth = width;
  ctx.beginPath();
  ctx.arc(x, y, r, 0, TAU);
  ctx.stroke();
}

/** A four-armed cross centred on (x, y), turned by `angle`. */
export function cross(
  ctx: Ctx,
  x: number,
  y: number,
  arm: number,
  angle: number,
  width: number,
  stroke: string,
): void {
  ctx.save();
  ctx.translate(x, y);
  ctx.rotate(angle);
  ctx.strokeStyle = stroke;
  ctx.lineWidth = width;
  ctx.beginPath();
  ctx.moveTo(-arm, 0);
  ctx.lineTo(arm, 0);
  ctx.moveTo(0, -arm);
  ctx.lineTo(0, arm);
  ctx.stroke();
  ctx.restore();
}

/** A rhombus of the given half-height and half-width, turned by `angle`. */
export function rhombus(
  ctx: Ctx,
  x: number,
  y: number,
  halfHeight: number,
  halfWidth: number,
  angle: number,
  fill: string,
): void {
  ctx.save();
  ctx.translate(x, y);
  ctx.rotate(angle);
  ctx.fillStyle = fill;
  ctx.beginPath();
  ctx.moveTo(0, -halfHeight);
  ctx.lineTo(halfWidth, 0);
  ctx.lineTo(0, halfHeight);
  ctx.lineTo(-halfWidth, 0);
  ctx.closePath();
  ctx.fill();
  ctx.restore();
}

/** The same random fields for n particles. */
export function particles<T>(n: number, make: (index: number) => T): T[] {
  return Array.from({ length: n }, (_, i) => make(i));
}
