// The real host under Xvfb and a Chromium user in one room: the browser's share plays in the
// host at the rate it is sent, the host shares a window through its native capture and the
// browser plays it at its rate, and leaving the room ends the share.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { waitFor } from '../support/host.mjs';
import { test, waitUntil } from '../support/harness.mjs';
import { startMediaHost } from './support/mediaHost.mjs';
import { ok } from '../support/accounts.mjs';
import {
  DEMO,
  MIRA,
  SLOW,
  SQUAD_HQ,
  join,
  openAsUser,
  openChannel,
  signInHost,
} from './support/voiceApp.mjs';

const { lobby } = SQUAD_HQ;
const GREEN = '#00c000';

/** A plain X window of one colour (its text in the same colour). */
async function colourWindow(desktop, cleanup, title) {
  const child = spawn(
    'xmessage',
    [
      '-title',
      title,
      '-geometry',
      '640x360+60+60',
      '-bg',
      GREEN,
      '-fg',
      GREEN,
      '-buttons',
      '',
      ' ',
    ],
    { env: desktop.env, stdio: 'ignore' },
  );
  cleanup(async () => child.kill('SIGKILL'));
  await waitFor(
    () =>
      new Promise((resolve) => {
        const probe = spawn('xdotool', ['search', '--name', `^${title}$`], { env: desktop.env });
        let out = '';
        probe.stdout.on('data', (d) => (out += d));
        probe.on('exit', () => resolve(out.trim() !== ''));
      }),
    { what: `window ${title}` },
  );
}

/** How many capture threads the host process runs (they carry the name "brivan-capture"). */
function captureThreads(pid) {
  let count = 0;
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    try {
      if (readFileSync(`/proc/${pid}/task/${task}/comm`, 'utf8').trim() === 'brivan-capture') {
        count += 1;
      }
    } catch {
      // The thread ended meanwhile.
    }
  }
  return count;
}

/** The colour at the middle of the first playing video of the page's floating viewer. */
const middleColour = (page) =>
  page.evaluate(() => {
    const video = document.querySelector('.share-pip video');
    if (!video || video.videoWidth === 0) return null;
    const canvas = document.createElement('canvas');
    canvas.width = video.videoWidth;
    canvas.height = video.videoHeight;
    const context = canvas.getContext('2d');
    context.drawImage(video, 0, 0);
    const [r, g, b] = context.getImageData(canvas.width / 2, canvas.height / 2, 1, 1).data;
    return { r, g, b };
  });

/** Video frames the page has sent and decoded, summed over its peer connections. */
const videoFrames = (page) =>
  page.evaluate(async () => {
    let sent = 0;
    let decoded = 0;
    for (const pc of window.__peerConnections ?? []) {
      if (pc.connectionState === 'closed') continue;
      for (const s of (await pc.getStats()).values()) {
        if (s.kind !== 'video') continue;
        if (s.type === 'outbound-rtp') sent += s.framesSent ?? 0;
        if (s.type === 'inbound-rtp') decoded += s.framesDecoded ?? 0;
      }
    }
    return { sent, decoded };
  });

/** Counts, in the host's page, the frames its capture sent over the frame socket. */
const COUNT_HOST_FRAMES = `(() => {
  if (window.__hostFrames !== undefined) return;
  window.__hostFrames = 0;
  const message = Object.getOwnPropertyDescriptor(WebSocket.prototype, 'onmessage');
  Object.defineProperty(WebSocket.prototype, 'onmessage', {
    configurable: true,
    get() { return message.get.call(this); },
    set(handler) {
      const frames = String(this.url).includes('&channel=') && typeof handler === 'function';
      message.set.call(this, !frames ? handler : function (event) {
        if (event.data instanceof ArrayBuffer) window.__hostFrames += 1;
        return handler.call(this, event);
      });
    },
  });
})();`;

/**
 * The share of the frames sent (`sent` counts them) that `viewer` decoded, over a stretch of
 * `frames` sent frames after the first ones arrived. The picture goes out one way only: every
 * video frame the viewer decodes belongs to the share.
 */
