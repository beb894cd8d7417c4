// What the voice view offers beside the sound, between two users in one voice channel: the
// channel's chat in the voice view, and a friend request from the participant menu.
import assert from 'node:assert/strict';
import { ok } from '../support/accounts.mjs';
import { screenshot, test, waitUntil } from '../support/harness.mjs';
import { signInTokens } from '../support/session.mjs';
import { DEMO, MIRA, SLOW, SQUAD_HQ, join, openAsUser, openChannel } from './support/voiceApp.mjs';

const { lobby } = SQUAD_HQ;
const participants = async () => (await ok('GET', '/__test/voice')).participants;

/** Demo and Mira, each in a browser of its own, both in the lobby's voice view. */
async function bothInLobby({ context, baseUrl, openBrowser }) {
  const demo = await openAsUser(context, baseUrl, DEMO, lobby);
  const mira = await openAsUser(await openBrowser(), baseUrl, MIRA, lobby);
  for (const user of [demo, mira]) {
    await openChannel(user.page, lobby);
    await join(user.page);
  }
  await waitUntil(async () => (await participants())[lobby.id]?.length === 2, 'both listed', SLOW);
  return { demo, mira };
}

/** The voice view's chat panel, opened by its toggle in the control bar when it is closed. */
async function openChat(page) {
  const panel = page.locator('.voice-chat');
  if ((await panel.count()) === 0)
    await page.locator('.voice-bar').getByRole('button', { name: 'Sohbet' }).click();
  await panel.waitFor();
  return panel;
}

test('a message typed in the voice view reaches the other voice view and the channel', async (fixtures) => {
  const { demo, mira } = await bothInLobby(fixtures);
  const demoChat = await openChat(demo.page);
  const miraChat = await openChat(mira.page);
  await demoChat.getByText('No messages yet').waitFor();

  const composer = demo.page.locator('.voice-bar__composer').getByRole('textbox');
  assert.equal(await composer.getAttribute('placeholder'), lobby.name);
  await composer.fill('gg, one more round?');
  await composer.press('Enter');
  await demoChat.getByText('gg, one more round?').waitFor({ timeout: 30_000 });
  assert.equal(await composer.inputValue(), '');
  await miraChat.getByText('gg, one more round?').waitFor({ timeout: 30_000 });
  await miraChat.getByText(DEMO.name).first().waitFor();
  await screenshot(mira.page, 'voice-chat-message');

  const page = await ok(
    'GET',
    `/api/v1/channels/${lobby.id}/messages?limit=50`,
    undefined,
    mira.tokens.accessToken,
  );
  assert.deepEqual(
    page.messages.map((m) => [m.userId, m.content]),
    [[DEMO.id, 'gg, one more round?']],
  );

  // Mira answers; Demo's panel follows.
  const answer = mira.page.locator('.voice-bar__composer').getByRole('textbox');
  await answer.fill('sure');
  await answer.press('Enter');
  await demoChat.getByText('sure').waitFor({ timeout: 30_000 });
});

test('Add Friend in the participant menu reaches the other user, who accepts', async (fixtures) => {
  // The demo accounts start as friends: Mira ends that first (the reset after the test restores it).
  const first = await signInTokens(MIRA);
  await ok('DELETE', `/api/v1/friends/${DEMO.id}`, undefined, first.accessToken);
  const { demo, mira } = await bothInLobby(fixtures);
  const tile = mira.page.locator(`.participant-tile[data-identity="${DEMO.id}"]`);
  await tile.waitFor({ timeout: 30_000 });
  await tile.click({ button: 'right' });
  await mira.page.getByRole('menuitem', { name: 'Arkadaş Ekle' }).click();
  await mira.page.getByText('Arkadaşlık isteği gönderildi').waitFor();

  // Demo sees the request on the home screen and accepts it; the voice room stays.
  await demo.page.getByRole('button', { name: 'Brivan' }).click();
  const row = demo.page.locator('.home-incoming__row', { hasText: MIRA.name.toLowerCase() });
  await row.getByRole('button', { name: 'Accept' }).click({ timeout: 30_000 });
  await row.waitFor({ state: 'detached', timeout: 30_000 });
  const friends = await ok('GET', '/api/v1/friends', undefined, mira.tokens.accessToken);
  assert.ok(JSON.stringify(friends).includes(DEMO.id), 'Demo is among Mira’s friends');

  // Now friends: the menu offers no friend item any more.
  await waitUntil(
    async () => {
      await tile.click({ button: 'right' });
      const items = await mira.page.getByRole('menuitem').allTextContents();
      await mira.page.keyboard.press('Escape');
      return items.includes('View Profile') && !items.includes('Arkadaş Ekle');
    },
    'no Add Friend for a friend',
    SLOW,
  );
});
