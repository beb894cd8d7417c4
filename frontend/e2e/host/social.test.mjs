// The user and DM menus' copy items in the real host: what they copy reaches the system
// clipboard (read back by pasting it).
import { after, before, test } from 'node:test';
import { freshAccount, ok, sharedServer } from '../support/chat.mjs';
import { launchHost, openChannelFullSize, startDesktop, waitFor } from '../support/host.mjs';
import { openSignedIn, signInTokens } from '../support/session.mjs';

let desktop;
let host;
let owner;
let guest;
let guestId;
let place;

before(async () => {
  desktop = await startDesktop();
  owner = await freshAccount('deskown');
  guest = await freshAccount('deskpal');
  place = await sharedServer(owner, [guest]);
  await ok('POST', `/api/v1/channels/${place.channel.id}/messages`, { content: 'hi' }, guest.token);
  await ok('POST', '/__test/dms', { members: [owner.email, guest.email] });
  guestId = (await ok('GET', '/api/v1/auth/me', undefined, guest.token)).id;

  host = await launchHost({ desktop });
  await openSignedIn(host.page, await signInTokens(owner));
});
after(async () => {
  await host?.stop();
  await desktop?.stop();
});

/** Pastes the system clipboard into a text field and waits for the expected text. */
async function pasted(field, expected) {
  await field.click({ force: true });
  await field.fill('');
  await host.page.keyboard.press('Control+V');
  await waitFor(async () => (await field.inputValue()) === expected, {
    what: `"${expected}" pasted from the clipboard`,
  });
}

test('"Adi Kopyala" of a message author reaches the system clipboard', async () => {
  const page = host.page;
  await openChannelFullSize(page, place.server, place.channel);
  const author = page.locator('.message', { hasText: 'hi' }).locator('.message__author');
  await author.click({ button: 'right', force: true, timeout: 20000 });
  await page.getByRole('menuitem', { name: 'Adi Kopyala' }).click({ force: true });
  await page.getByText('Copied!').first().waitFor({ timeout: 10000 });
  await pasted(page.locator('.bottom-bar .message-composer textarea'), guest.username);
});

test('"Copy User ID" of a DM entry reaches the system clipboard', async () => {
  const page = host.page;
  await page
    .getByRole('navigation', { name: 'Servers' })
    .getByRole('button', { name: 'Brivan' })
    .click({ force: true });
  const entry = page
    .getByRole('navigation', { name: 'Direct Messages' })
    .getByRole('button', { name: new RegExp(guest.username) });
  await entry.click({ button: 'right', force: true, timeout: 20000 });
  await page.getByRole('menuitem', { name: 'Copy User ID' }).click({ force: true });
  await pasted(page.getByRole('textbox', { name: 'Kullanıcı adı girin' }), guestId);
});
