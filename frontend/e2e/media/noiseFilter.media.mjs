// The noise filter heard from the other side: Demo's microphone is a recording of voiced
// syllables without pauses (so the gate stays open) over steady noise and keyboard clicks; Mira
// listens. With the switch on, the noise floor between the syllables of what Mira plays falls
// well below the recording's; with it off, it stays near it.
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join as joinPath } from 'node:path';
import { launchBrowser } from '../support/browser.mjs';
import { test, waitUntil } from '../support/harness.mjs';
import { floorAndSpeech, receivedLevels } from './support/listening.mjs';
import { MEDIA_ARGS } from './support/media.mjs';
import { noisySpeech, writeWav } from './support/noisyRecording.mjs';
import {
  DEMO,
  MIRA,
  SLOW,
  SQUAD_HQ,
  hearsSomeone,
  join,
  openAsUser,
  openChannel,
} from './support/voiceApp.mjs';

const { lobby } = SQUAD_HQ;
const NOISE_DBFS = -30;
const LISTEN_MS = 8000;

/** Demo's browser with the recording as its microphone, the switch as given, in the lobby. */
async function demoSpeaking({ baseUrl, cleanup }, recording, filterOn) {
  const browser = await launchBrowser({
    args: [...MEDIA_ARGS, `--use-file-for-fake-audio-capture=${recording}`],
  });
  cleanup(browser.close);
  const { page } = await openAsUser(browser.context, baseUrl, DEMO, lobby);
  await page.evaluate((on) => {
    const stored = JSON.parse(localStorage.getItem('brivan_settings') ?? '{}');
    localStorage.setItem(
      'brivan_settings',
      JSON.stringify({ ...stored, aiNoiseFilterEnabled: on }),
    );
  }, filterOn);
  await page.reload();
  await page.locator('.main-layout').waitFor({ timeout: 30_000 });
  await openChannel(page, lobby);
  await join(page);
  return { page, close: browser.close };
}

test('with the switch on the listener hears the noise floor fall; off, it stays', async (fixtures) => {
  const folder = await mkdtemp(joinPath(tmpdir(), 'brivan-noisy-'));
  fixtures.cleanup(() => rm(folder, { recursive: true, force: true }));
  const recording = joinPath(folder, 'noisy.wav');
  await writeWav(recording, noisySpeech({ noiseDbfs: NOISE_DBFS, pauseSeconds: 0 }).mix);

  // Mira listens in the default browser (its own fake microphone stays muted).
  const mira = (await openAsUser(fixtures.context, fixtures.baseUrl, MIRA, lobby)).page;
  await openChannel(mira, lobby);
  await join(mira);
  await mira.locator('.voice-bar').getByRole('button', { name: 'Mute' }).click();

  const heard = {};
  for (const filterOn of [false, true]) {
    const demo = await demoSpeaking(fixtures, recording, filterOn);
    await hearsSomeone(mira);
    if (filterOn) {
      // The filter is attached once the microphone is published; give it that moment.
      await waitUntil(
        () => demo.page.evaluate(() => !document.querySelector('.noise-toggle__note')),
        'no unavailable note',
        SLOW,
      );
    }
    // The first seconds carry the engine's and the gain control's settling.
    await new Promise((r) => setTimeout(r, 3000));
    const levels = await receivedLevels(mira, LISTEN_MS);
    heard[filterOn ? 'on' : 'off'] = floorAndSpeech(levels);
    await demo.page.locator('.voice-bar__leave').click();
    await demo.close();
  }
  console.log(`    heard: ${JSON.stringify(heard)}`);
  assert.ok(
    heard.off.floor > NOISE_DBFS - 10,
    `off: the noise stays (floor ${heard.off.floor} dBFS, recording ${NOISE_DBFS})`,
  );
  assert.ok(
    heard.on.floor < heard.off.floor - 15,
    `on: the floor falls by at least 15 dB (${heard.on.floor} against ${heard.off.floor})`,
  );
  assert.ok(heard.on.speech > heard.on.floor + 20, 'on: the phrases still come through');
});
