// Two users of the app in one voice channel on the real media server, in two Chromium
// browsers: they hear each other over loopback, mute, per-user volumes, moderation, and
// the token answers that must or must not change the join.
import assert from 'node:assert/strict';
import { screenshot, test, waitUntil } from '../support/harness.mjs';
import { energyGain } from './support/media.mjs';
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
} from './support/voiceApp.mjs';

const { lobby, stream } = SQUAD_HQ;
const participants = async () => (await ok('GET', '/__test/voice')).participants;

/** Demo and Mira, each in a browser of its own, both in the lobby. */
async function bothInLobby({ context, baseUrl, openBrowser }) {
  const demo = await openAsUser(context, baseUrl, DEMO, lobby);
  const mira = await openAsUser(await openBrowser(), baseUrl, MIRA, lobby);
  for (const user of [demo, mira]) {
    await openChannel(user.page, lobby);
    await join(user.page);
  }
  await waitUntil(async () => (await participants())[lobby.id]?.length === 2, 'both listed', SLOW);
  return { demo: demo.page, mira: mira.page };
}

const tile = (page, account) => page.locator(`.participant-tile[data-identity="${account.id}"]`);

test('two users hear each other over loopback; mute stops it; volume 0 and 150 %', async (fixtures) => {
  const { demo, mira } = await bothInLobby(fixtures);
  for (const page of [demo, mira]) {
    const heard = await hearsSomeone(page);
    assert.ok(heard.gain > 0, 'inbound audio energy rises');
    assert.ok(heard.pairs.length > 0, 'a candidate pair is in use');
    for (const pair of heard.pairs) assert.deepEqual(pair, ['127.0.0.1', '127.0.0.1']);
  }
  await tile(mira, DEMO).waitFor();
  await screenshot(mira, 'voice-room-two-users');

  await demo.locator('.voice-bar').getByRole('button', { name: 'Mute' }).click();
  await waitUntil(
    async () => (await mira.locator('.participant-tile__muted').count()) === 1,
    'muted badge',
    SLOW,
  );
  // What was already on its way (the jitter buffer) plays out first; then a whole window of
  // several of the fake microphone's beeps passes without energy.
  await waitUntil(async () => (await energyGain(mira, 2000)).gain < 1e-4, 'no energy while muted', {
    tries: 10,
    interval: 0,
  });
  await demo.locator('.voice-bar').getByRole('button', { name: 'Unmute' }).click();
  await waitUntil(
    async () => (await energyGain(mira, 500)).gain > 0,
    'heard again after unmuting',
    SLOW,
  );

  // Mira turns Demo down to 0, then up to 150 %.
  const volumeOf = () =>
    mira.evaluate(() =>
      [...document.querySelectorAll('audio')]
        .filter((a) => !a.dataset.voiceBoost)
        .map((a) => [a.volume, a.muted]),
    );
  await tile(mira, DEMO).click({ button: 'right' });
  const slider = mira.getByRole('slider', { name: 'Microphone Volume' });
  await slider.fill('0');
  await waitUntil(
    async () => (await volumeOf()).some(([volume]) => volume === 0),
    'an element at volume 0',
    SLOW,
  );
  assert.deepEqual(await volumeOf(), [[0, false]]);
  await slider.fill('150');
  await waitUntil(
    () => mira.evaluate(() => !!document.querySelector('audio[data-voice-boost="u-demo"]')),
    'a boost element',
    SLOW,
  );
  // The held element is silent; only the boost is heard, once.
  assert.deepEqual(await volumeOf(), [[1, true]]);
  await mira.keyboard.press('Escape');

  // Mira reports Demo from the participant menu; the dialog outlives the menu.
  await tile(mira, DEMO).click({ button: 'right' });
  await mira.getByRole('menuitem', { name: 'Report' }).click();
  const dialog = mira.getByRole('dialog', { name: 'Report' });
  await dialog.getByLabel('Report Reason').selectOption('HARASSMENT');
  await dialog.getByLabel('Description (optional)').fill('  shouting  ');
  await dialog.getByRole('button', { name: 'Submit Report' }).click();
  await dialog.getByText('Report submitted successfully!').waitFor();
  await dialog.waitFor({ state: 'detached' });
  const reports = await ok('GET', `/__test/reports?email=${encodeURIComponent(MIRA.email)}`);
  assert.deepEqual(
    reports.map((r) => [r.targetType, r.targetId, r.reason, r.description]),
    [['USER', DEMO.id, 'HARASSMENT', 'shouting']],
  );
});

