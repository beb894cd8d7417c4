// The account panels in Debian's Chromium, one account in two browsers A and B: sessions,
// the password change, the data download and the deletion request, online and offline.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { freshAccount, ok } from './support/accounts.mjs';
import { launchBrowser } from './support/browser.mjs';
import { storeSessionBeforeLoad } from './support/session.mjs';
import { screenshot, test, waitUntil } from './support/harness.mjs';

const LONG = { timeout: 30000 };

async function signInWithForm(page, baseUrl, email, password) {
  await page.goto(`${baseUrl}/login`);
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Password').fill(password);
  await page.getByRole('button', { name: 'Log In' }).click();
  await page.waitForURL(`${baseUrl}/`, LONG);
  await page.locator('.main-layout').waitFor(LONG);
}

/** Opens the settings dialog on a tab, once nothing (the start-up splash) covers the layout. */
async function openSettings(page, tab) {
  await page.waitForFunction(
    () => !!document.elementFromPoint(innerWidth / 2, innerHeight / 2)?.closest('.main-layout'),
    null,
    LONG,
  );
  await page.locator('.bottom-bar').getByRole('button', { name: 'Settings' }).click();
  const nav = page.getByRole('navigation', { name: 'Settings' });
  await nav.getByRole('button', { name: tab }).click();
}

const deletionOf = async (email) =>
  (await ok('GET', `/__test/account?email=${encodeURIComponent(email)}`)).deletion;

test('sessions, password change, download and deletion of one account in two browsers', async ({
  page,
  context,
  baseUrl,
}) => {
  // The registration's own session is the oldest, so the first in every list.
  const account = await freshAccount('acct');
  await signInWithForm(page, baseUrl, account.email, account.password);
  const second = await launchBrowser();
  try {
    const other = second.context.pages()[0] ?? (await second.context.newPage());
    await storeSessionBeforeLoad(second.context, account);
    await other.goto(`${baseUrl}/`);
    await other.locator('.main-layout').waitFor(LONG);

    // A marks its own session (the browser's) current, and offers no revoke on it.
    await openSettings(page, 'My Account');
    const rows = page.locator('.account-session');
    await waitUntil(async () => (await rows.count()) === 3, 'three sessions listed');
    const own = rows.filter({ hasText: 'Mozilla' });
    assert.equal(await own.count(), 1);
    assert.equal(await own.locator('.account-session__dot').count(), 1);
    assert.equal(await own.getByRole('button', { name: 'Revoke' }).count(), 0);
    assert.equal(await rows.getByRole('button', { name: 'Revoke' }).count(), 2);
    await screenshot(page, 'account-settings');

    // A ends B's session (the newest, last); B is signed out at its next load.
    await rows.last().getByRole('button', { name: 'Revoke' }).click();
    await waitUntil(async () => (await rows.count()) === 2, 'B left the list');
    await other.reload();
    await other.waitForURL(`${baseUrl}/login`, LONG);

    // Password change with the e-mailed code; B then signs in with the new password.
    const newPassword = 'Fresh9876';
    await page.getByLabel('Current Password').fill(account.password);
    await page.getByRole('button', { name: 'Change Password' }).click();
    await page.getByLabel('Verification Code').waitFor();
    const { code } = await ok(
      'GET',
      `/__test/otp?email=${encodeURIComponent(account.email)}&type=change`,
    );
    await page.getByLabel('Verification Code').fill(code);
    await page.getByLabel('New Password').fill(newPassword);
    await page.getByRole('button', { name: 'Change Password' }).click();
    await page.getByText('Password changed successfully!').waitFor(LONG);
    await signInWithForm(other, baseUrl, account.email, newPassword);

    // The data download arrives under its name with the stand-in's export.
    await page
      .getByRole('navigation', { name: 'Settings' })
      .getByRole('button', { name: 'Data & Privacy' })
      .click();
    const [download] = await Promise.all([
      page.waitForEvent('download', LONG),
      page.getByRole('button', { name: 'Download Data' }).click(),
    ]);
    assert.equal(download.suggestedFilename(), `brivan-data-export-${account.username}.json`);
    const data = JSON.parse(await readFile(await download.path(), 'utf8'));
    assert.equal(data.account.email, account.email);
    assert.equal(data.account.username, account.username);
    assert.ok(!JSON.stringify(data).includes(account.tokens.accessToken));
    await page.getByText('Your data has been downloaded').waitFor(LONG);

    // Offline, the deletion fails with the offline text; the password and the session stay.
    const dialog = page.getByRole('dialog', { name: 'Delete Account' });
    await page.getByRole('button', { name: 'Delete My Account' }).click();
    await dialog.getByLabel('Confirm your password').fill(newPassword);
    await context.setOffline(true);
    await dialog.getByRole('button', { name: 'Delete Account' }).click();
    await dialog.getByRole('alert').getByText('No connection. Check your internet.').waitFor(LONG);
    await context.setOffline(false);
    assert.equal(await dialog.getByLabel('Confirm your password').inputValue(), newPassword);
    assert.ok(await page.evaluate(() => localStorage.getItem('brivan_token')));
    assert.equal(await deletionOf(account.email), null);

    // Online it is scheduled; the next sign-in takes it back.
    await dialog.getByRole('button', { name: 'Delete Account' }).click();
    await page.getByText('Your account will be deleted in 30 days').waitFor(LONG);
    assert.equal(await dialog.count(), 0);
    assert.notEqual(await deletionOf(account.email), null);
    assert.equal(new URL(page.url()).pathname, '/');
    await ok('POST', '/api/v1/auth/login', { email: account.email, password: newPassword });
    assert.equal(await deletionOf(account.email), null);
  } finally {
    await second.close();
  }
});

test('a legal page shows its document and routes its own links', async ({
  page,
  context,
  baseUrl,
}) => {
  await storeSessionBeforeLoad(context);
  await page.goto(`${baseUrl}/legal/community-guidelines`);
  await page.getByRole('heading', { level: 1, name: 'Community Guidelines' }).waitFor(LONG);
  const content = page.locator('.legal-content');
  assert.equal(await content.locator('script, img').count(), 0);
  await content.getByRole('link', { name: 'Terms of Service' }).click();
  await page.waitForURL(`${baseUrl}/legal/terms`, LONG);
  await page.getByRole('heading', { level: 1, name: 'Terms of Service' }).waitFor(LONG);
  // An outside link opens beside the app; the app's page stays where it is.
  const [popup] = await Promise.all([
    context.waitForEvent('page', LONG),
    content.getByRole('link', { name: 'the help centre' }).click(),
  ]);
  await popup.close();
  assert.equal(new URL(page.url()).pathname, '/legal/terms');
});
