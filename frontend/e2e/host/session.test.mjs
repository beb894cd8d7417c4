// "brivan://" links in the real host: invite links from a second launch, and
// sign-in links that count only during a browser sign-in started by the app.
import assert from 'node:assert/strict';
import { after, before, beforeEach, afterEach, test } from 'node:test';
import { freshAccount, ok } from '../support/accounts.mjs';
import { launchHost, privateRuntime, startDesktop, waitFor } from '../support/host.mjs';
import { browserScript } from '../support/recordingBrowser.mjs';
import { API_URL } from '../support/session.mjs';

let desktop;
let host;
// A browser that takes every page and shows none: the desktop's opener reports it opened.
let browser;

before(async () => {
  desktop = await startDesktop();
  browser = browserScript(desktop, 'exit 0\n');
});
after(async () => {
  await desktop?.stop();
});

const memberships = (email) => ok('GET', `/__test/memberships?email=${encodeURIComponent(email)}`);

async function start() {
  const runtime = privateRuntime(desktop);
  // No browser is started by the pages the opener hands to the desktop.
  host = await launchHost({ desktop, env: { BROWSER: browser, XDG_RUNTIME_DIR: runtime } });
  host.runtime = runtime;
  await host.page.evaluate(() => {
    localStorage.clear();
    sessionStorage.clear();
  });
  return host;
}

async function secondLaunch(link) {
  const second = await launchHost({
    desktop,
    args: [link],
    attach: false,
    env: { XDG_RUNTIME_DIR: host.runtime },
  });
  await second.exited;
}

const path = () => host.page.evaluate(() => location.pathname);
const stored = (key) => host.page.evaluate((k) => localStorage.getItem(k), key);
const pendingInvite = () =>
  host.page.evaluate(() => sessionStorage.getItem('brivan_pending_invite'));

async function signedInWith(tokens) {
  await host.page.evaluate(({ accessToken, refreshToken }) => {
    localStorage.setItem('brivan_token', accessToken);
    localStorage.setItem('brivan_refresh_token', refreshToken);
  }, tokens);
  await host.page.reload();
  await waitFor(
    async () => (await path()) === '/' && (await host.page.locator('.main-layout').count()) === 1,
    {
      what: 'the main layout',
    },
  );
}

async function atSignIn() {
  await host.page.reload();
  await host.page.waitForURL(/\/login$/);
  await host.page.getByRole('button', { name: 'Log In' }).waitFor();
}

beforeEach(start);
afterEach(async () => {
  await host?.stop();
});

test('an invite link from a second launch joins at once when signed in', async () => {
  const account = await freshAccount('host');
  await signedInWith(account.tokens);
  await secondLaunch('brivan://invite/JOINME123');
  await host.page.getByText('Joined Brivan Lounge!').waitFor();
  assert.deepEqual(await memberships(account.email), ['s-lounge']);
});

test('an invite link while signed out waits for the sign-in, then joins', async () => {
  const account = await freshAccount('host');
  await atSignIn();
  await secondLaunch('brivan://invite/ARENA2024/');
  await waitFor(async () => (await pendingInvite()) === 'ARENA2024', { what: 'the kept invite' });
  assert.deepEqual(await memberships(account.email), []);

  await host.page.getByLabel('Email').fill(account.email);
  await host.page.getByLabel('Password').fill(account.password);
  await host.page.getByRole('button', { name: 'Log In' }).click();
  await host.page.getByText('Joined Arena Nights!').waitFor();
  assert.deepEqual(await memberships(account.email), ['s-arena']);
  assert.equal(await pendingInvite(), null);
});

test('a sign-in link while no browser sign-in is pending is ignored', async () => {
  const account = await freshAccount('host');
  await atSignIn();
  const { accessToken, refreshToken } = account.tokens;
  await secondLaunch(`brivan://auth/callback?token=${accessToken}&refresh=${refreshToken}`);
  // A later link is handled after the first: once it is kept, the first one has been seen.
  await secondLaunch('brivan://invite/LOUNGE42');
  await waitFor(async () => (await pendingInvite()) === 'LOUNGE42', { what: 'the later link' });
  assert.equal(await stored('brivan_token'), null);
  assert.match(await path(), /\/login$/);
});

// Walks the stand-in's Google page as the system browser would and answers its link.
async function googleLink(account) {
  const page = await fetch(`${API_URL}/api/v1/auth/google/start?source=desktop`).then((r) =>
    r.text(),
  );
  const flow = /name="flow" value="([^"]+)"/.exec(page)[1];
  const done = await fetch(
    `${API_URL}/api/v1/auth/google/finish?flow=${flow}&account=${encodeURIComponent(account)}`,
  ).then((r) => r.text());
  return /href="(brivan:[^"]+)"/.exec(done)[1].replace(/&amp;/g, '&');
}

test('a sign-in link during a browser sign-in started here signs in', async () => {
  const account = await freshAccount('host');
  await atSignIn();
  await host.page.getByRole('button', { name: 'Google' }).click();
  await waitFor(
    () => host.page.evaluate(() => sessionStorage.getItem('brivan_oauth_pending') !== null),
    {
      what: 'the pending browser sign-in',
    },
  );
  const link = await googleLink(account.email);
  await secondLaunch(link);
  const token = new URL(link).searchParams.get('token');
  await waitFor(async () => (await stored('brivan_token')) === token && (await path()) === '/', {
    what: 'the signed-in start at /',
  });
  await host.page.locator('.main-layout').waitFor();
});
