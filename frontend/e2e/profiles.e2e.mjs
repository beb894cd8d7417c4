// Two users in two browsers: B edits the profile, picture and status and links Steam through
// the link page's popup; A sees all of it in B's popover from a shared server's member list, in
// the profile modal and in the side panel of their direct conversation.
import assert from 'node:assert/strict';
import { launchBrowser } from './support/browser.mjs';
import { freshAccount, ok, sharedServer } from './support/chat.mjs';
import { screenshot, test } from './support/harness.mjs';
import { storeSessionBeforeLoad } from './support/session.mjs';
import { openSettings } from './support/settingsDialog.mjs';

const LONG = { timeout: 20_000 };
// A one-pixel PNG and GIF, as the file picker hands them over.
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);
const GIF = Buffer.from('R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==', 'base64');

const toast = (page, text) => page.locator('.toast__message', { hasText: text });

async function signedIn(page, context, baseUrl, account, path = '/') {
  await storeSessionBeforeLoad(context, account);
  await page.goto(`${baseUrl}${path}`);
  await page.locator('.main-layout').waitFor(LONG);
}

async function editProfile(page, name) {
  const avatar = page.getByTestId('avatar-input');
  await avatar.setInputFiles({ name: 'moving.gif', mimeType: 'image/gif', buffer: GIF });
  await toast(page, 'Orbels or higher subscription is required for animated avatars').waitFor();
  await avatar.setInputFiles({ name: 'face.png', mimeType: 'image/png', buffer: PNG });
  await toast(page, 'Avatar updated!').waitFor(LONG);

  await page.getByLabel(/^Display Name/).fill(name);
  await page.getByLabel(/^About Me/).fill('Support main, duo after nine');
  await page.getByPlaceholder('#5B4EFA').fill('#12');
  await page.getByRole('button', { name: 'Save', exact: true }).click();
  await page.getByText('Use # followed by 3 or 6 hexadecimal digits').waitFor();
  await page.getByPlaceholder('#5B4EFA').fill('#1a2b3c');
  await page.getByRole('button', { name: 'Save', exact: true }).click();
  await toast(page, 'Profile updated successfully!').waitFor(LONG);
}

async function setStatus(page) {
  await page.locator('.user-panel__identity').click();
  const card = page.locator('.own-profile');
  await card.getByRole('button', { name: 'Set Status' }).click();
  await card.getByRole('textbox', { name: 'Set Status' }).fill('  climbing to gold  ');
  await card.getByRole('textbox', { name: 'Set Status' }).press('Enter');
  await card.getByText('climbing to gold', { exact: true }).waitFor();
  await card.getByRole('button', { name: 'Do Not Disturb' }).click();
  await card.locator('button[aria-pressed="true"]', { hasText: 'Do Not Disturb' }).waitFor();
  await page.keyboard.press('Escape');
}

async function linkSteam(page, account) {
  const dialog = await openSettings(page, 'Connections');
  const steam = dialog.locator('[data-platform="steam"]');
  await steam.getByText('Bağlı Değil').waitFor(LONG);
  const [popup] = await Promise.all([
    page.waitForEvent('popup'),
    steam.getByRole('button', { name: 'Bağla' }).click(),
  ]);
  await popup.getByLabel('Steam account name').waitFor(LONG);

  // A message of the right type from the page itself (not the popup, not the link page's
  // origin) is no sign of a link.
  await page.evaluate(
    () =>
      new Promise((resolve) => {
        window.postMessage({ type: 'brivan-steam-linked' }, '*');
        setTimeout(resolve, 50);
      }),
  );
  assert.equal(
    await toast(page, 'Steam account linked!').count(),
    0,
    'a forged message is ignored',
  );
  // Still waiting for the real link, not linked.
  await steam.getByText('Waiting for the link to finish…').waitFor();

  await popup.getByLabel('Steam account name').fill(`${account.username}_s`);
  await popup.getByRole('button', { name: 'Link account' }).click();
  await toast(page, 'Steam account linked!').waitFor(LONG);
  await steam.getByText(`Connected as ${account.username}_s`).waitFor(LONG);
  await page.keyboard.press('Escape');
}

test('a profile edited by one user shows to another in popover, modal and DM panel', async ({
  page,
  context,
  baseUrl,
}) => {
  const viewer = await freshAccount('seer');
  const owner = await freshAccount('star');
  const pal = await freshAccount('pal');
  const place = await sharedServer(viewer, [owner]);
  for (const a of [viewer, owner])
    await ok('POST', '/__test/friends', { a: a.email, b: pal.email });
  const displayName = `Star ${owner.username.slice(-4)}`;

  const second = await launchBrowser();
  try {
    const other = second.context.pages()[0] ?? (await second.context.newPage());
    await signedIn(other, second.context, baseUrl, owner, '/profile');
    await editProfile(other, displayName);
    await setStatus(other);
    await linkSteam(other, owner);
    await ok('POST', '/__test/profiles/set', {
      email: owner.email,
      music: {
        spotify: {
          isPlaying: true,
          progressMs: 1000,
          durationMs: 200000,
          gameName: 'Long Night',
          details: 'The Owls',
          trackUrl: 'javascript:alert(1)',
        },
      },
    });

    // The viewer opens the owner's popover from the shared server's member list.
    await signedIn(page, context, baseUrl, viewer);
    await page
      .getByRole('navigation', { name: 'Servers' })
      .getByRole('button', { name: place.server.name, exact: true })
      .click();
    await page.locator('.member-row').filter({ hasText: displayName }).click(LONG);
    const popover = page.locator('.profile-popover');
    await popover.getByText('Support main, duo after nine').waitFor(LONG);
    await popover.getByText('💬 climbing to gold').waitFor();
    await popover.getByText('Do Not Disturb').waitFor();
    await popover.getByText('Long Night').waitFor(LONG);
    assert.equal(
      await popover.locator('.music-card a').count(),
      0,
      'a javascript: track is no link',
    );
    const avatar = await popover.locator('.profile-card__avatar img').first().getAttribute('src');
    assert.match(avatar ?? '', /\/uploads\//);
    await screenshot(page, 'profiles-popover');

    // The modal: the card, the Spotify card, the Steam account and both mutual lists.
    await popover.getByRole('button', { name: 'View Profile' }).click();
    const modal = page.locator('.profile-modal');
    await modal.getByRole('heading', { name: displayName }).waitFor(LONG);
    await modal.locator('[data-testid="music-spotify"]').getByText('Long Night').waitFor();
    await modal.locator('.profile-connections').getByText(`${owner.username}_s`).waitFor();
    await modal.getByRole('tab', { name: 'Mutual Friends (1)' }).click();
    await modal.getByRole('tabpanel').getByText(pal.username).waitFor();
    await modal.getByRole('tab', { name: 'Mutual Servers (1)' }).click();
    await modal.getByRole('tabpanel').getByText(place.server.name).waitFor();
    await screenshot(page, 'profiles-modal');
    await page.keyboard.press('Escape');
    await modal.waitFor({ state: 'detached' });

    // Send Message opens the conversation, with the owner's profile beside it.
    await page.locator('.member-row').filter({ hasText: displayName }).click();
    await popover.getByRole('button', { name: 'Send Message' }).click();
    const panel = page.locator('.dm-profile-panel');
    await panel.getByText('Support main, duo after nine').waitFor(LONG);
    await panel.getByText('💬 climbing to gold').waitFor();
    await panel.locator('.profile-banner-area').waitFor();
    await screenshot(page, 'profiles-dm-panel');
  } finally {
    await second.close();
  }
});