async function decodedShare(sent, viewer, frames = 120) {
  await waitUntil(async () => (await videoFrames(viewer)).decoded > 0, 'the first frames', SLOW);
  const sent0 = await sent();
  const decoded0 = (await videoFrames(viewer)).decoded;
  const sent1 = await waitUntil(
    async () => {
      const now = await sent();
      return now >= sent0 + frames && now;
    },
    `${frames} more frames sent`,
    { tries: 2400, interval: 50 },
  );
  const decoded1 = (await videoFrames(viewer)).decoded;
  return {
    ratio: (decoded1 - decoded0) / (sent1 - sent0),
    sent: sent1 - sent0,
    decoded: decoded1 - decoded0,
  };
}

test('a browser share plays in the host at its rate; the host shares a window natively, the viewer sees its colour at its rate; leaving ends the capture', async ({
  baseUrl,
  openBrowser,
  cleanup,
}) => {
  const { page, proc } = await startMediaHost(cleanup, (desktop) =>
    colourWindow(desktop, cleanup, 'Green board'),
  );
  await page.addInitScript(COUNT_HOST_FRAMES);
  await signInHost(page, DEMO, lobby);
  await openChannel(page, lobby);
  await join(page);

  const mira = (await openAsUser(await openBrowser(), baseUrl, MIRA, lobby)).page;
  await openChannel(mira, lobby);
  await join(mira);
  await waitUntil(
    async () => (await ok('GET', '/__test/voice')).participants[lobby.id]?.length === 2,
    'both listed',
    SLOW,
  );

  // The browser shares its screen; the host, in the voice view, decodes what it is sent.
  await mira.locator('.voice-bar').getByRole('button', { name: 'Share Screen' }).click();
  await mira
    .getByRole('dialog', { name: 'Screen Share' })
    .getByRole('button', { name: 'Share', exact: true })
    .click();
  await page.getByRole('button', { name: 'Katil' }).click({ timeout: 60_000 });
  await page.locator(`.share-view__tile[data-identity="${MIRA.id}"] video`).waitFor();
  const inHost = await decodedShare(async () => (await videoFrames(mira)).sent, page);
  assert.ok(
    inHost.ratio >= 2 / 3,
    `the host decoded ${JSON.stringify(inHost)} of the browser's share`,
  );
  await mira.getByRole('button', { name: 'Paylasimi Durdur' }).click();
  await page
    .locator(`.share-view__tile[data-identity="${MIRA.id}"]`)
    .waitFor({ state: 'detached', timeout: 30_000 });

  await mira.locator('.voice-view').getByRole('button', { name: 'Back' }).first().click();

  await page.locator('.voice-bar').getByRole('button', { name: 'Share Screen' }).click();
  const picker = page.getByRole('dialog', { name: 'Screen Share' });
  await picker.getByRole('tab', { name: /^Pencereler \(\d+\)$/ }).click();
  await picker.getByRole('button', { name: 'Green board' }).click();
  await picker.getByRole('button', { name: 'Share', exact: true }).click();

  await mira.getByRole('button', { name: 'Izle' }).click({ timeout: 60_000 });
  const colour = await waitUntil(
    async () => {
      const c = await middleColour(mira);
      return c && c.g > 150 && c.r < 80 && c.b < 80 && c;
    },
    'the window’s green in the decoded picture',
    SLOW,
  );
  assert.ok(colour.g > 150, JSON.stringify(colour));
  assert.equal(captureThreads(proc.pid), 1, 'one capture thread while sharing');
  // Every frame the host's capture sent is decoded at the viewer, but for a few.
  const inBrowser = await decodedShare(() => page.evaluate(() => window.__hostFrames), mira);
  assert.ok(
    inBrowser.ratio >= 2 / 3,
    `the browser decoded ${JSON.stringify(inBrowser)} of the host's share`,
  );

  // Leaving the room ends the share: the host's capture thread ends and the viewer's window goes.
  await page.locator('.voice-bar').getByRole('button', { name: 'Ayril', exact: true }).click();
  await page.getByRole('button', { name: 'Join Voice' }).waitFor({ timeout: 30_000 });
  await waitUntil(() => captureThreads(proc.pid) === 0, 'the capture thread ended', SLOW);
  await mira.getByTestId('share-pip').waitFor({ state: 'detached', timeout: 30_000 });
});
