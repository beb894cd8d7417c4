// Emoji of the interface's texts and icons in the host's engine: each is drawn in colour by the
// font stack of the page's texts (an empty box or a black-and-white symbol is not).
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { sharedDesktop } from '../support/host.mjs';
import { frontendDir } from '../support/preview.mjs';

const shared = sharedDesktop({ painted: true });

const AREAS = ['shell', 'session', 'servers', 'chat', 'voice', 'games', 'social', 'profile'];
AREAS.push('shop', 'settings');

function sourceTexts() {
  const texts = [];
  const walk = (dir) => {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
      const path = join(dir, entry.name);
      if (entry.isDirectory()) walk(path);
      else if (/\.(tsx?|json)$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name))
        texts.push(readFileSync(path, 'utf8'));
    }
  };
  AREAS.forEach((area) => walk(join(frontendDir, area)));
  return texts;
}

// The emoji that the sources write: graphemes shown as emoji (by default or by their selector).
function emojiOfSources() {
  const segmenter = new Intl.Segmenter('en', { granularity: 'grapheme' });
  const found = new Set();
  for (const text of sourceTexts()) {
    for (const { segment } of segmenter.segment(text)) {
      if (/\p{Emoji_Presentation}|\uFE0F|\p{Regional_Indicator}/u.test(segment)) found.add(segment);
    }
  }
  return [...found];
}

test('every emoji of the sources is drawn in colour by the text font stack', async () => {
  const emoji = emojiOfSources();
  assert.ok(emoji.length > 50, `${emoji.length} emoji found`);
  const { page } = shared.host;
  const grey = await page.evaluate(async (list) => {
    const font = `32px ${getComputedStyle(document.body).getPropertyValue('--font-body')}`;
    await Promise.all(list.map((e) => document.fonts.load(font, e)));
    const canvas = document.createElement('canvas');
    canvas.width = 48;
    canvas.height = 48;
    const ctx = canvas.getContext('2d', { willReadFrequently: true });
    ctx.font = font;
    ctx.textBaseline = 'middle';
    // A colour font's picture is its own, whatever the fill colour; a text font's glyph (or the
    // empty box of a missing one) takes the fill colour.
    const picture = (e, fill) => {
      ctx.clearRect(0, 0, 48, 48);
      ctx.fillStyle = fill;
      ctx.fillText(e, 4, 24);
      return ctx.getImageData(0, 0, 48, 48).data;
    };
    const inColour = (e) => {
      const red = picture(e, '#ff0000');
      const blue = picture(e, '#0000ff');
      let inked = 0;
      let differ = 0;
      for (let i = 0; i < red.length; i += 4) {
        if (red[i + 3] > 0) inked += 1;
        if (red[i] !== blue[i] || red[i + 2] !== blue[i + 2]) differ += 1;
      }
      return inked > 40 && differ <= inked / 50;
    };
    return list.filter((e) => !inColour(e));
  }, emoji);
  assert.deepEqual(grey, [], `drawn without colour: ${grey.join(' ')}`);
});
