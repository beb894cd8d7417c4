// Accounts, a shared server and the open channel for the chat suites: each test gets users and a
// server of its own, so no other test shares its rooms.
import { waitUntil } from './harness.mjs';
import { SLOW, freshAccount as registered, ok, socketsOf } from './accounts.mjs';
import { signInTokens, storeSessionBeforeLoad } from './session.mjs';

export { SLOW, call, ok, socketsOf } from './accounts.mjs';
let serial = 0;

/** A new account: { email, password, username, id, token }, the token of a sign-in of its own. */
export async function freshAccount(prefix) {
  serial += 1;
  const { email, password, username, id } = await registered(prefix);
  const { accessToken } = await signInTokens({ email, password });
  return { email, password, username, id, token: accessToken };
}

/** A server of `owner` that every guest joined: { server, channel } (its text channel). */
export async function sharedServer(owner, guests, name = `Chat ${serial}`) {
  const server = await ok('POST', '/api/v1/servers', { name }, owner.token);
  for (const guest of guests)
    await ok('POST', `/api/v1/servers/join/${server.inviteCode}`, undefined, guest.token);
  const channels = await ok('GET', `/api/v1/servers/${server.id}/channels`, undefined, owner.token);
  return { server, channel: channels.find((c) => c.type === 'TEXT') };
}

/** Waits until the account's one connection is in the channel's room. */
export const inRoom = (account, channelId) =>
  waitUntil(
    async () => {
      const sockets = await socketsOf(account);
      return sockets.length === 1 && sockets[0].rooms.includes(`channel:${channelId}`);
    },
    `${account.username} in the room of ${channelId}`,
    SLOW,
  );

/** Opens the app signed in as the account and selects the server: its dashboard shows. */
export async function openServer(page, context, baseUrl, account, server) {
  await storeSessionBeforeLoad(context, account);
  await page.goto(`${baseUrl}/`);
  await page.locator('.main-layout').waitFor();
  await page
    .getByRole('navigation', { name: 'Servers' })
    .getByRole('button', { name: server.name, exact: true })
    .click();
}

/** Opens the app signed in as the account, selects the server and opens its text channel. */
export async function openChannel(page, context, baseUrl, account, { server, channel }) {
  await storeSessionBeforeLoad(context, account);
  await page.goto(`${baseUrl}/`);
  await page.locator('.main-layout').waitFor();
  const rail = page.getByRole('navigation', { name: 'Servers' });
  await rail.getByRole('button', { name: server.name, exact: true }).click();
  await page.getByRole('button', { name: `Büyüt ${channel.name}` }).click();
  await page.getByRole('heading', { name: `# ${channel.name}` }).waitFor();
  await inRoom(account, channel.id);
}

export const composer = (page) => page.locator('.bottom-bar .message-composer textarea');

/** Types a message into the bottom bar's composer and sends it with Enter. */
export async function send(page, text) {
  const box = composer(page);
  await box.click();
  await box.fill(text);
  await box.press('Enter');
}

/** The row of the newest message whose own text (not a quote of it) holds `text`. */
export const row = (page, text) =>
  page
    .locator('.message')
    .filter({ has: page.locator('.message-text', { hasText: text }) })
    .last();
