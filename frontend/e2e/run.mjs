// Plain-browser end-to-end suite: serves frontend/dist with vite preview and drives
// Debian's Chromium through playwright-core. Builds nothing; run `npm run build` first.
import { readdir } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launchBrowser } from './support/browser.mjs';
import { registeredTests, runTests } from './support/harness.mjs';
import { startPreview } from './support/preview.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const only = process.argv[2];

const files = (await readdir(here)).filter((f) => f.endsWith('.e2e.mjs')).sort();
for (const file of files) await import(pathToFileURL(join(here, file)).href);
const tests = registeredTests().filter((t) => !only || t.name.includes(only));

const preview = await startPreview();
let failures = 1;
try {
  failures = await runTests(tests, async () => {
    const browser = await launchBrowser();
    const page = browser.context.pages()[0] ?? (await browser.context.newPage());
    return {
      value: { page, context: browser.context, baseUrl: preview.url },
      dispose: browser.close,
    };
  });
} finally {
  await preview.stop();
}
process.exit(failures === 0 && tests.length > 0 ? 0 : 1);
