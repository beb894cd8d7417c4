// Serves the existing build output (frontend/dist, or the folder BRIVAN_DIST names) with
// `vite preview` on a free loopback port.
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startProcess, stopProcess } from './processes.mjs';

export const frontendDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

export function freePort() {
  return new Promise((resolvePort, reject) => {
    const server = createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolvePort(port));
    });
  });
}

async function waitForHttp(url, child, attempts = 600) {
  for (let i = 0; i < attempts; i += 1) {
    if (child.exitCode !== null) throw new Error(`vite preview exited with code ${child.exitCode}`);
    try {
      const response = await fetch(url);
      if (response.ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`vite preview did not answer at ${url}`);
}

/** Starts the preview server; resolves to { url, stop }. */
export async function startPreview({ dist = process.env.BRIVAN_DIST ?? 'dist' } = {}) {
  if (!existsSync(resolve(frontendDir, dist, 'index.html'))) {
    throw new Error(`${dist} holds no build: run \`npm run build\` first`);
  }
  const port = await freePort();
  const child = startProcess(
    process.execPath,
    [
      'node_modules/vite/bin/vite.js',
      'preview',
      '--host',
      '127.0.0.1',
      '--port',
      String(port),
      '--strictPort',
    ],
    { cwd: frontendDir, stdio: ['ignore', 'pipe', 'pipe'] },
  );
  let output = '';
  child.stdout.on('data', (d) => (output += d));
  child.stderr.on('data', (d) => (output += d));
  const url = `http://127.0.0.1:${port}`;
  try {
    await waitForHttp(`${url}/`, child);
  } catch (error) {
    await stopProcess(child);
    throw new Error(`${error.message}\n${output}`);
  }
  return { url, stop: () => stopProcess(child, { graceMs: 3000 }) };
}
