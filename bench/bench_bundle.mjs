// Sizes of the front-end bundle as the host embeds it: every file of frontend/dist
// compressed with Brotli at the build's quality (11) and window (22).
import { readFileSync, readdirSync, statSync, existsSync } from 'node:fs';
import { join, relative } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

export function brotliSize(bytes) {
  return brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: 11,
      [constants.BROTLI_PARAM_LGWIN]: 22,
      [constants.BROTLI_PARAM_MODE]: constants.BROTLI_MODE_GENERIC,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }).length;
}

function filesUnder(dir) {
  const out = [];
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) out.push(...filesUnder(path));
    else out.push(path);
  }
  return out;
}

/** The entry script and the module preloads the boot document links, as paths inside dist. */
export function entryScripts(indexHtml) {
  const attr = (tag, name) => new RegExp(`\\s${name}="([^"]+)"`).exec(tag)?.[1];
  const scripts = [...indexHtml.matchAll(/<script\b[^>]*>/g)]
    .map((m) => m[0])
    .filter((tag) => /\stype="module"/.test(tag))
    .map((tag) => attr(tag, 'src'));
  const preloads = [...indexHtml.matchAll(/<link\b[^>]*>/g)]
    .map((m) => m[0])
    .filter((tag) => /\srel="modulepreload"/.test(tag))
    .map((tag) => attr(tag, 'href'));
  return [...scripts, ...preloads].filter((p) => p && p.startsWith('/'));
}

/** Brotli sizes (KiB) of the boot scripts and of the whole table, with one row per file. */
export function bundleSizes(dist) {
  if (!existsSync(join(dist, 'index.html')))
    throw new Error(`${dist} has no index.html: build the front end first`);
  const files = filesUnder(dist).map((path) => {
    const bytes = readFileSync(path);
    return {
      path: `/${relative(dist, path)}`,
      rawKb: bytes.length / 1024,
      brKb: brotliSize(bytes) / 1024,
    };
  });
  const byPath = new Map(files.map((f) => [f.path, f]));
  const entry = entryScripts(readFileSync(join(dist, 'index.html'), 'utf8')).map((path) => {
    const file = byPath.get(path);
    if (!file) throw new Error(`index.html links ${path}, which dist does not hold`);
    return file;
  });
  const sum = (list) => list.reduce((total, f) => total + f.brKb, 0);
  // The boot document's own module script comes first: the entry script, without its preloads.
  return {
    entryScriptBrKb: entry[0]?.brKb ?? 0,
    entryBrKb: sum(entry),
    totalBrKb: sum(files),
    entry,
    files,
  };
}

/** Size of the compressed table inside the last host build, if that build left it behind. */
export function embeddedTableKb(buildDir) {
  const path = join(buildDir, 'generated/embedded_assets.bin');
  return existsSync(path) ? statSync(path).size / 1024 : null;
}
