// The media suites' own services: a stand-in and a media server on the loopback of a
// network namespace of their own, on the ports the build's settings name. The media
// server's key pair is made for this run only, in a private temporary folder that is
// removed at the end; it is never printed (output shown on a failure is scrubbed).
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { networkInterfaces, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { frontendDir, startPreview } from '../../support/preview.mjs';
import { startProcess, stopProcess } from '../../support/processes.mjs';
import { API_URL, SETTINGS } from '../../support/session.mjs';
import { startDevServer } from './devServer.mjs';

export const repoRoot = resolve(frontendDir, '..');
export const MEDIA_URL = SETTINGS.mediaUrl;
const portOf = (url) => new URL(url).port;

// An interface with link-local addresses only (the veth pair that tells the engines they are
// online) reaches nothing beyond the namespace.
const linkLocalOnly = (addresses) =>
  addresses.every((a) => a.family === 'IPv6' && /^fe[89ab]/i.test(a.address));

/** Refuses to run beside other suites: the ports are fixed, so the network must be private. */
export function assertPrivateNetwork() {
  const interfaces = networkInterfaces();
  const names = Object.keys(interfaces);
  if (names.some((name) => name !== 'lo' && !linkLocalOnly(interfaces[name]))) {
    throw new Error(
      `the media suites need a network namespace of their own (found ${names.join(', ')}); ` +
        "run them as: unshare -n -- bash -c 'ip link set lo up && exec node e2e/media/run.mjs'",
    );
  }
}

function start(name, command, args, env) {
  const child = startProcess(command, args, {
    env: { ...process.env, ...env },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  child.stdout.on('data', (d) => (output += d));
  child.stderr.on('data', (d) => (output += d));
  return { name, child, output: () => output };
}

async function waitForHttp(url, service, attempts = 200) {
  for (let i = 0; i < attempts; i += 1) {
    if (service.child.exitCode !== null) break;
    try {
      if ((await fetch(url)).ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`${service.name} did not start:\n${service.output()}`);
}

/** Starts the media server and the stand-in that mints its tokens; answers { stop, scrub }. */
export async function startStack() {
  assertPrivateNetwork();
  const dir = mkdtempSync(join(tmpdir(), 'brivan-media-'));
  const media = start('the media server', join(repoRoot, 'scripts/media'), ['run'], {
    BRIVAN_MEDIA_DIR: dir,
    BRIVAN_STANDIN_PORT: portOf(API_URL),
  });
  await waitForHttp(MEDIA_URL.replace(/^ws/, 'http'), media);
  const standin = start('the stand-in', process.execPath, [join(repoRoot, 'standin/server.mjs')], {
    BRIVAN_STANDIN_PORT: portOf(API_URL),
    BRIVAN_MEDIA_KEY_FILE: join(dir, 'keys.yaml'),
  });
  await waitForHttp(`${API_URL}/api/v1/health`, standin);

  // The pair itself, only to take it out of anything shown.
  const secrets = readFileSync(join(dir, 'keys.yaml'), 'utf8')
    .split(/[\s:]+/)
    .filter((s) => s.length >= 8);
  const scrub = (text) =>
    secrets.reduce((out, secret) => out.split(secret).join('***'), String(text));

  return {
    apiUrl: API_URL,
    scrub,
    /** What the two services wrote, with the key pair taken out. */
    output: () => scrub(`--- media server\n${media.output()}\n--- stand-in\n${standin.output()}`),
    async stop() {
      await Promise.all([
        stopProcess(standin.child, { graceMs: 3000 }),
        stopProcess(media.child, { graceMs: 3000 }),
      ]);
      rmSync(dir, { recursive: true, force: true });
    },
  };
}

/**
 * The stack, the built bundle's preview and the voice pages' dev server, each put on `started`
 * as soon as it runs, so that one failing to start still leaves the ones before it to be stopped.
 */
export async function startMediaServices(started) {
  const stack = await startStack();
  started.push(stack);
  const preview = await startPreview();
  started.push(preview);
  const dev = await startDevServer();
  started.push(dev);
  return { stack, preview, dev };
}
