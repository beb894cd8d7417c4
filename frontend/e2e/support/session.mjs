// Signs a stand-in account in for a test, as a stored session the page picks up at load.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { frontendDir } from './preview.mjs';

// The stand-in the build talks to: the settings the build was made from.
const settingsFile = process.env.BRIVAN_SETTINGS ?? resolve(frontendDir, '../config/settings.json');
export const API_URL = JSON.parse(readFileSync(settingsFile, 'utf8')).apiUrl.replace(/\/+$/, '');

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

/** Makes every page of the context start with the account's session stored. */
export async function storeSessionBeforeLoad(context, account) {
  const tokens = await signInTokens(account);
  await context.addInitScript(({ accessToken, refreshToken }) => {
    if (!sessionStorage.getItem('e2e-session-stored')) {
      localStorage.setItem('brivan_token', accessToken);
      localStorage.setItem('brivan_refresh_token', refreshToken);
      sessionStorage.setItem('e2e-session-stored', '1');
    }
  }, tokens);
  return tokens;
}
