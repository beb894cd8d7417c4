// Small pictures the stand-in makes itself: solid PNGs, one-colour GIFs and
// lettered SVG stickers. Nothing is read from outside.
import { stillPng } from './png.mjs';


/** A PNG of one colour [r, g, b, a]. */
export function solidPng(width, height, [r, g, b, a = 255]) {
  const row = Buffer.alloc(1 + width * 4);
  for (let x = 0; x < width; x += 1) row.set([r, g, b, a], 1 + x * 4);
  return stillPng(width, height, 6, Array.from({ length: height }, () => row));
}

/** A one-pixel GIF of one colour; the page scales it to the tile's size. */
export function solidGif([r, g, b]) {
  return Buffer.from([
    ...Buffer.from('GIF89a', 'latin1'),
    1, 0, 1, 0, // width, height
    0x80, 0, 0, // a global table of two colours
    r, g, b, 0, 0, 0,
    0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, // the image
    2, 2, 0x44, 0x01, 0, // pixel data: colour 0
    0x3b,
  ]);
}

const escapeXml = (text) => String(text).replace(/[<>&"']/g, (c) => `&#${c.charCodeAt(0)};`);

/** A round sticker with a letter on it. */
export function stickerSvg(letter, colour) {
  return Buffer.from(
    `<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">` +
      `<circle cx="64" cy="64" r="60" fill="${escapeXml(colour)}"/>` +
      `<text x="64" y="84" font-size="56" text-anchor="middle" fill="#fff" font-family="sans-serif">${escapeXml(letter)}</text>` +
      `</svg>`,
  );
}
