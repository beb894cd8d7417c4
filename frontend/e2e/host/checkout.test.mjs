// Checkout in the real host: the payment page's address goes to the desktop's
// opener (a BROWSER script records what it is handed), and a payment made on that
// page ends the app's wait in success.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { privateRuntime, sharedDesktop, waitFor } from '../support/host.mjs';
import { freshAccount, ok } from '../support/accounts.mjs';
import { recordingBrowser } from '../support/recordingBrowser.mjs';
import { SETTINGS, loadSignedIn } from '../support/session.mjs';

const checkoutOrigin = new URL(SETTINGS.checkoutOrigin).origin;

const shared = sharedDesktop();

test('a tier bought in the system browser: the opener gets the address, paying ends the wait', async () => {
  const account = await freshAccount('hostpay');
  const browser = recordingBrowser(shared.desktop);
  const runtime = privateRuntime(shared.desktop);
  const { page } = await shared.launch({
    env: { BROWSER: browser.script, XDG_RUNTIME_DIR: runtime },
  });
  await loadSignedIn(page, account.tokens, '/orbels');
  const ultra = page.getByRole('article', { name: 'Orbels Ultra' });
  await ultra.waitFor({ timeout: 20_000 });
  await waitFor(
    async () =>
      (await ok('GET', `/__test/realtime/sockets?email=${encodeURIComponent(account.email)}`))
        .length === 1,
    { what: 'the realtime connection' },
  );

  await ultra.getByRole('button', { name: 'Subscribe' }).click();
  const dialog = page.getByRole('dialog', { name: 'Orbels Ultra' });
  await dialog.getByRole('button', { name: 'Satın Al' }).click();
  await dialog.getByText('Ödemeniz Bekleniyor...').waitFor();

  const [address] = await waitFor(() => browser.opened().length > 0 && browser.opened(), {
    what: 'the address handed to the opener',
  });
  const url = new URL(address);
  assert.equal(url.origin, checkoutOrigin);
  assert.match(url.pathname, /^\/checkout\/[\w-]+$/);
  const [started] = await ok(
    'GET',
    `/__test/billing/checkouts?email=${encodeURIComponent(account.email)}`,
  );
  assert.equal(url.pathname, `/checkout/${started.id}`);

  // The user pays on the page the browser shows.
  const shown = await fetch(address).then((r) => r.text());
  assert.match(shown, /Orbels Ultra/);
  const paid = await fetch(`${checkoutOrigin}/checkout/${started.id}/pay`, {
    method: 'POST',
    headers: { 'content-type': 'application/x-www-form-urlencoded' },
  });
  assert.equal(paid.status, 200);

  await dialog.getByText('Orbels Ultra aboneliğiniz aktifleştirildi!').waitFor();
  await dialog.waitFor({ state: 'detached' });
  assert.equal(
    await page.locator('.orbels__banner--active p').innerText(),
    'Active Plan: Orbels Ultra',
  );
  assert.deepEqual(browser.opened(), [address]);
});
