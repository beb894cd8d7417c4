// The web fonts, served from the self-hosting font packages: a stylesheet in the
// form the font host answers (`css2?family=Name:axes@values&display=swap`) whose
// faces point at the font files, and the files themselves.
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);

/** Each family the app asks for and the package that holds it. */
const FAMILIES = {
  'DM Sans': 'dm-sans',
  'Exo 2': 'exo-2',
  'JetBrains Mono': 'jetbrains-mono',
};
const WEIGHTS = [100, 200, 300, 400, 500, 600, 700, 800, 900];

const packageDir = (id) => dirname(require.resolve(`@fontsource/${id}/package.json`));

/** A file name of one of the packages: its family's prefix, then letters, digits and dashes. */
const FILE_NAME = /^(dm-sans|exo-2|jetbrains-mono)-[a-z0-9-]+\.(woff2|woff)$/;

/** The path of a font file, or null for any name that is not one of the packages' files. */
export function fontFile(name) {
  const match = FILE_NAME.exec(String(name));
  if (!match) return null;
  const path = join(packageDir(match[1]), 'files', match[0]);
  return existsSync(path) ? { path, type: `font/${match[2]}` } : null;
}

// "400" or "300..700" to the static weights it covers.
function weightsOf(value) {
  const [low, high = low] = value.split('..').map(Number);
  return WEIGHTS.filter((w) => w >= low && w <= high);
}

/** The (weight, italic) faces one `family` parameter asks for, e.g. "Exo 2:wght@400..800". */
export function facesOf(param) {
  const [name, variants = ''] = String(param).split(':');
  const id = FAMILIES[name.replace(/\+/g, ' ').trim()];
  if (!id) return [];
  const [axesText, tuplesText] = variants.split('@');
  if (!tuplesText) return [{ id, weight: 400, italic: false }];
  const axes = axesText.split(',');
  const faces = [];
  for (const tuple of tuplesText.split(';')) {
    const values = tuple.split(',');
    const at = (axis) => values[axes.indexOf(axis)];
    const italic = axes.includes('ital') && at('ital') === '1';
    const weights = axes.includes('wght') ? weightsOf(at('wght') ?? '400') : [400];
    for (const weight of weights) faces.push({ id, weight, italic });
  }
  return faces;
}

/** The stylesheet of the asked families, its files addressed under `fileBase`. */
export function fontStylesheet(familyParams, fileBase) {
  const params = Array.isArray(familyParams) ? familyParams : [familyParams].filter(Boolean);
  const seen = new Set();
  const parts = [];
  for (const { id, weight, italic } of params.flatMap(facesOf)) {
    const file = join(packageDir(id), `${weight}${italic ? '-italic' : ''}.css`);
    if (seen.has(file) || !existsSync(file)) continue;
    seen.add(file);
    parts.push(readFileSync(file, 'utf8').replace(/url\(\.\/files\//g, `url(${fileBase}/files/`));
  }
  return parts.join('\n');
}
