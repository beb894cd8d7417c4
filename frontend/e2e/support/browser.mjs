// Launches Debian's Chromium through playwright-core with a fresh profile.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

export const CHROMIUM_PATH = process.env.BRIVAN_CHROMIUM ?? '/usr/bin/chromium';

export const CHROMIUM_ARGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

/**
 * Resolves to { context, close }; every call gets its own profile directory. `args` adds
 * switches; `scrollbars` shows scroll bars as a window does (headless Chromium hides them).
 */
export async function launchBrowser({
  viewport = { width: 1280, height: 800 },
  args = [],
  scrollbars = false,
} = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'brivan-e2e-'));
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: CHROMIUM_PATH,
      headless: true,
      args: [...CHROMIUM_ARGS, ...args],
      ...(scrollbars ? { ignoreDefaultArgs: ['--hide-scrollbars'] } : {}),
      viewport,
      timeout: 60000,
    });
  } catch (error) {
    await rm(profile, { recursive: true, force: true });
    throw error;
  }
  const close = async () => {
    await context.close().catch(() => {});
    await rm(profile, { recursive: true, force: true });
  };
  return { context, close };
}

// Chromium 102 (the host's engine) lacks Element.checkVisibility, which Playwright's
// visibility checks call. The host-mode suite evaluates this into each utility world.
export const CHECK_VISIBILITY_POLYFILL = `(() => {
  if (typeof Element === 'undefined' || Element.prototype.checkVisibility) return;
  Element.prototype.checkVisibility = function checkVisibility() {
    if (!this.isConnected) return false;
    const style = getComputedStyle(this);
    if (style.display === 'none' || style.visibility === 'hidden') return false;
    const rect = this.getBoundingClientRect();
    return rect.width > 0 || rect.height > 0 || this.getClientRects().length > 0;
  };
})();`;
