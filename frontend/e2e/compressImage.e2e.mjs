// The picture preparation before upload, in Debian's Chromium (jsdom has no canvas): the module
// is bundled on its own and run against pictures the page draws.
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { build } from 'vite';
import { frontendDir } from './support/preview.mjs';
import { test } from './support/harness.mjs';

async function bundle() {
  const [output] = await build({
    configFile: false,
    logLevel: 'silent',
    build: {
      write: false,
      target: 'chrome102',
      lib: {
        entry: resolve(frontendDir, 'chat/compressImage.ts'),
        formats: ['iife'],
        name: 'chatImages',
      },
    },
  });
  return output.output[0].code;
}

test('compressImage: large photos shrink to 1,920 px JPEGs, small ones, GIFs and transparent pictures stay', async ({
  page,
}) => {
  await page.setContent('<!doctype html><title>pictures</title>');
  await page.addScriptTag({ content: await bundle() });
  const results = await page.evaluate(async () => {
    const { compressImage } = window.chatImages;
    /** A picture of the given size and type; `fill` paints it. */
    async function picture(name, type, width, height, fill) {
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const g = canvas.getContext('2d');
      fill(g, width, height);
      const blob = await new Promise((r) => canvas.toBlob(r, type, 0.92));
      return new File([blob], name, { type: blob.type });
    }
    const gradient = (g, w, h) => {
      const paint = g.createLinearGradient(0, 0, w, h);
      paint.addColorStop(0, '#6c5ce7');
      paint.addColorStop(1, '#00b894');
      g.fillStyle = paint;
      g.fillRect(0, 0, w, h);
    };
    const noise = (g, w, h) => {
      const data = g.createImageData(w, h);
      for (let i = 0; i < data.data.length; i += 4) {
        data.data[i] = Math.random() * 256;
        data.data[i + 1] = Math.random() * 256;
        data.data[i + 2] = Math.random() * 256;
        data.data[i + 3] = 255;
      }
      g.putImageData(data, 0, 0);
    };
    const holes = (g, w, h) => {
      gradient(g, w, h);
      g.clearRect(0, 0, w / 4, h / 4);
    };
    // One-pixel squares: a PNG stores them in little, a JPEG in much.
    const checks = (g, w, h) => {
      const data = g.createImageData(w, h);
      for (let y = 0; y < h; y += 1) {
        for (let x = 0; x < w; x += 1) {
          const v = (x + y) % 2 === 0 ? 255 : 0;
          data.data.set([v, v, v, 255], (y * w + x) * 4);
        }
      }
      g.putImageData(data, 0, 0);
    };
    const cases = {
      'large photo': await picture('holiday.png', 'image/png', 4000, 3000, gradient),
      'small JPEG': await picture('small.jpg', 'image/jpeg', 1000, 750, gradient),
      'heavy PNG': await picture('noise.png', 'image/png', 1000, 1000, noise),
      'transparent PNG': await picture('logo.png', 'image/png', 4000, 3000, holes),
      'transparent WebP': await picture('cut.webp', 'image/webp', 2500, 1000, holes),
      'checked wide PNG': await picture('checks.png', 'image/png', 1921, 1080, checks),
      GIF: new File([new Uint8Array([71, 73, 70, 56, 57, 97])], 'fun.gif', { type: 'image/gif' }),
    };
    const out = {};
    for (const [label, file] of Object.entries(cases)) {
      const result = await compressImage(file);
      let size = null;
      if (result.type !== 'image/gif') {
        const bitmap = await createImageBitmap(result);
        size = [bitmap.width, bitmap.height];
      }
      out[label] = {
        same: result === file,
        name: result.name,
        type: result.type,
        size,
        smaller: result.size < file.size,
        bytes: file.size,
      };
    }
    return out;
  });

  assert.ok(results['heavy PNG'].bytes > 2 * 1024 * 1024, 'the noisy PNG is over 2 MiB');
  assert.deepEqual(
    Object.fromEntries(
      Object.entries(results).map(([k, r]) => [k, [r.same, r.name, r.type, r.size]]),
    ),
    {
      'large photo': [false, 'holiday.jpg', 'image/jpeg', [1920, 1440]],
      'small JPEG': [true, 'small.jpg', 'image/jpeg', [1000, 750]],
      'heavy PNG': [false, 'noise.jpg', 'image/jpeg', [1000, 1000]],
      'transparent PNG': [true, 'logo.png', 'image/png', [4000, 3000]],
      'transparent WebP': [true, 'cut.webp', 'image/webp', [2500, 1000]],
      // Wider than 1,920 px, but smaller as the PNG it is than as a JPEG: it is kept.
      'checked wide PNG': [true, 'checks.png', 'image/png', [1921, 1080]],
      GIF: [true, 'fun.gif', 'image/gif', null],
    },
  );
  assert.ok(results['large photo'].smaller && results['heavy PNG'].smaller);
});
