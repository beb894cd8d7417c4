// A small client for the stand-in tests: a fresh stand-in per test file.
import { createStandin } from '../lib/app.mjs';

export async function startStandin(options) {
  const standin = await createStandin(options);
  const port = await standin.listen();
  const base = `http://127.0.0.1:${port}`;
  async function call(method, path, { body, token, headers = {} } = {}) {
    const res = await fetch(`${base}${path}`, {
      method,
      headers: {
        ...(body !== undefined ? { 'Content-Type': 'application/json' } : {}),
        ...(token ? { Authorization: `Bearer ${token}` } : {}),
        ...headers,
      },
      body: body !== undefined ? JSON.stringify(body) : undefined,
      redirect: 'manual',
    });
    const text = await res.text();
    let data = text;
    try {
      data = JSON.parse(text);
    } catch {
      /* a page */
    }
    return { status: res.status, data, headers: res.headers };
  }
  const api = {
    base,
    state: standin.state,
    get: (path, options) => call('GET', path, options),
    post: (path, body, options = {}) => call('POST', path, { ...options, body }),
    del: (path, options) => call('DELETE', path, options),
    patch: (path, body, options = {}) => call('PATCH', path, { ...options, body }),
    close: () => standin.close(),
    reset: () => call('POST', '/__test/reset', { body: {} }),
  };
  // Registers an account through the one-time code, as the app does.
  api.register = async ({ email, username, password = 'Secret123' }) => {
    await api.post('/api/v1/auth/otp/send', { email, type: 'register', locale: 'en' });
    const { data: otp } = await api.get(`/__test/otp?email=${encodeURIComponent(email)}&type=register`);
    const { data: verified } = await api.post('/api/v1/auth/otp/verify', { email, code: otp.code, type: 'register' });
    return api.post('/api/v1/auth/register', {
      email,
      username,
      password,
      verificationToken: verified.verificationToken,
      kvkkConsent: true,
      dataProcessingConsent: true,
    });
  };
  api.login = async (email, password) => (await api.post('/api/v1/auth/login', { email, password })).data.tokens;
  return api;
}
