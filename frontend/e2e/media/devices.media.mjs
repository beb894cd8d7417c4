// The user's audio devices in a voice room on the real media server: the chosen speaker plays
// every participant, also those who come later and after a switch of views.
import assert from 'node:assert/strict';
import { test, waitUntil } from '../support/harness.mjs';
import { ok } from '../support/accounts.mjs';
import { energyGain } from './support/media.mjs';
import { DEMO, MIRA, SLOW, SQUAD_HQ, join, openAsUser, openChannel } from './support/voiceApp.mjs';

const { lobby } = SQUAD_HQ;
const participants = async () => (await ok('GET', '/__test/voice')).participants;

/** The remote players of the page (boosts excluded) that hold a stream: [sinkId, …]. */
const players = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('audio')]
      .filter((a) => !a.dataset.voiceBoost && a.srcObject)
      .map((a) => a.sinkId),
  );

/** Chooses an output device by its label in the user panel's popover; answers its id. */
async function chooseOutput(page, label) {
  await page.getByRole('button', { name: /^(Deafen|Undeafen): devices$/ }).click();
  const popover = page.getByRole('dialog', { name: 'Output Device' });
  await popover.locator('.audio-popover__head').click();
  await popover.getByRole('option', { name: label }).click();
  await page.keyboard.press('Escape');
  return page.evaluate(
    async (wanted) =>
      (await navigator.mediaDevices.enumerateDevices()).find(
        (d) => d.kind === 'audiooutput' && d.label === wanted,
      )?.deviceId,
    label,
  );
}

const allOn = async (page, sinkId, count) => {
  const sinks = await players(page);
  return sinks.length === count && sinks.every((s) => s === sinkId);
};

test('the chosen speaker plays whoever joins later, after a switch of views and a rejoin', async ({
  context,
  baseUrl,
  openBrowser,
}) => {
  const { page: demo } = await openAsUser(context, baseUrl, DEMO, lobby);
  await openChannel(demo, lobby);
  await join(demo);
  const speaker = await chooseOutput(demo, 'Fake Audio Output 1');
  assert.ok(speaker && speaker !== 'default', 'the fake speaker is listed');

  const { page: mira } = await openAsUser(await openBrowser(), baseUrl, MIRA, lobby);
  await openChannel(mira, lobby);
  await join(mira);
  await waitUntil(() => allOn(demo, speaker, 1), 'the later participant on the speaker', SLOW);

  // The dashboard's hidden players and the voice view's own.
  await demo.getByRole('button', { name: 'Back' }).click();
  await demo.locator('.voice-view').waitFor({ state: 'detached' });
  await waitUntil(() => allOn(demo, speaker, 1), 'the hidden player on the speaker', SLOW);
  await demo.locator('.voice-island').click();
  await demo.locator('.voice-view').waitFor();
  await waitUntil(() => allOn(demo, speaker, 1), 'the view player on the speaker', SLOW);

  // Mira leaves and comes back; then Demo does.
  await mira.getByRole('button', { name: 'Leave Voice' }).first().click();
  await waitUntil(async () => (await players(demo)).length === 0, 'Mira gone', SLOW);
  await join(mira);
  await waitUntil(() => allOn(demo, speaker, 1), 'the rejoined participant on the speaker', SLOW);
  await demo.getByRole('button', { name: 'Leave Voice' }).first().click();
  await demo.getByRole('button', { name: 'Join Voice' }).waitFor({ timeout: 30_000 });
  await join(demo);
  await waitUntil(() => allOn(demo, speaker, 1), 'the own rejoin on the speaker', SLOW);
  await waitUntil(
    async () => (await participants())[lobby.id]?.length === 2,
    'both listed again',
    SLOW,
  );
});

// The page's microphone fails with the error named in `window.__micFails` (none: it works);
// every device id asked for is kept in `window.__micAsked`.
const FLAKY_MICROPHONE = `(() => {
  const media = navigator.mediaDevices;
  if (!media || media.__flaky) return;
  media.__flaky = true;
  window.__micFails = 'NotFoundError';
  window.__micAsked = [];
  const real = media.getUserMedia.bind(media);
  media.getUserMedia = (constraints) => {
    if (!constraints?.audio) return real(constraints);
    window.__micAsked.push(constraints.audio.deviceId?.exact ?? 'default');
    if (window.__micFails) return Promise.reject(new DOMException('no microphone', window.__micFails));
    return real(constraints);
  };
})();`;

test('without a microphone the controls say why and read muted; unmuting and another device capture again', async ({
  context,
  baseUrl,
  openBrowser,
}) => {
  await context.addInitScript(FLAKY_MICROPHONE);
  const { page: demo } = await openAsUser(context, baseUrl, DEMO, lobby);
  const { page: mira } = await openAsUser(await openBrowser(), baseUrl, MIRA, lobby);
  await openChannel(mira, lobby);
  await join(mira);
  await openChannel(demo, lobby);
  await join(demo);

  const bar = demo.locator('.voice-bar');
  await bar.getByRole('alert').getByText('No microphone found').waitFor();
  await bar.getByRole('button', { name: 'Unmute' }).waitFor();
  await demo.locator('.user-panel').getByRole('button', { name: 'Unmute', exact: true }).waitFor();
  await mira
    .locator(`.participant-tile[data-identity="${DEMO.id}"] .participant-tile__muted`)
    .waitFor();

  // Still none: unmuting tries again, and says so again.
  const asked = () => demo.evaluate(() => window.__micAsked.length);
  const before = await asked();
  await bar.getByRole('button', { name: 'Unmute' }).click();
  await waitUntil(async () => (await asked()) > before, 'a new capture attempt', SLOW);
  await bar.getByRole('button', { name: 'Unmute' }).waitFor();
  await bar.getByRole('alert').waitFor();

  // The microphone is plugged in: unmuting captures it, and Mira hears Demo.
  await demo.evaluate(() => (window.__micFails = null));
  await bar.getByRole('button', { name: 'Unmute' }).click();
  await bar.getByRole('button', { name: 'Mute', exact: true }).waitFor();
  assert.equal(await bar.getByRole('alert').count(), 0);
  await waitUntil(async () => (await energyGain(mira, 500)).gain > 0, 'Mira hears Demo', SLOW);

  // Another input during the call is captured at once and goes out in place of the first.
  await demo.getByRole('button', { name: /^(Mute|Unmute): devices$/ }).click();
  const popover = demo.getByRole('dialog', { name: 'Input Device' });
  await popover.locator('.audio-popover__head').click();
  await popover.getByRole('option', { name: 'Fake Audio Input 2' }).click();
  await demo.keyboard.press('Escape');
  const second = await demo.evaluate(
    async () =>
      (await navigator.mediaDevices.enumerateDevices()).find(
        (d) => d.kind === 'audioinput' && d.label === 'Fake Audio Input 2',
      )?.deviceId,
  );
  await waitUntil(
    () => demo.evaluate((id) => window.__micAsked.at(-1) === id, second),
    'the new input captured',
    SLOW,
  );
  await waitUntil(async () => (await energyGain(mira, 500)).gain > 0, 'still heard', SLOW);
});
