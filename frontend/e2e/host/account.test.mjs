// The account's data in the real host: "Download My Data" saves the export in the download
// folder, never over an earlier one, and a legal document's outside link reaches the system
// browser (the host opens no second window).
import assert from 'node:assert/strict';
import { existsSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { freshAccount, ok } from '../support/accounts.mjs';
import { launchHost, startDesktop, waitFor } from '../support/host.mjs';
import { recordingBrowser } from '../support/recordingBrowser.mjs';
import { openSignedIn } from '../support/session.mjs';

let desktop;
let host;
let browser;
let account;

before(async () => {
  desktop = await startDesktop();
  // The system browser is a script that notes the addresses it is given.
  browser = recordingBrowser(desktop);

  account = await freshAccount('hostacct');
  host = await launchHost({ desktop, env: { BROWSER: browser.script } });
  await openSignedIn(host.page, account.tokens);
  await host.page
    .locator('.bottom-bar')
    .getByRole('button', { name: 'Settings' })
    .click({ force: true });
  await host.page
    .getByRole('navigation', { name: 'Settings' })
    .getByRole('button', { name: 'Data & Privacy' })
    .click({ force: true });
});
after(async () => {
  await host?.stop();
  await desktop?.stop();
});

test('"Download My Data" saves the export and a second one leaves the first intact', async () => {
  const folder = join(desktop.home, 'Downloads');
  const base = `brivan-data-export-${account.username}`;
  const files = [`${base}.json`, `${base} (1).json`].map((name) => join(folder, name));
  const contents = [];
  for (const [i, file] of files.entries()) {
    if (i > 0) await ok('POST', '/__test/account/export-reset', { email: account.email });
    await host.page.getByRole('button', { name: 'Download Data' }).click({ force: true });
    await waitFor(() => existsSync(file) && statSync(file).size > 0, { what: `download ${i + 1}` });
    await host.page.getByText('Your data has been downloaded').first().waitFor({ timeout: 20000 });
    contents.push(readFileSync(file, 'utf8'));
  }
  for (const text of contents) assert.equal(JSON.parse(text).account.email, account.email);
  // The first file is as it was written.
  assert.equal(readFileSync(files[0], 'utf8'), contents[0]);
});

test('a legal button shows the document in the app; its outside link reaches the browser', async () => {
  await host.page.getByRole('button', { name: 'Community Guidelines' }).click({ force: true });
  await host.page
    .getByRole('heading', { level: 1, name: 'Community Guidelines' })
    .waitFor({ timeout: 20000 });
  assert.equal(await host.page.locator('.settings-modal').count(), 0);
  assert.equal(new URL(host.page.url()).pathname, '/legal/community-guidelines');
  await host.page.getByRole('link', { name: 'the help centre' }).click({ force: true });
  await waitFor(
    () => browser.opened().some((address) => address.includes('https://example.com/help')),
    {
      what: 'the system browser',
    },
  );
  assert.equal(new URL(host.page.url()).pathname, '/legal/community-guidelines');
});
