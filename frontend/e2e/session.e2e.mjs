// Sign-up, sign-in, restarts, password reset and the browser sign-in popup, in
// Debian's Chromium against the stand-in named by the build's settings.
import assert from 'node:assert/strict';
import { screenshot, test, waitUntil } from './support/harness.mjs';
import { API_URL, loadSignedIn, signInTokens } from './support/session.mjs';

let serial = 0;
const uniqueEmail = (name) => `${name}.${process.pid}.${Date.now()}.${(serial += 1)}@brivan.test`;
const uniqueName = (name) => `${name}_${Date.now().toString(36)}${serial}`.slice(0, 32);

async function lastCode(email, type) {
  const res = await fetch(`${API_URL}/__test/otp?email=${encodeURIComponent(email)}&type=${type}`);
  assert.equal(res.status, 200, `a ${type} code for ${email}`);
  return (await res.json()).code;
}

const storedToken = (page) => page.evaluate(() => localStorage.getItem('brivan_token'));

async function typeCode(page, code) {
  await page.getByRole('group', { name: 'Verification Code' }).getByRole('textbox').first().click();
  await page.keyboard.type(code);
}

/** On the details step: a fresh name made of `name`, a password, both consents, Register. */
async function registerWithDetails(page, baseUrl, name) {
  await page.getByLabel('Username').fill(uniqueName(name));
  await page.getByLabel('Password').fill('Secret123');
  await page.getByRole('checkbox').nth(0).check();
  await page.getByRole('checkbox').nth(1).check();
  await page.getByRole('button', { name: 'Register' }).click();
  await page.waitForURL(`${baseUrl}/`);
}

async function registerThroughForm(page, baseUrl, { email, username, password }) {
  await page.goto(`${baseUrl}/register`);
  await page.getByLabel('Email').fill(email);
  await page.getByRole('button', { name: 'Send Code' }).click();
  await page.getByText(`We sent a 6-digit code to ${email}`).waitFor();
  await typeCode(page, await lastCode(email, 'register'));
  await page.getByRole('button', { name: 'Verify' }).click();
  await page.getByLabel('Username').fill(username);
  await page.getByLabel('Password').fill(password);
  const register = page.getByRole('button', { name: 'Register' });
  assert.equal(await register.isDisabled(), true, 'disabled until both consents are ticked');
  await page.getByRole('checkbox').nth(0).check();
  await page.getByRole('checkbox').nth(1).check();
  await register.click();
  await page.waitForURL(`${baseUrl}/`);
}

async function signIn(page, baseUrl, email, password) {
  await page.goto(`${baseUrl}/login`);
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Password').fill(password);
  await page.getByRole('button', { name: 'Log In' }).click();
}

test('register with a code, then stay signed in across a restart', async ({ page, baseUrl }) => {
  const email = uniqueEmail('nova');
  await registerThroughForm(page, baseUrl, {
    email,
    username: uniqueName('nova'),
    password: 'Secret123',
  });
  assert.ok(await storedToken(page));

  await page.reload();
  await waitUntil(async () => (await page.evaluate(() => location.pathname)) === '/', 'still at /');
  await page.getByRole('heading', { name: 'BRIVAN' }).waitFor({ state: 'detached' });
  assert.ok(await storedToken(page), 'the session survives the restart');
  await screenshot(page, 'session-signed-in');
});

test('back and forward through registration keeps the proven address and registers', async ({
  page,
  baseUrl,
}) => {
  const email = uniqueEmail('back');
  await page.goto(`${baseUrl}/register`);
  await page.getByLabel('Email').fill(email);
  await page.getByRole('button', { name: 'Send Code' }).click();
  await page.getByText(`We sent a 6-digit code to ${email}`).waitFor();
  await typeCode(page, await lastCode(email, 'register'));
  await page.getByRole('button', { name: 'Verify' }).click();
  await page.getByLabel('Username').waitFor();

  // Back to the code, on again; back to the address, on again.
  await page.getByRole('button', { name: '← Back' }).click();
  await page.getByRole('button', { name: 'Verify' }).click();
  await page.getByLabel('Username').waitFor();
  await page.getByRole('button', { name: '← Back' }).click();
  await page.getByRole('button', { name: 'Verify' }).waitFor();
  await page.getByRole('button', { name: '← Back' }).click();
  await page.getByRole('button', { name: 'Send Code' }).click();

  await registerWithDetails(page, baseUrl, 'back');
  assert.ok(await storedToken(page));
});

