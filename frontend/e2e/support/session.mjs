// Signs a stand-in account in for a test, as a stored session the page picks up at load.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { frontendDir } from './preview.mjs';

// The stand-in the build talks to: the settings the build was made from.
const settingsFile = process.env.BRIVAN_SETTINGS ?? resolve(frontendDir, '../config/settings.json');
export const SETTINGS = JSON.parse(readFileSync(settingsFile, 'utf8'));
export const API_URL = SETTINGS.apiUrl.replace(/\/+$/, '');

export const DEMO_ACCOUNT = { email: 'demo@brivan.test', password: 'Demo1234!' };

/** Tokens of a fresh session of the account on the stand-in. */
export async function signInTokens(account = DEMO_ACCOUNT) {
  const response = await fetch(`${API_URL}/api/v1/auth/login`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify(account),
  });
  if (response.status !== 200) throw new Error(`stand-in sign-in answered ${response.status}`);
  const { tokens } = await response.json();
  return tokens;
}

/** Makes every page of the context start with the tokens stored (once per tab). */
export async function storeTokensBeforeLoad(context, tokens) {
  await context.addInitScript(({ accessToken, refreshToken }) => {
    if (!sessionStorage.getItem('e2e-session-stored')) {
      localStorage.setItem('brivan_token', accessToken);
      localStorage.setItem('brivan_refresh_token', refreshToken);
      sessionStorage.setItem('e2e-session-stored', '1');
    }
  }, tokens);
}

/** Makes every page of the context start with a fresh session of the account stored. */
export async function storeSessionBeforeLoad(context, account) {
  const tokens = await signInTokens(account);
  await storeTokensBeforeLoad(context, tokens);
  return tokens;
}

/** Stores the tokens in a page that shows the app and loads `path` there, signed in. */
export async function loadSignedIn(page, { accessToken, refreshToken }, path = '/') {
  await page.evaluate(
    (session) => {
      localStorage.setItem('brivan_token', session.accessToken);
      localStorage.setItem('brivan_refresh_token', session.refreshToken);
      location.assign(session.path);
    },
    { accessToken, refreshToken, path },
  );
}

/** Loads the app signed in and waits for its layout, with the start-up splash gone. */
export async function openSignedIn(page, tokens, { timeout = 20000 } = {}) {
  await loadSignedIn(page, tokens);
  await page.locator('.main-layout').waitFor({ timeout });
  // The start-up splash covers the layout until it has faded out.
  await page.locator('.splash').waitFor({ state: 'detached', timeout });
}
