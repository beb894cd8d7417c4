// The states a window is left in while its user plays: another window in front holding the
// focus, minimised, and (the host only) closed to the tray. Each helper puts the window of
// one side into the state and answers how to leave it again.
import { startProcess, stopProcess } from '../frontend/e2e/support/processes.mjs';
import { invoke, sleep } from '../frontend/e2e/support/host.mjs';

const STANDIN_URL = process.env.BENCH_STANDIN_URL ?? 'http://127.0.0.1:8787';

/** The plain account that wears one animated ring, made by the stand-in's bench control. */
export async function prepareRingAccount() {
  try {
    const res = await fetch(`${STANDIN_URL}/__test/bench/one-ring`, {
      method: 'POST',
      signal: AbortSignal.timeout(3000),
    });
    if (!res.ok) return null;
    const { email, password } = await res.json();
    return { email, password };
  } catch {
    return null;
  }
}

/** Opens a plain X window over the whole screen, which the window manager gives the focus. */
export async function coverWindow(desktop) {
  const cover = startProcess(
    'xmessage',
    ['-geometry', '1920x1080+0+0', '-title', 'bench-cover', 'A game'],
    { env: desktop.env, stdio: ['ignore', 'ignore', 'ignore'] },
  );
  await sleep(500);
  return {
    async stop() {
      await stopProcess(cover);
    },
  };
}

/** Minimises the window of a side: the host through its window facility, Chromium over CDP. */
export async function minimizeWindow(side, page) {
  if (side === 'brivan') {
    const done = await invoke(page, 'plugin:window|minimize');
    return done.ok ? null : done.error;
  }
  const session = await page.context().newCDPSession(page);
  try {
    const { windowId } = await session.send('Browser.getWindowForTarget');
    await session.send('Browser.setWindowBounds', {
      windowId,
      bounds: { windowState: 'minimized' },
    });
    return null;
  } catch (error) {
    return String(error.message ?? error);
  } finally {
    await session.detach().catch(() => {});
  }
}
