// Signs a stand-in account in for a test, as a stored session the page picks up at load.
export const API_URL = process.env.BRIVAN_API_URL ?? 'http://127.0.0.1:8787';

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