test('the owner kicks the other out of the room, then moves them to another channel', async (fixtures) => {
  const { demo, mira } = await bothInLobby(fixtures);
  await tile(mira, DEMO).click({ button: 'right' });
  await mira.getByRole('menuitem', { name: 'Kick from Voice' }).click();
  await demo.getByRole('button', { name: 'Join Voice' }).waitFor({ timeout: 30_000 });
  await mira.getByText('Kullanıcı ses kanalından atıldı').waitFor();
  assert.deepEqual((await participants())[lobby.id], [MIRA.id]);
  await waitUntil(
    async () => (await tile(mira, DEMO).count()) === 0,
    'the kicked user leaves the room',
    SLOW,
  );

  await join(demo);
  await tile(mira, DEMO).waitFor({ timeout: 30_000 });
  await tile(mira, DEMO).click({ button: 'right' });
  await mira.getByRole('menuitem', { name: /Move to Room/ }).hover();
  await mira.getByRole('menuitem', { name: stream.name }).click();
  await mira.getByText('Kullanıcı taşındı').waitFor();
  await demo.locator('.voice-island__name', { hasText: stream.name }).waitFor({ timeout: 30_000 });
  await waitUntil(
    async () => (await tile(mira, DEMO).count()) === 0,
    'the moved user left the lobby room',
    SLOW,
  );
  const lists = await participants();
  assert.deepEqual([lists[lobby.id], lists[stream.id]], [[MIRA.id], [DEMO.id]]);
});

test('without a media server the join view shows why and no join is sent', async ({
  context,
  baseUrl,
}) => {
  await ok('POST', '/__test/voice', { configured: false });
  const { page } = await openAsUser(context, baseUrl, DEMO, lobby);
  await openChannel(page, lobby);
  await page.getByRole('button', { name: 'Join Voice' }).click();
  await page.getByRole('alert').getByText('LiveKit yapılandırılmamış').waitFor();
  assert.equal((await participants())[lobby.id], undefined);
  assert.equal(await page.locator('.voice-view').count(), 0);
});

test('another address in the token answer changes nothing', async (fixtures) => {
  await ok('POST', '/__test/voice', { url: 'ws://127.0.0.1:9' });
  const { demo, mira } = await bothInLobby(fixtures);
  assert.ok((await hearsSomeone(demo)).gain > 0);
  assert.ok((await hearsSomeone(mira)).gain > 0);
});

test('in the smallest window, in a voice room, the composer of a text channel keeps its room', async ({
  context,
  baseUrl,
}) => {
  const { page } = await openAsUser(context, baseUrl, DEMO, lobby);
  await page.setViewportSize({ width: 960, height: 600 });
  await openChannel(page, lobby);
  await join(page);
  // The server's dashboard, then its text channel full size, the room still connected above.
  await page.locator('.voice-header').getByRole('button', { name: 'Back' }).click();
  await page.getByRole('button', { name: 'Büyüt general' }).click();
  await page.getByRole('heading', { name: '# general' }).waitFor();
  const composer = page.locator('.bottom-bar .message-composer');
  await composer.waitFor();
  await page.locator('.bottom-bar .voice-island').waitFor();
  const widths = await page.evaluate(() => {
    const width = (selector) =>
      document.querySelector(selector)?.getBoundingClientRect().width ?? 0;
    return {
      composer: width('.bottom-bar .message-composer'),
      field: width('.bottom-bar .message-composer textarea'),
      island: width('.bottom-bar .voice-island'),
      user: width('.bottom-bar .user-panel'),
      bar: width('.bottom-bar'),
    };
  });
  await screenshot(page, 'voice-smallest-composer');
  // The island and the user panel gave their room: the composer takes more than half the bar.
  assert.ok(widths.composer >= widths.bar / 2 + 40, JSON.stringify(widths));
  assert.ok(widths.field >= 400, JSON.stringify(widths));
});
