import { io, type Socket } from 'socket.io-client';
import { api } from '../session/api';
import { bindRealtime } from '../session/realtimeLink';
import { useAuthStore } from '../session/useAuthStore';
import { settings } from '../shell/config';
import { CLIENT_EVENTS } from './events';

export type RealtimeSocket = Socket;
type ConnectCallback = () => unknown;

export const HEARTBEAT_MS = 60_000;
/** Waits before presenting a renewed token after a refused handshake; the last one repeats. */
export const AUTH_RETRY_MS = [1_000, 2_000, 5_000, 10_000, 30_000];

let socket: RealtimeSocket | null = null;
let heartbeat: ReturnType<typeof setInterval> | null = null;
let authRetry: ReturnType<typeof setTimeout> | null = null;
let authFailures = 0;
const onConnectList: ConnectCallback[] = [];
const socketWatchers = new Set<() => void>();

function tellWatchers(): void {
  for (const watcher of [...socketWatchers]) watcher();
}

function setCurrent(next: RealtimeSocket | null): void {
  socket = next;
  tellWatchers();
}

/** Whether the connection is up now. */
export function isSocketConnected(): boolean {
  return socket?.connected ?? false;
}

/** Tells the listener whenever the connection object is created or dropped, or goes up or down. */
export function subscribeSocket(listener: () => void): () => void {
  socketWatchers.add(listener);
  return () => socketWatchers.delete(listener);
}

const currentToken = () => useAuthStore.getState().token;

function stopHeartbeat(): void {
  if (heartbeat !== null) clearInterval(heartbeat);
  heartbeat = null;
}

function stopAuthRetry(): void {
  if (authRetry !== null) clearTimeout(authRetry);
  authRetry = null;
}

function handleConnect(): void {
  stopAuthRetry();
  authFailures = 0;
  for (const callback of [...onConnectList]) {
    try {
      void Promise.resolve(callback()).catch(() => {});
    } catch {
      /* one failing callback stops neither the others nor the heartbeat */
    }
  }
  stopHeartbeat();
  heartbeat = setInterval(() => {
    if (socket?.connected) socket.emit(CLIENT_EVENTS.heartbeat);
  }, HEARTBEAT_MS);
  tellWatchers();
}

/**
 * A connection the service closed itself (as it does when the session ends) is not reopened by
 * the client on its own: the session is checked (a refused renewal signs out, which ends the
 * connection), and one still valid connects again.
 */
function handleDisconnect(reason: string): void {
  stopHeartbeat();
  tellWatchers();
  if (reason !== 'io server disconnect') return;
  const closed = socket;
  void (async () => {
    try {
      await api.get('/auth/me');
    } catch {
      // A refused renewal has signed out; any other failure leaves the session to the retry below.
    }
    const token = currentToken();
    if (!closed || socket !== closed || !token || closed.active) return;
    closed.auth = { token };
    closed.connect();
  })();
}

const isAuthRefusal = (error: Error) => /Unauthorized|jwt/.test(error.message ?? '');

/**
 * A refused handshake ends the attempt for good, so this side tries again: with the current token
 * when it is newer than the one refused, else after the REST client renewed it (an authenticated
 * call that meets 401 refreshes once for everyone). The waits grow; a connect resets them.
 */
function handleConnectError(error: Error): void {
  if (!isAuthRefusal(error)) return;
  const refused = socket;
  if (!refused) return;
  const presented = (refused.auth as { token?: string | null }).token;
  const token = currentToken();
  if (token) refused.auth = { token };
  if (authRetry !== null) return;
  const wait = AUTH_RETRY_MS[Math.min(authFailures, AUTH_RETRY_MS.length - 1)];
  authFailures += 1;
  authRetry = setTimeout(() => {
    authRetry = null;
    void (async () => {
      if (currentToken() === presented) {
        try {
          await api.get('/auth/me');
        } catch {
          /* a refused renewal signs out, which ends the connection */
        }
      }
      const next = currentToken();
      if (socket !== refused || !next || refused.active) return;
      refused.auth = { token: next };
      refused.connect();
    })();
  }, wait);
}

/** Creates the one connection, or restarts the existing one with the current token. */
export function connectSocket(): RealtimeSocket {
  if (socket?.connected) return socket;
  const token = currentToken();
  if (socket) {
    socket.auth = { token };
    // A connection under way (its handshake, or the client's own reconnecting) is left to
    // finish: connecting it again would send the handshake a second time and open a second
    // session on the server, through which every event would arrive twice.
    if (!socket.active) socket.connect();
    return socket;
  }
  const created = io(settings.apiUrl, {
    auth: { token },
    transports: ['websocket', 'polling'],
    reconnection: true,
    reconnectionAttempts: Infinity,
    reconnectionDelay: 1_000,
    reconnectionDelayMax: 5_000,
    autoConnect: true,
  });
  setCurrent(created);
  created.on('connect', handleConnect);
  created.on('disconnect', handleDisconnect);
  created.on('connect_error', handleConnectError);
  return created;
}

/** The connection, or null; never creates one. */
export function getSocket(): RealtimeSocket | null {
  return socket;
}

/** Runs the callback on every (re)connect, in registration order; answers its removal. */
export function onSocketConnect(callback: ConnectCallback): () => void {
  onConnectList.push(callback);
  let removed = false;
  return () => {
    if (removed) return;
    removed = true;
    const at = onConnectList.indexOf(callback);
    if (at >= 0) onConnectList.splice(at, 1);
  };
}

/** Ends the connection; the next `connectSocket` makes a new one with the token of that moment. */
export function disconnectSocket(): void {
  stopHeartbeat();
  stopAuthRetry();
  authFailures = 0;
  const ending = socket;
  if (!ending) return;
  setCurrent(null);
  ending.off('connect', handleConnect);
  ending.off('disconnect', handleDisconnect);
  ending.off('connect_error', handleConnectError);
  ending.disconnect();
}

/** Gives the connection the token its next handshake presents. */
export function setSocketToken(token: string): void {
  if (socket) socket.auth = { token };
}

bindRealtime({
  connect: () => {
    connectSocket();
  },
  disconnect: disconnectSocket,
  setAuthToken: setSocketToken,
});

if (typeof window !== 'undefined') {
  window.addEventListener('beforeunload', () => {
    if (socket?.connected) socket.disconnect();
  });
}