test('a wrong password stays on the sign-in screen with the server reason', async ({
  page,
  baseUrl,
}) => {
  await signIn(page, baseUrl, 'demo@brivan.test', 'Wrong1234');
  await page.getByRole('alert').filter({ hasText: 'Invalid email or password' }).waitFor();
  assert.equal(await storedToken(page), null);
  assert.match(page.url(), /\/login$/);
});

test('reset the password with a code, then sign in with the new one', async ({ page, baseUrl }) => {
  const email = uniqueEmail('reset');
  await registerThroughForm(page, baseUrl, {
    email,
    username: uniqueName('reset'),
    password: 'Before123',
  });
  await page.evaluate(() => localStorage.clear());

  await page.goto(`${baseUrl}/forgot-password`);
  await page.getByLabel('Email').fill(email);
  await page.getByRole('button', { name: 'Send Code' }).click();
  // The code exists once the page's request for it has been answered: wait for the code step.
  await page.getByText(`We sent a 6-digit code to ${email}`).waitFor();
  await typeCode(page, await lastCode(email, 'reset'));
  await page.getByRole('button', { name: 'Verify' }).click();
  await page.getByLabel('New Password').fill('After1234');
  await page.getByLabel('Confirm Password').fill('After1234');
  await page.getByRole('button', { name: 'Reset Password' }).click();
  await page.getByText('Your password has been reset!').waitFor();

  await signIn(page, baseUrl, email, 'Before123');
  await page.getByRole('alert').filter({ hasText: 'Invalid email or password' }).waitFor();
  await signIn(page, baseUrl, email, 'After1234');
  await page.waitForURL(`${baseUrl}/`);
  assert.ok(await storedToken(page));
});

test('a reset code for an unknown address still moves on to the code step', async ({
  page,
  baseUrl,
}) => {
  await page.goto(`${baseUrl}/forgot-password`);
  await page.getByLabel('Email').fill(uniqueEmail('nobody'));
  await page.getByRole('button', { name: 'Send Code' }).click();
  await page.getByRole('group', { name: 'Verification Code' }).waitFor();
});

async function googlePopup(page, account) {
  const popupOpened = page.waitForEvent('popup');
  await page.getByRole('button', { name: 'Google' }).click();
  const popup = await popupOpened;
  await popup.getByLabel('Google account email').fill(account);
  await popup.getByRole('button', { name: 'Continue' }).click();
  return popup;
}

test('Google in a popup signs an existing account in', async ({ page, baseUrl }) => {
  await page.goto(`${baseUrl}/login`);
  await googlePopup(page, 'mira@brivan.test');
  await page.waitForURL(`${baseUrl}/`);
  await waitUntil(() => storedToken(page), 'the stored token');
});

test('Google in a popup hands a new account to the registration details', async ({
  page,
  baseUrl,
}) => {
  const email = uniqueEmail('fresh');
  await page.goto(`${baseUrl}/login`);
  await googlePopup(page, email);
  await page.waitForURL(`${baseUrl}/register`);
  // The hand-over is taken just after the screen first shows: wait for the details step.
  await page.getByLabel('Username').waitFor();
  assert.equal(await page.getByLabel('Email').inputValue(), email.toLowerCase());
  await registerWithDetails(page, baseUrl, 'fresh');
  assert.ok(await storedToken(page));
});

