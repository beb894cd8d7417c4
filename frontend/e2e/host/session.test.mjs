// "brivan://" links in the real host: invite links from a second launch, and
// sign-in links that count only during a browser sign-in started by the app.
import assert from 'node:assert/strict';
import { chmodSync, mkdtempSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, before, beforeEach, afterEach, test } from 'node:test';
import { launchHost, repoRoot, startDesktop, waitFor } from '../support/host.mjs';

const settingsFile = process.env.BRIVAN_SETTINGS ?? resolve(repoRoot, 'config/settings.json');
const apiUrl = JSON.parse(readFileSync(settingsFile, 'utf8')).apiUrl.replace(/\/+$/, '');

let desktop;
let host;

before(async () => {
  desktop = await startDesktop();
});
after(async () => {
  await desktop?.stop();
});

async function api(method, path, body) {
  const res = await fetch(`${apiUrl}${path}`, {
    method,
    headers: body ? { 'content-type': 'application/json' } : {},
    body: body ? JSON.stringify(body) : undefined,
  });
  const text = await res.text();
  return {
    status: res.status,
    data: text.startsWith('{') || text.startsWith('[') ? JSON.parse(text) : text,
  };
}

let serial = 0;
// A fresh account on the stand-in, so tests never share one.
async function newAccount() {
  serial += 1;
  const email = `host.${process.pid}.${Date.now()}.${serial}@brivan.test`;
  const password = 'Secret123';
  await api('POST', '/api/v1/auth/otp/send', { email, type: 'register', locale: 'en' });
  const { data: otp } = await api(
    'GET',
    `/__test/otp?email=${encodeURIComponent(email)}&type=register`,
  );
  const { data: verified } = await api('POST', '/api/v1/auth/otp/verify', {
    email,
    code: otp.code,
    type: 'register',
  });
  const { status, data } = await api('POST', '/api/v1/auth/register', {
    email,
    password,
    username: `host_${Date.now().toString(36)}${serial}`,
    verificationToken: verified.verificationToken,
    kvkkConsent: true,
    dataProcessingConsent: true,
  });
  assert.equal(status, 201);
  return { email, password, tokens: data.tokens };
}

const memberships = async (email) =>
  (await api('GET', `/__test/memberships?email=${encodeURIComponent(email)}`)).data;

async function start() {
  const runtime = mkdtempSync(join(desktop.home, 'runtime-'));
  chmodSync(runtime, 0o700);
  // No browser is started by the pages the opener hands to the desktop.
  host = await launchHost({ desktop, env: { BROWSER: 'true', XDG_RUNTIME_DIR: runtime } });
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
  const account = await newAccount();
  await signedInWith(account.tokens);
  await secondLaunch('brivan://invite/JOINME123');
  await host.page.getByText('Joined Brivan Lounge!').waitFor();
  assert.deepEqual(await memberships(account.email), ['s-lounge']);
});

test('an invite link while signed out waits for the sign-in, then joins', async () => {
  const account = await newAccount();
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
  const account = await newAccount();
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
  const page = await fetch(`${apiUrl}/api/v1/auth/google/start?source=desktop`).then((r) =>
    r.text(),
  );
  const flow = /name="flow" value="([^"]+)"/.exec(page)[1];
  const done = await fetch(
    `${apiUrl}/api/v1/auth/google/finish?flow=${flow}&account=${encodeURIComponent(account)}`,
  ).then((r) => r.text());
  return /href="(brivan:[^"]+)"/.exec(done)[1].replace(/&amp;/g, '&');
}

test('a sign-in link during a browser sign-in started here signs in', async () => {
  const account = await newAccount();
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
