// The front end's sources served by vite's dev server, for the media suites' own pages
// (e2e/media/pages): they import the voice modules as they are, with no app around them.
import { createServer } from 'vite';
import { join } from 'node:path';
import { freePort, frontendDir } from '../../support/preview.mjs';

export async function startDevServer() {
  const port = await freePort();
  const server = await createServer({
    configFile: join(frontendDir, 'vite.config.ts'),
    root: frontendDir,
    logLevel: 'error',
    clearScreen: false,
    server: { host: '127.0.0.1', port, strictPort: true, hmr: false },
    optimizeDeps: { entries: ['e2e/media/pages/*.html'] },
  });
  await server.listen();
  return { url: `http://127.0.0.1:${port}`, stop: () => server.close() };
}
