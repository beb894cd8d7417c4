// Animated overlay pictures of the seeded avatar decorations, drawn here in code: a GIF ring of
// turning sparks and an APNG halo that pulses. Both are 96 × 96 with a transparent middle, so
// the avatar shows through.
import { deflateSync } from 'node:zlib';
import { pngChunk as chunk, pngFile } from './png.mjs';

const SIZE = 96;
const FRAMES = 12;

// Pixels of one frame: a palette index (GIF) or null for transparent.
function sparkRing(frame) {
  const pixels = new Uint8Array(SIZE * SIZE);
  const c = SIZE / 2;
  for (let y = 0; y < SIZE; y += 1) {
    for (let x = 0; x < SIZE; x += 1) {
      const dx = x + 0.5 - c;
      const dy = y + 0.5 - c;
      const r = Math.hypot(dx, dy);
      if (r < 40 || r > 47) continue;
      const angle = (Math.atan2(dy, dx) + Math.PI) / (2 * Math.PI); // 0..1
      const spark = (angle * 6 + frame / FRAMES) % 1;
      pixels[y * SIZE + x] = spark < 0.18 ? 2 : r > 43 && r < 45 ? 1 : 3;
    }
  }
  return pixels;
}

// GIF with a 4-colour table: transparent, gold, white-hot and a dim amber.
const GIF_PALETTE = [
  [0, 0, 0],
  [234, 179, 8],
  [255, 248, 220],
  [146, 92, 14],
];

function lzw(indices, minCodeSize) {
  const clear = 1 << minCodeSize;
  const end = clear + 1;
  let codeSize = minCodeSize + 1;
  let next = end + 1;
  let table = new Map();
  const out = [];
  let bits = 0;
  let bitCount = 0;
  const write = (code) => {
    bits |= code << bitCount;
    bitCount += codeSize;
    while (bitCount >= 8) {
      out.push(bits & 0xff);
      bits >>>= 8;
      bitCount -= 8;
    }
  };
  write(clear);
  let prefix = indices[0];
  for (let i = 1; i < indices.length; i += 1) {
    const k = indices[i];
    const key = prefix * 256 + k;
    const known = table.get(key);
    if (known !== undefined) {
      prefix = known;
      continue;
    }
    write(prefix);
    if (next < 4096) {
      table.set(key, next);
      next += 1;
      if (next > 1 << codeSize && codeSize < 12) codeSize += 1;
    } else {
      write(clear);
      table = new Map();
      codeSize = minCodeSize + 1;
      next = end + 1;
    }
    prefix = k;
  }
  write(prefix);
  write(end);
  if (bitCount > 0) out.push(bits & 0xff);
  return Buffer.from(out);
}

function subBlocks(data) {
  const parts = [];
  for (let i = 0; i < data.length; i += 255) {
    const chunk = data.subarray(i, i + 255);
    parts.push(Buffer.from([chunk.length]), chunk);
  }
  parts.push(Buffer.from([0]));
  return Buffer.concat(parts);
}

export function sparkRingGif() {
  const u16 = (n) => [n & 0xff, n >> 8];
  const parts = [
    Buffer.from('GIF89a'),
    Buffer.from([...u16(SIZE), ...u16(SIZE), 0xf1, 0, 0]), // global table of 4 colours
    Buffer.from(GIF_PALETTE.flat()),
    // Loop for ever.
    Buffer.from([0x21, 0xff, 0x0b, ...Buffer.from('NETSCAPE2.0'), 3, 1, 0, 0, 0]),
  ];
  for (let f = 0; f < FRAMES; f += 1) {
    // 80 ms a frame, restore to background, colour 0 transparent.
    parts.push(Buffer.from([0x21, 0xf9, 4, 0x09, ...u16(8), 0, 0]));
    parts.push(Buffer.from([0x2c, 0, 0, 0, 0, ...u16(SIZE), ...u16(SIZE), 0]));
    parts.push(Buffer.from([2]), subBlocks(lzw(sparkRing(f), 2)));
  }
  parts.push(Buffer.from([0x3b]));
  return Buffer.concat(parts);
}


// RGBA rows of one halo frame, each row led by the "none" filter byte.
function haloFrame(frame) {
  const rows = Buffer.alloc(SIZE * (SIZE * 4 + 1));
  const c = SIZE / 2;
  const pulse = 0.5 + 0.5 * Math.sin((frame / FRAMES) * 2 * Math.PI);
  for (let y = 0; y < SIZE; y += 1) {
    const row = y * (SIZE * 4 + 1);
    for (let x = 0; x < SIZE; x += 1) {
      const r = Math.hypot(x + 0.5 - c, y + 0.5 - c);
      const edge = Math.max(0, 1 - Math.abs(r - (42 + 2 * pulse)) / (3 + 2 * pulse));
      const at = row + 1 + x * 4;
      rows[at] = 120;
      rows[at + 1] = 200;
      rows[at + 2] = 255;
      rows[at + 3] = Math.round(255 * edge * (0.55 + 0.45 * pulse));
    }
  }
  return deflateSync(rows);
}

export function pulseHaloApng() {
  const u32 = (n) => {
    const b = Buffer.alloc(4);
    b.writeUInt32BE(n, 0);
    return b;
  };
  const ihdr = Buffer.concat([u32(SIZE), u32(SIZE), Buffer.from([8, 6, 0, 0, 0])]);
  const parts = [
    chunk('IHDR', ihdr),
    chunk('acTL', Buffer.concat([u32(FRAMES), u32(0)])),
  ];
  let sequence = 0;
  for (let f = 0; f < FRAMES; f += 1) {
    const control = Buffer.concat([
      u32(sequence++),
      u32(SIZE),
      u32(SIZE),
      u32(0),
      u32(0),
      Buffer.from([0, 8, 0, 100, 1, 0]), // 80 ms; clear to transparent; replace
    ]);
    parts.push(chunk('fcTL', control));
    const data = haloFrame(f);
    parts.push(f === 0 ? chunk('IDAT', data) : chunk('fdAT', Buffer.concat([u32(sequence++), data])));
  }
  parts.push(chunk('IEND', Buffer.alloc(0)));
  return pngFile(parts);
}

/** The overlay files by name under the content host's "cosmetics/" folder. */
export const OVERLAY_FILES = {
  'spark-ring.gif': { type: 'image/gif', make: sparkRingGif },
  'pulse-halo.apng': { type: 'image/apng', make: pulseHaloApng },
};
