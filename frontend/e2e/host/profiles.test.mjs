// Linking Steam in the real host: "Bağla" hands the link page to the desktop's opener (a
// BROWSER script records it), the access token in that address shows in no output of the host,
// and the panel reports the link once the stand-in's page has added the connection.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { privateRuntime, sharedDesktop, waitFor } from '../support/host.mjs';
import { recordingBrowser } from '../support/recordingBrowser.mjs';
import { freshAccount } from '../support/accounts.mjs';
import { API_URL, loadSignedIn } from '../support/session.mjs';
import { openSettings } from '../support/settingsDialog.mjs';

const shared = sharedDesktop();

test('Steam is linked through the system browser, and the token shows in no host output', async () => {
  const account = await freshAccount('hostlink');
  const browser = recordingBrowser(shared.desktop);
  const runtime = privateRuntime(shared.desktop);
  const host = await shared.launch({
    env: { BROWSER: browser.script, XDG_RUNTIME_DIR: runtime },
  });
  const { page } = host;
  await loadSignedIn(page, account.tokens);
  await page.locator('.main-layout').waitFor({ timeout: 20_000 });

  const dialog = await openSettings(page, 'Connections');
  const steam = dialog.locator('[data-platform="steam"]');
  await steam.getByRole('button', { name: 'Bağla' }).click();

  const [address] = await waitFor(() => browser.opened().length > 0 && browser.opened(), {
    what: 'the link page handed to the opener',
  });
  const url = new URL(address);
  assert.equal(`${url.origin}${url.pathname}`, `${API_URL}/api/v1/auth/steam/link`);
  assert.equal(url.searchParams.get('token'), account.tokens.accessToken);

  // The user links the account on the page the browser shows.
  const form = await fetch(address).then((r) => r.text());
  const flow = /name="flow" value="([^"]+)"/.exec(form)?.[1];
  assert.ok(flow, 'the link page shows its form');
  const done = await fetch(
    `${API_URL}/api/v1/auth/steam/link/finish?flow=${encodeURIComponent(flow)}&account=host_steam`,
  );
  assert.equal(done.status, 200);

  await page
    .locator('.toast__message', { hasText: 'Steam account linked!' })
    .waitFor({ timeout: 20_000 });
  await steam.getByText('Connected as host_steam').waitFor();
  assert.deepEqual(browser.opened(), [address]);
  const output = `${host.output.stdout}\n${host.output.stderr}`;
  assert.ok(!output.includes(account.tokens.accessToken), 'the token is in no output of the host');
});
