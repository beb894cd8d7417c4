import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, test } from 'vitest';

// The host's web engine is Chromium 102: every stylesheet and script of the app must work there.
// These checks read the sources themselves, so a feature newer than the engine fails here
// rather than silently in the window.

const frontend = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const AREAS = ['shell', 'session', 'realtime', 'servers', 'chat', 'voice'];
AREAS.push('games', 'social', 'profile', 'shop', 'settings');

/** The app's own files under the area folders whose names end so, by path from the front end. */
function sources(test: (name: string) => boolean): Record<string, string> {
  const files: Record<string, string> = {};
  const walk = (dir: string) => {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
      const path = join(dir, entry.name);
      if (entry.isDirectory()) walk(path);
      else if (test(entry.name)) files[relative(frontend, path)] = readFileSync(path, 'utf8');
    }
  };
  for (const area of AREAS) {
    if (existsSync(join(frontend, area))) walk(join(frontend, area));
  }
  return files;
}

const stylesheets = sources((name) => name.endsWith('.css'));
const scripts = sources((name) => /\.tsx?$/.test(name) && !/\.test\.tsx?$/.test(name));

/** CSS without its comments, so a comment naming a feature does not count as using it. */
const withoutComments = (css: string) => css.replace(/\/\*[\s\S]*?\*\//g, '');

// Each: what it is, the Chromium version that brought it, and how to find it.
const CSS_FEATURES: ReadonlyArray<readonly [string, number, RegExp]> = [
  ['color-mix()', 111, /\bcolor-mix\(/],
  ['oklch(), oklab(), lab(), lch() or color()', 111, /(^|[^-\w])(oklch|oklab|lab|lch|color)\(/],
  ['light-dark()', 123, /\blight-dark\(/],
  ['the :has() selector', 105, /:has\(/],
  ['container queries', 105, /@container\b|\bcontainer-type\s*:|\d(cqw|cqh|cqi|cqb|cqmin|cqmax)\b/],
  ['dynamic viewport units', 108, /\d(dvh|svh|lvh|dvw|svw|lvw|dvi|dvb|vi|vb)\b/],
  ['line-height units', 109, /\d(lh|rlh)\b/],
  ['CSS nesting', 112, /(^|[{;]\s*)&/m],
  ['individual transform properties', 104, /(^|[{;\s])(translate|rotate|scale)\s*:/],
  ['media range syntax', 104, /@media[^{]*\([a-z-]+\s*[<>]=?|@media[^{]*[<>]=?\s*[a-z-]+\)/],
  ['text-wrap', 114, /\btext-wrap(-mode|-style)?\s*:/],
  [
    'trigonometric and stepped math',
    111,
    /(^|[^-\w])(sin|cos|tan|asin|acos|atan2?|pow|sqrt|hypot|exp|log|round|mod|rem|abs|sign)\(/,
  ],
  ['linear() easing', 113, /(^|[^-\w])linear\(/],
  ['@starting-style', 117, /@starting-style\b/],
  ['@scope', 118, /@scope\b/],
  ['an unprefixed mask', 120, /(^|[{;\s])mask(-image|-size|-position|-repeat)?\s*:/],
  ['user validity pseudo-classes', 119, /:user-(in)?valid\b/],
  ['field-sizing', 123, /\bfield-sizing\s*:/],
  [
    'anchor positioning',
    125,
    /\b(anchor-name|position-anchor|position-area|inset-area)\s*:|(^|[^-\w])anchor\(/,
  ],
  ['scroll-driven animations', 115, /\b(animation-timeline|scroll-timeline|view-timeline)\b/],
  ['view transitions', 111, /\bview-transition-name\b|@view-transition\b/],
  ['transition-behavior', 117, /\btransition-behavior\s*:/],
  [':nth-child( of )', 111, /:nth-(last-)?child\([^)]*\bof\b/],
];

// Built-ins newer than the engine; the bundler does not add them.
const SCRIPT_FEATURES: ReadonlyArray<readonly [string, number, RegExp]> = [
  ['toSorted, toReversed or toSpliced', 110, /\.(toSorted|toReversed|toSpliced)\(/],
  ['Object.groupBy or Map.groupBy', 117, /\b(Object|Map)\.groupBy\(/],
  ['Promise.withResolvers', 119, /\bPromise\.withResolvers\(/],
  ['Array.fromAsync', 121, /\bArray\.fromAsync\(/],
  ['AbortSignal.timeout or AbortSignal.any', 103, /\bAbortSignal\.(timeout|any)\(/],
  ['URL.canParse or URL.parse', 120, /\bURL\.(canParse|parse)\(/],
  ['isWellFormed or toWellFormed', 111, /\.(isWellFormed|toWellFormed)\(/],
  ['Element.checkVisibility', 105, /\.checkVisibility\(/],
  ['document.startViewTransition', 111, /\.startViewTransition\(/],
  ['the popover API', 114, /\.(showPopover|hidePopover|togglePopover)\(/],
  ['a regular expression with the v flag', 112, /new RegExp\([^)]*,\s*['"][a-z]*v[a-z]*['"]\)/],
];

function uses(
  files: Record<string, string>,
  features: ReadonlyArray<readonly [string, number, RegExp]>,
  prepare: (text: string) => string = (text) => text,
): string[] {
  const found: string[] = [];
  for (const [path, text] of Object.entries(files)) {
    const source = prepare(text);
    for (const [feature, version, pattern] of features) {
      if (pattern.test(source)) found.push(`${path}: ${feature} (Chromium ${version})`);
    }
  }
  return found;
}

describe('for the host engine', () => {
  test('the sources are found', () => {
    expect(Object.keys(stylesheets).length).toBeGreaterThan(5);
    expect(Object.keys(scripts).length).toBeGreaterThan(50);
  });

  test('no stylesheet uses a feature newer than the engine', () => {
    expect(uses(stylesheets, CSS_FEATURES, withoutComments)).toEqual([]);
  });

  test('a text clipped background carries the prefixed property beside it', () => {
    const unprefixed = Object.entries(stylesheets).filter(([, css]) => {
      const plain = withoutComments(css);
      return (
        /(^|[^-])background-clip\s*:\s*text/.test(plain) &&
        !/-webkit-background-clip\s*:\s*text/.test(plain)
      );
    });
    expect(unprefixed.map(([path]) => path)).toEqual([]);
  });

  test('no script uses a built-in newer than the engine', () => {
    expect(uses(scripts, SCRIPT_FEATURES)).toEqual([]);
  });

  // A property read with a fallback but defined nowhere never follows the theme.
  test('every custom property that is read is defined somewhere', () => {
    const defined = new Set<string>();
    for (const css of Object.values(stylesheets)) {
      for (const [, name] of withoutComments(css).matchAll(/(--[\w-]+)\s*:/g)) defined.add(name!);
    }
    // Properties the scripts set (inline styles, the cosmetic theme's colours).
    for (const source of Object.values(scripts)) {
      for (const [, name] of source.matchAll(/['"](--[\w-]+)['"]/g)) defined.add(name!);
    }
    const missing = new Set<string>();
    for (const [path, text] of [...Object.entries(stylesheets), ...Object.entries(scripts)]) {
      for (const [, name] of text.matchAll(/var\((--[\w-]+)\s*[,)]/g)) {
        if (!defined.has(name!)) missing.add(`${path}: ${name}`);
      }
    }
    expect([...missing]).toEqual([]);
  });
});
