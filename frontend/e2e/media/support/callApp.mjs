// Direct calls between two users of the app, each in a browser (or the host) of its own.
import { waitUntil } from '../../support/harness.mjs';
import { ok } from '../../support/accounts.mjs';
import { SLOW } from './voiceApp.mjs';

// The demo accounts' own conversation.
export const DEMO_DM = 'dm-demo';

/** Who is in the media room of a DM's call, as the media server lists them. */
export const callRoomIdentities = async (dmChannelId = DEMO_DM) =>
  (await ok('GET', `/__test/voice/dm-call/${dmChannelId}`)).participants.sort();

/** Waits until the call's media room holds exactly these users. */
export const roomHolds = (ids, dmChannelId = DEMO_DM) =>
  waitUntil(
    async () =>
      JSON.stringify(await callRoomIdentities(dmChannelId)) === JSON.stringify([...ids].sort()),
    `the call room holds ${ids.join(', ') || 'nobody'}`,
    SLOW,
  );

/** Opens the conversation with the user named from the DM list of the home screen. */
export async function openDm(page, name) {
  await page.locator('.dm-list .dm-entry', { hasText: name }).click({ timeout: 30_000 });
  await page.locator('.dm-conversation .dm-header').waitFor({ timeout: 30_000 });
}

export const callButton = (page) =>
  page.locator('.dm-header').getByRole('button', { name: 'Start Call' });
export const callBar = (page) => page.locator('.dm-call-bar');
export const ringing = (page) => page.getByRole('alertdialog', { name: 'Incoming Call' });
