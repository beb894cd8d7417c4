/**
 * The point at a fraction of the way around a rounded rectangle of width w, height h and
 * corner radius r, walked clockwise from (r, 0) along the top edge.
 */
export function perimeterPoint(f: number, w: number, h: number, r: number): [number, number] {
  const top = Math.max(0, w - 2 * r);
  const side = Math.max(0, h - 2 * r);
  const corner = (Math.PI * r) / 2;
  const total = 2 * top + 2 * side + 4 * corner;
  let d = f * total;
  if (!(d >= 0) || d >= total) return [r, 0];

  // Each leg: its length and the point at a distance into it.
  const arc =
    (cx: number, cy: number, from: number) =>
    (s: number): [number, number] => {
      const angle = from + (r > 0 ? s / r : 0);
      return [cx + r * Math.cos(angle), cy + r * Math.sin(angle)];
    };
  const legs: [number, (s: number) => [number, number]][] = [
    [top, (s) => [r + s, 0]],
    [corner, arc(w - r, r, -Math.PI / 2)],
    [side, (s) => [w, r + s]],
    [corner, arc(w - r, h - r, 0)],
    [top, (s) => [w - r - s, h]],
    [corner, arc(r, h - r, Math.PI / 2)],
    [side, (s) => [0, h - r - s]],
    [corner, arc(r, r, Math.PI)],
  ];
  for (const [length, point] of legs) {
    if (d <= length) return point(d);
    d -= length;
  }
  return [r, 0];
}
