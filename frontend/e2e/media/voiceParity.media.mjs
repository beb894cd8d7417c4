// The voice view draws in the desktop app as in Debian's Chromium: the same account joins the
// same room, first from the real host and then from Chromium at the host window's size, with a
// second user in the room (camera off) so that tiles show; then again with the chat panel open.
// Both users are muted, so that no speaking ring moves and no one's level changes the picture;
// time is held still as for the other screens, and the pictures are compared region by region.
import { ok } from '../support/accounts.mjs';
import { launchBrowser } from '../support/browser.mjs';
import { waitUntil, test } from '../support/harness.mjs';
import { alike, picture } from '../support/parity.mjs';
import { holdStillScript } from '../support/still.mjs';
import { MEDIA_ARGS } from './support/media.mjs';
import { startMediaHost } from './support/mediaHost.mjs';
import {
  DEMO,
  MIRA,
  SLOW,
  SQUAD_HQ,
  join,
  openAsUser,
  openChannel,
  signInHostWith,
} from './support/voiceApp.mjs';

const { lobby } = SQUAD_HQ;
const SETTINGS = {
  recentVoiceChannel: { channelId: lobby.id, channelName: lobby.name, serverId: SQUAD_HQ.id },
  language: 'en',
  muteOnJoin: true,
};

// The message's words (its emoji is drawn apart from them).
const WORDS = 'Herkes burada mı?';
const MESSAGE = `${WORDS} 🎧`;

const inRoom = async () => (await ok('GET', '/__test/voice')).participants[lobby.id] ?? [];

// Joins the room as Demo and waits until both users' tiles show muted and no one speaks, with
// the pointer resting on the channel's name (a place without a hover style).
async function joinMuted(page) {
  await openChannel(page, lobby);
  await join(page);
  await waitUntil(async () => (await inRoom()).length === 2, 'Demo and Mira in the room', SLOW);
  const tiles = page.locator('.voice-view .participant-tile');
  await waitUntil(
    async () =>
      (await tiles.count()) === 2 &&
      (await tiles.locator('.participant-tile__muted').count()) === 2 &&
      (await page.locator('.participant-tile__face--speaking').count()) === 0,
    'both tiles muted and silent',
    SLOW,
  );
  await page.locator('.voice-header__name').hover();
}

// Opens the voice view's chat panel, with the message Mira left in the channel.
async function openChat(page) {
  await page.locator('.voice-header__chat').click();
  await page.locator('.voice-chat').getByText(WORDS).waitFor({ timeout: 20_000 });
  await page.locator('.voice-bar__composer').waitFor();
  await page.locator('.voice-header__name').hover();
}

test('the voice view draws in the host as in Chromium', async ({
  baseUrl,
  openBrowser,
  cleanup,
}) => {
  const mira = await openAsUser(await openBrowser(), baseUrl, MIRA, lobby);
  await openChannel(mira.page, lobby);
  await join(mira.page);
  await mira.page.locator('.voice-bar__button').first().click();
  await ok(
    'POST',
    `/api/v1/channels/${lobby.id}/messages`,
    { content: MESSAGE },
    mira.tokens.accessToken,
  );

  const host = await startMediaHost(cleanup);
  await host.page.context().addInitScript(holdStillScript);
  await signInHostWith(host.page, DEMO, SETTINGS);
  // Signed in, the host takes its medium window once: the size the picture is taken at.
  await waitUntil(() => host.page.evaluate(() => outerWidth === 1440), 'the medium window', SLOW);
  await joinMuted(host.page);
  const size = await host.page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
  const inHost = await picture(host.page);
  await openChat(host.page);
  const chatInHost = await picture(host.page);
  await host.page.locator('.voice-bar__leave').click();
  await waitUntil(async () => (await inRoom()).length === 1, 'Demo out of the room', SLOW);

  const { context, close } = await launchBrowser({
    viewport: size,
    args: MEDIA_ARGS,
    scrollbars: true,
  });
  cleanup(close);
  await context.addInitScript(holdStillScript);
  const page = context.pages()[0] ?? (await context.newPage());
  await page.goto(`${baseUrl}/login`);
  await signInHostWith(page, DEMO, SETTINGS);
  await joinMuted(page);
  await alike(page, 'voice', inHost, await picture(page));
  await openChat(page);
  await alike(page, 'voice-chat', chatInHost, await picture(page));
});
