// Checkout in the real host: the payment page's address goes to the desktop's
// opener (a BROWSER script records what it is handed), and a payment made on that
// page ends the app's wait in success.
import assert from 'node:assert/strict';
import { chmodSync, mkdtempSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { launchHost, repoRoot, startDesktop, waitFor } from '../support/host.mjs';
import { recordingBrowser } from '../support/recordingBrowser.mjs';

const settings = JSON.parse(
  readFileSync(process.env.BRIVAN_SETTINGS ?? resolve(repoRoot, 'config/settings.json'), 'utf8'),
);
const apiUrl = settings.apiUrl.replace(/\/+$/, '');
const checkoutOrigin = new URL(settings.checkoutOrigin).origin;

let desktop;
let host;

before(async () => {
  desktop = await startDesktop();
});
after(async () => {
  await host?.stop();
  await desktop?.stop();
});

async function api(method, path, body) {
  const res = await fetch(`${apiUrl}${path}`, {
    method,
    headers: body ? { 'content-type': 'application/json' } : {},
    body: body ? JSON.stringify(body) : undefined,
  });
  const text = await res.text();
  assert.ok(res.ok, `${method} ${path} answered ${res.status}: ${text}`);
  return text.startsWith('{') || text.startsWith('[') ? JSON.parse(text) : text;
}

async function newAccount() {
  const stamp = `${Date.now().toString(36)}${process.pid}`;
  const email = `host.pay.${stamp}@brivan.test`;
  await api('POST', '/api/v1/auth/otp/send', { email, type: 'register', locale: 'en' });
  const { code } = await api('GET', `/__test/otp?email=${encodeURIComponent(email)}&type=register`);
  const { verificationToken } = await api('POST', '/api/v1/auth/otp/verify', {
    email,
    code,
    type: 'register',
  });
  const { tokens } = await api('POST', '/api/v1/auth/register', {
    email,
    password: 'Secret123',
    username: `hp_${stamp}`.slice(0, 32),
    verificationToken,
    kvkkConsent: true,
    dataProcessingConsent: true,
  });
  return { email, tokens };
}

test('a tier bought in the system browser: the opener gets the address, paying ends the wait', async () => {
  const account = await newAccount();
  const browser = recordingBrowser(desktop);
  const runtime = mkdtempSync(join(desktop.home, 'runtime-'));
  chmodSync(runtime, 0o700);
  host = await launchHost({ desktop, env: { BROWSER: browser.script, XDG_RUNTIME_DIR: runtime } });
  const { page } = host;
  await page.evaluate(({ accessToken, refreshToken }) => {
    localStorage.setItem('brivan_token', accessToken);
    localStorage.setItem('brivan_refresh_token', refreshToken);
    location.assign('/orbels');
  }, account.tokens);
  const ultra = page.getByRole('article', { name: 'Orbels Ultra' });
  await ultra.waitFor({ timeout: 20_000 });
  await waitFor(
    async () =>
      (await api('GET', `/__test/realtime/sockets?email=${encodeURIComponent(account.email)}`))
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
  const [started] = await api(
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
