// The real host under Xvfb in a voice room: its page gets the (fake) microphone through the
// host's own permission answer, and a Chromium user in the same room hears it.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { test, waitUntil } from '../support/harness.mjs';
import { startMediaHost } from './support/mediaHost.mjs';
import { ok } from '../support/accounts.mjs';
import {
  DEMO,
  MIRA,
  SLOW,
  SQUAD_HQ,
  hearsSomeone,
  join,
  openAsUser,
  openChannel,
  signInHost,
} from './support/voiceApp.mjs';

const { lobby } = SQUAD_HQ;

test('the host page gets the microphone and a Chromium user hears it', async ({
  baseUrl,
  openBrowser,
  cleanup,
}) => {
  const { page } = await startMediaHost(cleanup);
  // The switches take: the engine offers its fake devices, granted by the host.
  const labels = await page.evaluate(async () =>
    (await navigator.mediaDevices.enumerateDevices()).map((d) => d.label),
  );
  assert.ok(
    labels.some((label) => /fake/i.test(label)),
    `fake devices: ${labels.join(', ')}`,
  );

  await signInHost(page, DEMO, lobby);
  await openChannel(page, lobby);
  await join(page);

  const mira = await openAsUser(await openBrowser(), baseUrl, MIRA, lobby);
  await openChannel(mira.page, lobby);
  await join(mira.page);
  await waitUntil(
    async () => (await ok('GET', '/__test/voice')).participants[lobby.id]?.length === 2,
    'both listed',
    SLOW,
  );

  const heard = await hearsSomeone(mira.page);
  assert.ok(heard.gain > 0, 'the Chromium user hears the host');
  for (const pair of heard.pairs) assert.deepEqual(pair, ['127.0.0.1', '127.0.0.1']);
  assert.ok((await hearsSomeone(page)).gain > 0, 'and the host hears the Chromium user');

  // The engine still names itself to the page's libraries, and the app's version follows.
  const agent = await page.evaluate(() => navigator.userAgent);
  assert.match(agent, /Chrome\/102\.[\d.]+ .*Brivan\/\d+\.\d+\.\d+$/, agent);
  const { version } = JSON.parse(await readFile(new URL('../../package.json', import.meta.url)));
  assert.ok(agent.endsWith(`Brivan/${version}`), `${agent} ends in the front end's version`);

  // Leaving takes the microphone's sender off the connection without a complaint.
  const complaints = [];
  page.on('console', (message) => {
    if (/removeTrack|RTCRtpSender/.test(message.text())) complaints.push(message.text());
  });
  await page.locator('.voice-bar__leave').click();
  await page.getByRole('button', { name: 'Join Voice' }).waitFor({ timeout: 30_000 });
  await new Promise((r) => setTimeout(r, 1000));
  assert.deepEqual(complaints, []);
});
