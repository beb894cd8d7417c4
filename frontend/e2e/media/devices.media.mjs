// The user's audio devices in a voice room on the real media server: the chosen speaker plays
// every participant, also those who come later and after a switch of views.
import assert from 'node:assert/strict';
import { createServer } from 'node:net';
import { test, waitUntil } from '../support/harness.mjs';
import { ok } from '../support/accounts.mjs';
import { energyGain } from './support/media.mjs';
import { MEDIA_URL } from './support/stack.mjs';
import {
  DEMO,
  MIRA,
  SLOW,
  SQUAD_HQ,
  chooseDevice,
  join,
  openAsUser,
  openChannel,
  watchedMicrophone,
} from './support/voiceApp.mjs';

const { lobby } = SQUAD_HQ;
const participants = async () => (await ok('GET', '/__test/voice')).participants;

/** The remote players of the page (boosts excluded) that hold a stream: [sinkId, …]. */
const players = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('audio')]
      .filter((a) => !a.dataset.voiceBoost && a.srcObject)
      .map((a) => a.sinkId),
  );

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
  const speaker = await chooseDevice(demo, 'output', 'Fake Audio Output 1');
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

test('without a microphone the controls say why and read muted; unmuting and another device capture again', async ({
  context,
  baseUrl,
  openBrowser,
}) => {
  await context.addInitScript(watchedMicrophone('NotFoundError'));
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
  await bar.getByRole('alert').waitFor({ state: 'detached', timeout: 30_000 });
  await bar.getByRole('button', { name: 'Mute', exact: true }).waitFor();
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

/** A TCP port that takes connections and never answers: a media server out of reach. */
async function unansweredPort(cleanup) {
  const sockets = new Set();
  const server = createServer((socket) => {
    sockets.add(socket);
    socket.on('error', () => {});
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  cleanup(async () => {
    for (const socket of sockets) socket.destroy();
    await new Promise((resolve) => server.close(resolve));
  });
  return server.address().port;
}

/** Sends the page's connections to the media server to `port` instead, while `__mediaAway`. */
const mediaServerAt = (mediaPort, port) => `(() => {
  const Native = window.WebSocket;
  if (Native.__redirected) return;
  window.__mediaAway = true;
  const Redirected = function WebSocket(url, protocols) {
    const target = new URL(url, location.href);
    if (window.__mediaAway && target.port === '${mediaPort}') target.port = '${port}';
    return new Native(target.href, protocols);
  };
  Redirected.prototype = Native.prototype;
  Redirected.__redirected = true;
  Object.setPrototypeOf(Redirected, Native);
  window.WebSocket = Redirected;
  const nativeFetch = window.fetch;
  window.fetch = (input, init) => {
    const url = new URL(typeof input === 'string' ? input : input.url, location.href);
    if (window.__mediaAway && url.port === '${mediaPort}') url.port = '${port}';
    return nativeFetch(url.href, init);
  };
})();`;

test('a media server out of reach fails the join with a message; nobody stays listed; a retry works', async ({
  context,
  baseUrl,
  openBrowser,
  cleanup,
}) => {
  const port = await unansweredPort(cleanup);
  await context.addInitScript(mediaServerAt(new URL(MEDIA_URL).port, port));
  const { page: demo } = await openAsUser(context, baseUrl, DEMO, lobby);
  const { page: mira } = await openAsUser(await openBrowser(), baseUrl, MIRA, lobby);
  const listed = async () => (await participants())[lobby.id] ?? [];

  // On the channel: its join view says why.
  await openChannel(demo, lobby);
  await demo.getByRole('button', { name: 'Join Voice' }).click();
  await waitUntil(async () => (await listed()).includes(DEMO.id), 'announced', SLOW);
  const banner = demo.locator('.voice-join').getByRole('alert');
  await banner.getByText('Bağlantı başarısız').waitFor({ timeout: 60_000 });
  await waitUntil(async () => (await listed()).length === 0, 'not listed after the failure', SLOW);
  assert.equal(await demo.locator('.voice-island').count(), 0);

  // Away from it (home): a notice says so.
  await banner.getByRole('button', { name: 'Close' }).click();
  await demo.getByRole('button', { name: 'Join Voice' }).click();
  await waitUntil(async () => (await listed()).includes(DEMO.id), 'announced again', SLOW);
  await demo.getByRole('button', { name: 'Brivan', exact: true }).click();
  await demo
    .locator('.toast--error', { hasText: 'Bağlantı başarısız' })
    .waitFor({ timeout: 60_000 });
  await waitUntil(
    async () => (await listed()).length === 0,
    'not listed after the second failure',
    SLOW,
  );

  // The media server is back: the same join works.
  await demo.evaluate(() => (window.__mediaAway = false));
  await openChannel(demo, lobby);
  await join(demo);
  await openChannel(mira, lobby);
  await join(mira);
  await waitUntil(async () => (await energyGain(mira, 500)).gain > 0, 'Mira hears Demo', SLOW);
  assert.deepEqual((await listed()).sort(), [DEMO.id, MIRA.id]);
});