test('forged sign-in messages from another origin or window change nothing', async ({
  page,
  baseUrl,
}) => {
  await page.goto(`${baseUrl}/login`);
  const popupOpened = page.waitForEvent('popup');
  await page.getByRole('button', { name: 'Google' }).click();
  await popupOpened;
  const forged = {
    type: 'brivan-oauth',
    accessToken: 'forged-access',
    refreshToken: 'forged-refresh',
  };
  const sentinel = { type: 'e2e-sentinel' };
  // Each frame sends the forgery, then a sentinel; once both sentinels are in, so are the forgeries.
  await page.evaluate(() => {
    window.__sentinels = 0;
    window.addEventListener('message', (e) => {
      if (e.data?.type === 'e2e-sentinel') window.__sentinels += 1;
    });
  });
  // One frame of an opaque origin, one of the sign-in origin that is not the popup.
  await page.evaluate(
    ([message, mark, signInPage]) => {
      const opaque = document.createElement('iframe');
      opaque.setAttribute('sandbox', 'allow-scripts');
      opaque.srcdoc = `<script>parent.postMessage(${JSON.stringify(message)}, '*');parent.postMessage(${JSON.stringify(mark)}, '*')</script>`;
      document.body.append(opaque);
      const sameOrigin = document.createElement('iframe');
      sameOrigin.src = signInPage;
      document.body.append(sameOrigin);
    },
    [forged, sentinel, `${API_URL}/api/v1/health`],
  );
  const frame = await waitUntil(
    () => page.frames().find((f) => f.url().startsWith(`${API_URL}/api/v1/health`)),
    'the sign-in origin frame',
  );
  await frame.waitForLoadState();
  await frame.evaluate(
    ([message, mark]) => {
      parent.postMessage(message, '*');
      parent.postMessage(mark, '*');
    },
    [forged, sentinel],
  );
  await waitUntil(() => page.evaluate(() => window.__sentinels === 2), 'both sentinels');
  assert.equal(await storedToken(page), null);
  assert.match(page.url(), /\/login$/);
});

test('the callback page without a pending browser sign-in lands on /login', async ({
  page,
  baseUrl,
}) => {
  await page.goto(`${baseUrl}/auth/oauth-callback#access_token=forged&refresh_token=forged`);
  await page.waitForURL(`${baseUrl}/login`);
  assert.equal(await storedToken(page), null);
  await page.goto(`${baseUrl}/auth/oauth-callback`);
  await page.waitForURL(`${baseUrl}/login`);
});

test('a start with a stored session and the service down shows the connection, then the user', async ({
  page,
  baseUrl,
}) => {
  const tokens = await signInTokens();
  // Every request to the service fails as if nothing answered.
  const api = `${API_URL}/**`;
  let asked = 0;
  await page.route(api, (route) => {
    if (route.request().url().endsWith('/auth/me')) asked += 1;
    return route.abort('connectionrefused');
  });
  await page.goto(`${baseUrl}/login`);
  await loadSignedIn(page, tokens);
  await page.getByRole('heading', { name: 'Brivan cannot be reached' }).waitFor();
  await page.locator('.splash').waitFor({ state: 'detached' });
  await page.getByText(/^Trying again in \d+s$/).waitFor();
  await screenshot(page, 'session-unreachable');
  const shown = await page.locator('body').innerText();
  for (const placeholder of ['User', 'Oyuncu'])
    assert.ok(!new RegExp(`\\b${placeholder}\\b`).test(shown), `no "${placeholder}" in ${shown}`);
  assert.equal(await page.locator('.main-layout').count(), 0);
  assert.ok(await storedToken(page), 'the session is kept');

  // "Try again now" asks at once.
  await waitUntil(
    async () => (await page.getByText(/^Trying again in \d+s$/).count()) === 1,
    'a retry waiting',
  );
  const before = asked;
  await page.getByRole('button', { name: 'Try again now' }).click();
  await waitUntil(() => asked > before, 'a new request for the user');

  // Once the service answers, the next attempt (the page coming online, or the short pause's end)
  // shows the user.
  await page.unroute(api);
  await page.evaluate(() => window.dispatchEvent(new Event('online')));
  await page.locator('.main-layout').waitFor();
  await waitUntil(
    async () =>
      (
        await page
          .locator('.user-panel')
          .innerText()
          .catch(() => '')
      ).includes('demo'),
    'the signed-in user in the user panel',
  );
});
