// Serves the pages under e2e/fixtures straight from the sources with Vite's dev server, so a
// test can mount single components of the app in a real browser. The server lives in the
// test process and ends with it.
import react from '@vitejs/plugin-react';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createServer } from 'vite';
import { freePort, frontendDir } from './preview.mjs';

function readSettings() {
  const file = process.env.BRIVAN_SETTINGS ?? resolve(frontendDir, '../config/settings.json');
  const settings = JSON.parse(readFileSync(file, 'utf8'));
  delete settings.comment;
  return settings;
}

let started;

/** Resolves to the address of e2e/fixtures/<name>/ on a server started on first use. */
export async function fixtureUrl(name) {
  started ??= (async () => {
    const cacheDir = mkdtempSync(join(tmpdir(), 'brivan-fixtures-'));
    process.once('exit', () => rmSync(cacheDir, { recursive: true, force: true }));
    const port = await freePort();
    const server = await createServer({
      configFile: false,
      root: frontendDir,
      cacheDir,
      logLevel: 'error',
      plugins: [react()],
      define: { __BRIVAN_SETTINGS__: JSON.stringify(readSettings()) },
      optimizeDeps: { entries: ['e2e/fixtures/*/index.html'] },
      server: { host: '127.0.0.1', port, strictPort: true, hmr: false, watch: null },
    });
    await server.listen();
    return `http://127.0.0.1:${port}`;
  })();
  return `${await started}/e2e/fixtures/${name}/`;
}
