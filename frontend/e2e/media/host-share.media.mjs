// The real host under Xvfb shares a window through its native capture; a Chromium user in
// the same room watches it, and leaving the room ends the share.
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

test('the host shares a window natively; the viewer sees its colour; leaving ends the capture', async ({
  baseUrl,
  openBrowser,
  cleanup,
}) => {
  const { page, proc } = await startMediaHost(cleanup, (desktop) =>
    colourWindow(desktop, cleanup, 'Green board'),
  );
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

  // Leaving the room ends the share: the host's capture thread ends and the viewer's window goes.
  await page.locator('.voice-bar').getByRole('button', { name: 'Ayril', exact: true }).click();
  await page.getByRole('button', { name: 'Join Voice' }).waitFor({ timeout: 30_000 });
  await waitUntil(() => captureThreads(proc.pid) === 0, 'the capture thread ended', SLOW);
  await mira.getByTestId('share-pip').waitFor({ state: 'detached', timeout: 30_000 });
});
