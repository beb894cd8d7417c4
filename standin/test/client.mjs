// A small client for the stand-in tests: a fresh stand-in per test file.
import { once } from 'node:events';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, afterEach, beforeEach } from 'node:test';
import { io as connect } from 'socket.io-client';
import { createStandin } from '../lib/app.mjs';

/** Polls `check` until it answers a value, and answers that. */
export const until = async (check) => {
  for (let i = 0; i < 400; i++) {
    const value = await check();
    if (value) return value;
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
  throw new Error('condition never held');
};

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
  let serial = 0;
  // A newly registered account of its own, signed in: { email, username, id, token }.
  api.fresh = async (prefix) => {
    serial += 1;
    const email = `${prefix}.${serial}@brivan.test`;
    const username = `${prefix}_${serial}`;
    const { data } = await api.register({ email, username });
    return { email, username, id: data.user.id, token: (await api.login(email, 'Secret123')).accessToken };
  };
  return api;
}

// The stand-in of a realtime test file: a reset before each test, and the realtime connections a
// test opens, closed after it.
export async function startRealtimeStandin(options) {
  const api = await startStandin(options);
  const sockets = [];
  after(() => api.close());
  beforeEach(() => api.reset());
  afterEach(() => {
    for (const socket of sockets.splice(0)) socket.close();
  });
  /** A realtime connection of the token, still connecting. */
  const client = (token, options = {}) => {
    const socket = connect(api.base, { auth: { token }, transports: ['websocket'], reconnection: false, ...options });
    sockets.push(socket);
    return socket;
  };
  /** A realtime connection of the token, once it is connected. */
  const connected = async (token, options) => {
    const socket = client(token, options);
    await once(socket, 'connect');
    return socket;
  };
  /** A connection of the token in the channel's room, recording every event it receives. */
  const inChannel = async (token, channelId) => {
    const socket = await connected(token);
    const got = [];
    socket.onAny((event, payload) => got.push([event, payload]));
    socket.emit('channel:join', { channelId });
    await until(async () => {
      const { data } = await api.get('/__test/realtime/sockets');
      return data.some((s) => s.id === socket.id && s.rooms.includes(`channel:${channelId}`));
    });
    return got;
  };
  return { api, client, connected, inChannel };
}

// The stand-in of a voice test file: a realtime stand-in with a media key pair of the file's own,
// in a file like the one scripts/media writes.
export async function startMediaStandin({ name, key, secret }) {
  const dir = mkdtempSync(join(tmpdir(), `brivan-${name}-test-`));
  const keyFile = join(dir, 'keys.yaml');
  writeFileSync(keyFile, `${key}: ${secret}\n`, { mode: 0o600 });
  // Nothing listens on this media address: a kick's removal from the media room fails quietly.
  const { api, client } = await startRealtimeStandin({ media: { keyFile, url: 'ws://127.0.0.1:9' } });
  after(() => rmSync(dir, { recursive: true, force: true }));
  /** A connection of the token; answers the events it receives whose names start with `prefix`. */
  const listen = async (token, prefix) => {
    const socket = client(token);
    const seen = [];
    socket.onAny((event, payload) => event.startsWith(prefix) && seen.push([event, payload]));
    await once(socket, 'connect');
    return seen;
  };
  return { api, dir, listen, client };
}
