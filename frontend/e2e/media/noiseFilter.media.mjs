// The noise filter heard from the other side: Demo's microphone is a recording of voiced
// syllables without pauses (so the gate stays open) over steady noise and keyboard clicks; Mira
// listens. With the switch on, the noise floor between the syllables of what Mira plays falls
// well below the recording's; with it off, it stays near it. Demo speaks from Chromium and
// from the real host.
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join as joinPath } from 'node:path';
import { launchBrowser } from '../support/browser.mjs';
import { test } from '../support/harness.mjs';
import {
  countsGrowth,
  floorAndSpeech,
  inboundCounts,
  receivedLevels,
} from './support/listening.mjs';
import { MEDIA_ARGS } from './support/media.mjs';
import { startMediaHost } from './support/mediaHost.mjs';
import { noisySpeech, writeWav } from './support/noisyRecording.mjs';
import {
  DEMO,
  MIRA,
  SQUAD_HQ,
  hearsSomeone,
  join,
  openAsUser,
  openChannel,
  signInHostWith,
} from './support/voiceApp.mjs';

const { lobby } = SQUAD_HQ;
const NOISE_DBFS = -30;
const LISTEN_MS = 8000;
const RECENT = { channelId: lobby.id, channelName: lobby.name, serverId: SQUAD_HQ.id };

/** The recording, written for the test: voiced syllables without pauses over the noise. */
async function recordingFor({ cleanup }) {
  const folder = await mkdtemp(joinPath(tmpdir(), 'brivan-noisy-'));
  cleanup(() => rm(folder, { recursive: true, force: true }));
  const recording = joinPath(folder, 'noisy.wav');
  await writeWav(recording, noisySpeech({ noiseDbfs: NOISE_DBFS, pauseSeconds: 0 }).mix);
  return recording;
}

/** Keeps what the speaker's page says about its noise filter, for the failure message. */
function filterWarnings(page) {
  const warnings = [];
  page.on('console', (message) => {
    if (/noise suppression/i.test(message.text())) warnings.push(message.text());
  });
  return warnings;
}

/**
 * Mira listens while Demo speaks with the switch off, then on (`speak` puts Demo in the lobby
 * with the switch as given and answers its page); answers the floor and speech levels heard.
 */
async function listenOffThenOn({ context, baseUrl }, speak) {
  const mira = (await openAsUser(context, baseUrl, MIRA, lobby)).page;
  await openChannel(mira, lobby);
  await join(mira);
  await mira.locator('.voice-bar').getByRole('button', { name: 'Mute' }).click();
  const heard = { warnings: [] };
  for (const filterOn of [false, true]) {
    const demo = await speak(filterOn);
    const warnings = filterWarnings(demo);
    await hearsSomeone(mira);
    // The first seconds carry the engine's and the gain control's settling.
    await new Promise((r) => setTimeout(r, 3000));
    const before = await inboundCounts(mira);
    const levels = await receivedLevels(mira, LISTEN_MS);
    heard[filterOn ? 'on' : 'off'] = {
      ...floorAndSpeech(levels),
      inbound: countsGrowth(before, await inboundCounts(mira)),
    };
    heard.warnings.push(...warnings);
    await demo.locator('.voice-bar__leave').click();
    await demo.getByRole('button', { name: 'Join Voice' }).waitFor({ timeout: 30_000 });
  }
  console.log(`    heard: ${JSON.stringify(heard)}`);
  return heard;
}

// With the switch off, stretches of digital silence are no sign of a filter: the chain's own
// gate shuts when it hears nothing above its threshold and the encoder then pauses, and a
// listener on a loaded machine may play out dry for a moment. The noise must still be in every
// frame that carries sound, and sound must come in most of the time.
const MOST_FRAMES_SILENT = 0.5;

function assertFilterHeard(heard) {
  assert.ok(
    heard.off.silentShare < MOST_FRAMES_SILENT,
    `off: sound comes through (${Math.round(heard.off.silentShare * 100)} % of the frames ` +
      `were digital silence; inbound ${JSON.stringify(heard.off.inbound)})`,
  );
  assert.ok(
    heard.off.soundFloor > NOISE_DBFS - 10,
    `off: the noise stays (floor ${heard.off.soundFloor} dBFS, recording ${NOISE_DBFS})`,
  );
  // Against the off floor of what sounded: at least the old bar when the off run was never silent.
  assert.ok(
    heard.on.floor < heard.off.soundFloor - 15,
    `on: the floor falls by at least 15 dB (${heard.on.floor} against ${heard.off.soundFloor}); ` +
      `the speaker said: ${heard.warnings.join(' | ') || 'nothing'}`,
  );
  assert.ok(heard.on.speech > heard.on.floor + 20, 'on: the syllables still come through');
  assert.ok(
    Math.abs(heard.on.speech - heard.off.speech) <= 3,
    `on: the syllables keep their level within 3 dB (${heard.on.speech} against ${heard.off.speech})`,
  );
}

test('from Chromium: with the switch on the noise floor heard falls; off, it stays', async (fixtures) => {
  const recording = await recordingFor(fixtures);
  const heard = await listenOffThenOn(fixtures, async (filterOn) => {
    const browser = await launchBrowser({
      args: [...MEDIA_ARGS, `--use-file-for-fake-audio-capture=${recording}`],
    });
    fixtures.cleanup(browser.close);
    const { page } = await openAsUser(browser.context, fixtures.baseUrl, DEMO, lobby);
    await page.evaluate((on) => {
      const stored = JSON.parse(localStorage.getItem('brivan_settings') ?? '{}');
      const settings = { ...stored, aiNoiseFilterEnabled: on };
      localStorage.setItem('brivan_settings', JSON.stringify(settings));
    }, filterOn);
    await page.reload();
    await page.locator('.main-layout').waitFor({ timeout: 30_000 });
    await openChannel(page, lobby);
    await join(page);
    return page;
  });
  assertFilterHeard(heard);
});

test('from the host: with the switch on the noise floor heard falls; off, it stays', async (fixtures) => {
  const recording = await recordingFor(fixtures);
  const { page } = await startMediaHost(fixtures.cleanup, undefined, {
    flags: [`--use-file-for-fake-audio-capture=${recording}`],
  });
  const heard = await listenOffThenOn(fixtures, async (filterOn) => {
    await signInHostWith(page, DEMO, {
      recentVoiceChannel: RECENT,
      aiNoiseFilterEnabled: filterOn,
    });
    await openChannel(page, lobby);
    await join(page);
    return page;
  });
  assertFilterHeard(heard);
});
