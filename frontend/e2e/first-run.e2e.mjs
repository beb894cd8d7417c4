// The first run of a newcomer: register with the one-time code read from the
// stand-in's outbox page, then sign in with the demo account the local run prints.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { resolve } from 'node:path';
import { frontendDir } from './support/preview.mjs';
import { API_URL } from './support/session.mjs';
import { screenshot, test } from './support/harness.mjs';

let serial = 0;
const uniqueEmail = () => `newcomer.${process.pid}.${Date.now()}.${(serial += 1)}@brivan.test`;

// The code of the newest message to `email`, read from the outbox page as a person would.
async function codeFromOutbox(context, email) {
  const outbox = await context.newPage();
  try {
    await outbox.goto(`${API_URL}/outbox`);
    const section = outbox.locator('section').filter({
      has: outbox.getByRole('heading', { name: email, exact: true }),
    });
    const code = await section.locator('tbody tr').first().locator('code').textContent();
    assert.match(code ?? '', /^\d{6}$/);
    return code;
  } finally {
    await outbox.close();
  }
}

// The demo account as `scripts/run` prints it.
function printedDemoAccount() {
  const text = execFileSync(
    process.execPath,
    [resolve(frontendDir, '../standin/welcome.mjs'), API_URL],
    {
      encoding: 'utf8',
    },
  );
  const [, email, password] = /^Demo accounts of the stand-in: (\S+) \/ (\S+?),/m.exec(text) ?? [];
  assert.ok(email && password, text);
  assert.ok(text.includes(`${API_URL}/outbox`), 'the outbox address is printed');
  return { email, password };
}

test('a newcomer registers with the code from the outbox page', async ({
  page,
  context,
  baseUrl,
}) => {
  const email = uniqueEmail();
  await page.goto(`${baseUrl}/register`);
  await page.getByLabel('Email').fill(email);
  await page.getByRole('button', { name: 'Send Code' }).click();
  await page.getByText(`We sent a 6-digit code to ${email}`).waitFor();
  const code = await codeFromOutbox(context, email);

  await page.getByRole('group', { name: 'Verification Code' }).getByRole('textbox').first().click();
  await page.keyboard.type(code);
  await page.getByRole('button', { name: 'Verify' }).click();
  await page.getByLabel('Username').fill(`newcomer_${Date.now().toString(36)}${serial}`);
  await page.getByLabel('Password').fill('Newcomer123');
  await page.getByRole('checkbox').nth(0).check();
  await page.getByRole('checkbox').nth(1).check();
  await page.getByRole('button', { name: 'Register' }).click();
  await page.waitForURL(`${baseUrl}/`);
  assert.ok(await page.evaluate(() => localStorage.getItem('brivan_token')));
});

test('a newcomer signs in with the printed demo account', async ({ page, baseUrl }) => {
  const { email, password } = printedDemoAccount();
  await page.goto(`${baseUrl}/login`);
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Password').fill(password);
  await page.getByRole('button', { name: 'Log In' }).click();
  await page.waitForURL(`${baseUrl}/`);
  assert.ok(await page.evaluate(() => localStorage.getItem('brivan_token')));
  await screenshot(page, 'first-run-demo-signed-in');
});
