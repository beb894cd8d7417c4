// The real host keeps the user's chosen microphone and speaker across a restart, although its
// engine names every device anew in each document.
import assert from 'node:assert/strict';
import { screenshot, test, waitUntil } from '../support/harness.mjs';
import { startDesktop } from '../support/host.mjs';
import { openSettings } from '../support/settingsDialog.mjs';
import { launchMediaHost } from './support/mediaHost.mjs';
import {
  DEMO,
  MIRA,
  SLOW,
  SQUAD_HQ,
  chooseDevice,
  join,
  openAsUser,
  openChannel,
  signInHost,
} from './support/voiceApp.mjs';

const { lobby } = SQUAD_HQ;
const INPUT = 'Fake Audio Input 2';
const OUTPUT = 'Fake Audio Output 1';

/** The stored choices and the ids the engine gives the chosen devices in this document. */
const choices = (page) =>
  page.evaluate(
    async ({ input, output }) => {
      const stored = JSON.parse(localStorage.getItem('brivan_settings') ?? '{}');
      const devices = await navigator.mediaDevices.enumerateDevices();
      const idOf = (kind, label) =>
        devices.find((d) => d.kind === kind && d.label === label)?.deviceId;
      return {
        stored: [stored.audioInputDevice, stored.audioOutputDevice],
        now: [idOf('audioinput', input), idOf('audiooutput', output)],
      };
    },
    { input: INPUT, output: OUTPUT },
  );

test('a chosen microphone and speaker are the same devices after the host restarts', async ({
  baseUrl,
  openBrowser,
  cleanup,
}) => {
  const desktop = await startDesktop();
  cleanup(() => desktop.stop());
  const first = await launchMediaHost(desktop);
  cleanup(() => first.stop());
  await signInHost(first.page, DEMO, lobby);
  await openChannel(first.page, lobby);
  await join(first.page);
  await chooseDevice(first.page, 'input', INPUT);
  await chooseDevice(first.page, 'output', OUTPUT);
  const before = await choices(first.page);
  assert.deepEqual(before.stored, before.now);
  await first.page.locator('.voice-bar__leave').click();
  await first.page.getByRole('button', { name: 'Join Voice' }).waitFor({ timeout: 30_000 });
  await first.stop();

  const host = await launchMediaHost(desktop);
  cleanup(() => host.stop());
  const { page } = host;
  await page.locator('.main-layout').waitFor({ timeout: 30_000 });
  // Before this run has used the microphone, the settings show both choices by name.
  const dialog = await openSettings(page, 'Voice & Video');
  for (const [list, name] of [
    ['Input Device', INPUT],
    ['Output Device', OUTPUT],
  ]) {
    await waitUntil(
      () =>
        dialog
          .getByLabel(list)
          .evaluate((select, wanted) => select.selectedOptions[0]?.textContent === wanted, name),
      `${list} reads ${name}`,
      SLOW,
    );
  }
  await screenshot(page, 'host-devices-settings-after-restart');
  await page.keyboard.press('Escape');
  await dialog.waitFor({ state: 'detached' });
  await openChannel(page, lobby);
  await join(page);
  const mira = await openAsUser(await openBrowser(), baseUrl, MIRA, lobby);
  await openChannel(mira.page, lobby);
  await join(mira.page);

  // The stored ids follow the devices to their new ids; the capture and the players use them.
  const after = await waitUntil(
    async () => {
      const now = await choices(page);
      return now.stored[0] === now.now[0] && now.stored[1] === now.now[1] && now;
    },
    'the stored choices found again',
    SLOW,
  );
  assert.notDeepEqual(after.now, before.now, 'the engine gave the devices new ids');
  await waitUntil(
    () =>
      page.evaluate(
        (sink) =>
          [...document.querySelectorAll('audio')]
            .filter((a) => a.srcObject && !a.dataset.voiceBoost)
            .map((a) => a.sinkId)
            .join() === sink,
        after.now[1],
      ),
    'Mira plays on the chosen speaker',
    SLOW,
  );
  await page.getByRole('button', { name: /^(Mute|Unmute): devices$/ }).click();
  await page
    .getByRole('dialog', { name: 'Input Device' })
    .locator('.audio-popover__device', { hasText: INPUT })
    .waitFor();
  assert.equal(await page.locator('.mic-note').count(), 0, 'no note: nothing fell back');
  await screenshot(page, 'host-devices-after-restart');
});
