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

/**
 * A disc filled with a radial gradient from a colour at an alpha (at r0) to the same colour at
 * alpha 0 (at r1). `colour` turns an alpha into a CSS colour.
 */
export function glow(
  ctx: Ctx,
  x: number,
  y: number,
  r0: number,
  r1: number,
  colour: (alpha: number) => string,
  alpha: number,
): void {
  if (r1 <= 0 || alpha <= 0) return;
  const gradient = ctx.createRadialGradient(x, y, Math.max(0, r0), x, y, r1);
  gradient.addColorStop(0, colour(alpha));
  gradient.addColorStop(1, colour(0));
  ctx.fillStyle = gradient;
  ctx.beginPath();
  ctx.arc(x, y, r1, 0, TAU);
  ctx.fill();
}

export const rgbGlow =
  (rgb: Rgb) =>
  (alpha: number): string =>
    rgba(rgb, alpha);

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
