// Shared pieces of the update suites: the test build of the host (a test update
// key, plain HTTP for its loopback endpoint), the stand-in's update controls and
// test installers signed with the test key.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, '../../..');
export const testBinary = join(root, 'build/test-updater/brivan');

const { importKeyPair, generateKeyPair, signBytes } = await import(
  join(root, 'standin/lib/minisign.mjs')
);

/** Builds (or brings up to date) the test build; answers its signing keys. */
export function buildTestHost() {
  execFileSync(join(root, 'scripts/build-test-updater'), {
    stdio: ['ignore', 'inherit', 'inherit'],
  });
  return importKeyPair(readFileSync(join(root, 'build/test-updater/update-keys.json'), 'utf8'));
}

export const otherKeys = () => generateKeyPair();
export { signBytes };

let standinUrl;

/**
 * A stand-in of this suite's own on the port the test build names, so that its
 * update controls touch no other suite.
 */
export async function startStandin() {
  const settings = JSON.parse(readFileSync(join(root, 'build/test-updater/settings.json'), 'utf8'));
  standinUrl = settings.apiUrl;
  const { createStandin } = await import(join(root, 'standin/lib/app.mjs'));
  const standin = await createStandin({ port: Number(new URL(standinUrl).port) });
  await standin.listen();
  return standin;
}

async function control(path, body) {
  const res = await fetch(`${standinUrl}/__test/updates/${path}`, {
    method: body === undefined ? 'GET' : 'POST',
    headers: body === undefined ? {} : { 'content-type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  if (!res.ok) throw new Error(`stand-in control ${path}: ${res.status}`);
  return res.json();
}

export const updates = {
  reset: () => control('reset', {}),
  mode: (mode) => control('mode', mode),
  counts: () => control('counts'),
  /** How each silent check ended: "held" while it lasts, then "abandoned" or "dropped". */
  silent: () => control('silent'),
  /** Offers `version` with `installer` (bytes) and its signature text (or none). */
  publish: ({ version = '0.9.0', installer, minisig, notes, size, publishedAt } = {}) =>
    control('release', {
      version,
      installer: Buffer.from(installer).toString('base64'),
      minisig,
      notes,
      size,
      publishedAt,
    }),
};

/** A private directory for one launch's temporary files and marker. */
export const scratch = () => mkdtempSync(join(tmpdir(), 'brivan-update-test-'));

/** A shell installer that records its run in `marker`. */
export function markerInstaller(marker) {
  return Buffer.from(`#!/bin/sh\nprintf 'installed by %s\\n' "$0" > '${marker}'\n`);
}

/**
 * Calls a download command from the page with a progress channel; answers the
 * events received and the outcome.
 */
export function downloadWithProgress(page, command, args = {}) {
  return page.evaluate(
    async ([cmd, extra]) => {
      const events = [];
      const channel = window.__BRIVAN_IPC__.channel((m) => events.push(m));
      try {
        const value = await window.__BRIVAN_IPC__.invoke(cmd, { ...extra, onEvent: channel });
        return { ok: true, value, events };
      } catch (error) {
        return { ok: false, error: String(error), events };
      } finally {
        channel.close();
      }
    },
    [command, args],
  );
}

/**
 * The instance an update started once `host` had ended: it listens on the same
 * debugging port. Answers its page and a `stop` that ends it.
 */
export async function relaunched(host, { chromium, waitFor }) {
  const endpoint = `http://127.0.0.1:${host.port}`;
  const pageListed = async () => {
    const res = await fetch(`${endpoint}/json`).catch(() => null);
    const list = res?.ok ? await res.json() : [];
    return list.some((t) => t.type === 'page' && t.url.startsWith('app://localhost'));
  };
  await waitFor(pageListed, { what: 'the relaunched instance', timeout: 30000 });
  const browser = await chromium.connectOverCDP(endpoint, { noDefaults: true });
  const page = await waitFor(
    () =>
      browser
        .contexts()
        .flatMap((c) => c.pages())
        .find((p) => p.url().startsWith('app://localhost')),
    { what: 'the relaunched page' },
  );
  await page.waitForFunction(() => !!window.__BRIVAN_IPC__);
  const gone = async () => !(await fetch(`${endpoint}/json`).catch(() => null));
  return {
    page,
    async stop() {
      await page
        .evaluate(() => window.__BRIVAN_IPC__.invoke('plugin:process|exit', { code: 0 }))
        .catch(() => {});
      await browser.close().catch(() => {});
      await waitFor(gone, { what: 'the relaunched instance to end', timeout: 30000 });
    },
  };
}
