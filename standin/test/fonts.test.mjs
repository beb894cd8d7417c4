import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { readSettings } from '../lib/settings.mjs';
import { startStandin } from './client.mjs';

const api = await startStandin();
after(() => api.close());

// The stylesheet address the app's boot document asks for.
const FAMILIES = [
  'DM+Sans:ital,opsz,wght@0,9..40,300;0,9..40,400;0,9..40,500;0,9..40,600;0,9..40,700;1,9..40,400',
  'Exo+2:wght@400..800',
  'JetBrains+Mono:wght@400;500',
];
const stylesheet = `/fonts/css2?${FAMILIES.map((f) => `family=${f}`).join('&')}&display=swap`;

const faces = (css) =>
  [...css.matchAll(/@font-face \{([^}]*)\}/g)].map(([, body]) => ({
    family: /font-family: '([^']+)'/.exec(body)[1],
    style: /font-style: (\w+)/.exec(body)[1],
    weight: Number(/font-weight: (\d+)/.exec(body)[1]),
    file: /url\(([^)]+\.woff2)\)/.exec(body)[1],
  }));

test('the stylesheet has every face the app asks for, from the font packages', async () => {
  const { status, data, headers } = await api.get(stylesheet);
  assert.equal(status, 200);
  assert.match(headers.get('content-type'), /^text\/css/);
  const list = faces(data);
  const kinds = new Set(list.map((f) => `${f.family} ${f.style} ${f.weight}`));
  assert.deepEqual(
    [...kinds].sort(),
    [
      ...[300, 400, 500, 600, 700].map((w) => `DM Sans normal ${w}`),
      'DM Sans italic 400',
      ...[400, 500, 600, 700, 800].map((w) => `Exo 2 normal ${w}`),
      'JetBrains Mono normal 400',
      'JetBrains Mono normal 500',
    ].sort(),
  );
  // Turkish and Azerbaijani letters need the extended Latin faces, Russian the Cyrillic ones.
  assert.ok(list.some((f) => f.family === 'DM Sans' && f.file.includes('latin-ext')));
  assert.ok(list.some((f) => f.family === 'Exo 2' && f.file.includes('-cyrillic-')));
  // The files sit at the font file host of the settings.
  const fileBase = readSettings().fontFileUrl.replace(/\/+$/, '');
  for (const face of list) assert.match(face.file.slice(fileBase.length), /^\/files\/[a-z0-9-]+\.woff2$/);
  assert.ok(list.every((face) => face.file.startsWith(`${fileBase}/files/`)));
});

test('the font files are served, and nothing else under their path', async () => {
  const file = await fetch(`${api.base}/fonts/files/exo-2-latin-700-normal.woff2`);
  assert.equal(file.status, 200);
  assert.equal(file.headers.get('content-type'), 'font/woff2');
  const bytes = Buffer.from(await file.arrayBuffer());
  assert.equal(bytes.subarray(0, 4).toString('latin1'), 'wOF2');

  for (const name of ['package.json', '..%2F..%2Fpackage.json', 'exo-2-latin-700-normal.css', 'dm-sans-nope.woff2']) {
    assert.equal((await api.get(`/fonts/files/${name}`)).status, 404, name);
  }
});

test('the app origin may load the files', async () => {
  const file = await fetch(`${api.base}/fonts/files/dm-sans-latin-400-normal.woff2`, {
    headers: { origin: 'app://localhost' },
  });
  assert.equal(file.headers.get('access-control-allow-origin'), 'app://localhost');
});
