// Small generated images for the outside image hosts the stand-in answers for:
// a tile whose colour follows the name, with a light ring, as a PNG. Nothing is
// downloaded and no real artwork is shipped.
import { stillPng } from './png.mjs';


function hue(name) {
  let h = 0;
  for (const ch of name) h = (h * 31 + ch.codePointAt(0)) >>> 0;
  return h % 360;
}

function rgb(h, s, l) {
  const a = s * Math.min(l, 1 - l);
  const f = (n) => {
    const k = (n + h / 30) % 12;
    return Math.round(255 * (l - a * Math.max(-1, Math.min(k - 3, 9 - k, 1))));
  };
  return [f(0), f(8), f(4)];
}

const cache = new Map();

/** A size × size PNG for the name; the same name always gives the same image. */
export function tileImage(name, size = 64) {
  const key = `${size}:${name}`;
  if (cache.has(key)) return cache.get(key);
  const [r, g, b] = rgb(hue(name), 0.55, 0.45);
  const rows = [];
  for (let y = 0; y < size; y += 1) {
    const row = Buffer.alloc(1 + size * 3);
    for (let x = 0; x < size; x += 1) {
      const d = Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / size;
      const mark = d > 0.22 && d < 0.32;
      row.set(mark ? [240, 240, 240] : [r, g, b], 1 + x * 3);
    }
    rows.push(row);
  }
  const png = stillPng(size, size, 2, rows);
  cache.set(key, png);
  return png;
}
