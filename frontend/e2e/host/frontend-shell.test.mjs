// The front-end shell inside the real host: the browser keys a desktop app must not
// offer, and the window's size following sign-in.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { invoke, sharedDesktop, waitFor } from '../support/host.mjs';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { artifactsDir } from '../support/harness.mjs';
import { API_URL, loadSignedIn, signInTokens } from '../support/session.mjs';

const shared = sharedDesktop({ painted: true });

// The window's size as the page sees it (frameless, scale 1 under Xvfb).
const windowSize = (page) =>
  page
    .evaluate(() => ({ width: outerWidth, height: outerHeight, x: screenX, y: screenY }))
    .catch(() => null);

// Records, after the page's own listeners ran, whether each key's default was cancelled.
async function pressAndRecord(page, keys) {
  await page.evaluate(() => {
    if (!window.__keys) {
      window.addEventListener('keydown', (e) => window.__keys.push([e.key, e.defaultPrevented]));
    }
    window.__keys = [];
  });
  for (const k of keys) await page.keyboard.press(k);
  const seen = await page.evaluate(() => window.__keys);
  return seen.filter(([key]) => !['Control', 'Shift', 'Meta'].includes(key));
}

test('developer tools, page source, printing and the find bar are cancelled', async () => {
  const seen = await pressAndRecord(shared.host.page, [
    'F12',
    'Control+Shift+I',
    'Control+Shift+J',
    'Control+u',
    'Control+p',
    'Control+f',
  ]);
  assert.deepEqual(seen, [
    ['F12', true],
    ['I', true],
    ['J', true],
    ['u', true],
    ['p', true],
    ['f', true],
  ]);
});

test('Ctrl+F still reaches a focused text field', async () => {
  await shared.host.page.evaluate(() => {
    const field = document.createElement('input');
    field.id = 'probe-field';
    document.body.append(field);
    field.focus();
  });
  assert.deepEqual(await pressAndRecord(shared.host.page, ['Control+f']), [['f', false]]);
  await shared.host.page.evaluate(() => document.getElementById('probe-field')?.remove());
});

test('a signed-in start takes the medium window once the splash is gone', async () => {
  const before = await windowSize(shared.host.page);
  assert.ok(
    before && before.width <= 960,
    `the sign-in window is small, got ${JSON.stringify(before)}`,
  );
  const tokens = await signInTokens();
  await loadSignedIn(shared.host.page, tokens);
  // 1920 x 1080 at scale 1: three quarters of each side.
  let last = null;
  const after = await waitFor(
    async () => {
      const g = await windowSize(shared.host.page);
      last = g;
      return g && g.width === 1440 && g.height === 810 ? g : null;
    },
    { timeout: 20000, what: 'the medium window' },
  ).catch((error) => {
    throw new Error(`${error.message}; last geometry ${JSON.stringify(last)}`);
  });
  assert.ok(after);
  await shared.host.page.locator('.main-layout').waitFor();
  await shared.host.page.waitForFunction(
    () => !!document.elementFromPoint(innerWidth / 2, innerHeight / 2)?.closest('.main-layout'),
    null,
    { timeout: 15000 },
  );
  await new Promise((r) => setTimeout(r, 1000)); // the splash fade and the entry animations
  await mkdir(artifactsDir, { recursive: true });
  await shared.host.page.screenshot({ path: join(artifactsDir, 'layout-host.png') });
});

test('losing the session shrinks the window back to the sign-in size', async () => {
  // The server ends the session; the realtime reconnect then finds the token refused,
  // the refresh is refused too, and the page signs out.
  const accessToken = await shared.host.page.evaluate(() => localStorage.getItem('brivan_token'));
  const post = (path, body, headers = {}) =>
    fetch(`${API_URL}${path}`, {
      method: 'POST',
      headers: { 'content-type': 'application/json', ...headers },
      body: JSON.stringify(body ?? {}),
    });
  assert.equal(
    (await post('/api/v1/auth/logout', {}, { authorization: `Bearer ${accessToken}` })).status,
    200,
  );
  await post('/__test/realtime/drop', {});
  // Frame off, fixed, 580 x 480, then centred: wait for the last step.
  const centred = { width: 580, height: 480, x: (1920 - 580) / 2, y: (1080 - 480) / 2 };
  let last = null;
  await waitFor(
    async () => {
      last = await windowSize(shared.host.page);
      return last && Object.keys(centred).every((k) => last[k] === centred[k]);
    },
    { timeout: 30000, what: 'the centred sign-in window' },
  ).catch((error) => {
    throw new Error(`${error.message}; last geometry ${JSON.stringify(last)}`);
  });
});

test("the profile page's log-out ends in the sign-in window at its fixed size", async () => {
  const { page } = shared.host;
  await loadSignedIn(page, await signInTokens(), '/profile');
  await waitFor(async () => (await windowSize(page))?.width === 1440, {
    timeout: 20000,
    what: 'the medium window',
  });
  await page.locator('.splash').waitFor({ state: 'detached', timeout: 20000 });
  // Marks this document: a reload would take the mark away (and play the splash again).
  await page.evaluate(() => (window.__sameDocument = true));
  await page.getByRole('button', { name: 'Log Out' }).click();
  await page.getByText('Are you sure you want to log out?').waitFor();
  await page.getByRole('button', { name: 'Log Out' }).click();
  const centred = { width: 580, height: 480, x: (1920 - 580) / 2, y: (1080 - 480) / 2 };
  let last = null;
  await waitFor(
    async () => {
      last = await windowSize(page);
      return last && Object.keys(centred).every((k) => last[k] === centred[k]);
    },
    { timeout: 30000, what: 'the centred sign-in window' },
  ).catch((error) => {
    throw new Error(`${error.message}; last geometry ${JSON.stringify(last)}`);
  });
  await page.locator('input[type="email"]').waitFor();
  assert.equal(await page.evaluate(() => location.pathname), '/login');
  assert.equal(await page.evaluate(() => window.__sameDocument), true);
  assert.equal(await page.locator('.splash').count(), 0);
  const answer = await invoke(page, 'plugin:window|is_resizable');
  assert.deepEqual(answer, { ok: true, value: false });
  await page.screenshot({ path: join(artifactsDir, 'profile-logout-host.png') });
});
