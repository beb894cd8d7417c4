// Bundles a page under e2e/fixtures into one script and one stylesheet, for a web view that
// loads only the app's own files (the real host): the test evaluates the script into the
// running page and so mounts single components of the app there.
import react from '@vitejs/plugin-react';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { build } from 'vite';
import { frontendDir } from './preview.mjs';

function readSettings() {
  const file = process.env.BRIVAN_SETTINGS ?? resolve(frontendDir, '../config/settings.json');
  const settings = JSON.parse(readFileSync(file, 'utf8'));
  delete settings.comment;
  return settings;
}

/** Resolves to { script, style } of e2e/fixtures/<name>/main.js. */
export async function bundleFixture(name) {
  const [output] = [].concat(
    await build({
      configFile: false,
      root: frontendDir,
      logLevel: 'error',
      plugins: [react()],
      define: {
        __BRIVAN_SETTINGS__: JSON.stringify(readSettings()),
        'process.env.NODE_ENV': JSON.stringify('production'),
      },
      build: {
        write: false,
        target: 'chrome102',
        assetsInlineLimit: Number.MAX_SAFE_INTEGER,
        cssCodeSplit: false,
        lib: {
          entry: resolve(frontendDir, 'e2e/fixtures', name, 'main.js'),
          formats: ['iife'],
          name: 'brivanFixture',
          fileName: () => 'fixture.js',
        },
      },
    }),
  );
  const files = output.output;
  const script = files.find((f) => f.type === 'chunk').code;
  const style = files
    .filter((f) => f.type === 'asset' && f.fileName.endsWith('.css'))
    .map((f) => String(f.source))
    .join('\n');
  return { script, style };
}

/** Adds the bundled fixture to a page: its stylesheet, a stage and `window.fixture`. */
export async function injectFixture(page, { script, style }) {
  await page.evaluate((css) => {
    const sheet = document.createElement('style');
    sheet.textContent = css;
    document.head.append(sheet);
    const stage = document.createElement('div');
    stage.id = 'stage';
    stage.style.cssText =
      'position:fixed;inset:0;z-index:2147483647;display:flex;flex-wrap:wrap;align-content:flex-start;gap:16px;padding:16px;background:#0d1117';
    document.body.append(stage);
  }, style);
  // Evaluated by the debugging protocol, as the test's own code, so the page's policy on
  // scripts does not apply to it; it finds the stage by id.
  await page.evaluate(script);
  await page.waitForFunction(() => !!window.fixture);
}
