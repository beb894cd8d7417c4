import axios, {
  AxiosHeaders,
  isAxiosError,
  type AxiosError,
  type InternalAxiosRequestConfig,
} from 'axios';
import { API_BASE_URL } from './apiBase';
import { getApiErrorBody, isRefusal } from './apiErrors';
import { readAnswer } from './answers';
import { refreshAnswerSchema } from './tokenRecord';
import type { AuthTokens } from './types';

declare module 'axios' {
  interface AxiosRequestConfig {
    /** Set once a request has been through the 401 handling, and on the refresh itself. */
    retryMark?: boolean;
    /** The access token the request went out with. */
    sentWithToken?: string | null;
    /** The signed-in session the request belongs to (see `ApiSession.epoch`). */
    sessionEpoch?: number;
  }
}

export { API_BASE_URL };
export const API_TIMEOUT_MS = 15_000;

/** What the client needs from the signed-in session; the auth store provides it. */
export interface ApiSession {
  accessToken(): string | null;
  refreshToken(): string | null;
  setTokens(tokens: AuthTokens): void;
  signOut(): void;
  /**
   * Which signed-in session is current: a number that changes at every sign-in and sign-out.
   * A refresh or a resend that belongs to an earlier session is dropped, so nothing of a
   * session is stored or sent once it has ended.
   */
  epoch(): number;
}

const noSession: ApiSession = {
  accessToken: () => null,
  refreshToken: () => null,
  setTokens: () => {},
  signOut: () => {},
  epoch: () => 0,
};

let session: ApiSession = noSession;

/** Binds the client to the session store (done once by the auth store when it loads). */
export function bindApiSession(next: ApiSession): void {
  session = next;
}

/** What a plan refusal shows in the upgrade prompt. */
export interface UpgradeContext {
  feature: string;
  currentLimit: string;
  upgradeLimit: string;
  recommendedPlan: 'ORBELS';
}

type UpgradeHandler = (context: UpgradeContext) => void;
let showUpgrade: UpgradeHandler = () => {};

/**
 * The monetisation area's upgrade prompt, opened on every plan refusal (403 with
 * `upgradeRequired`). Until that area registers, a refusal only fails the call.
 */
export function registerUpgradePrompt(handler: UpgradeHandler): () => void {
  showUpgrade = handler;
  return () => {
    if (showUpgrade === handler) showUpgrade = () => {};
  };
}

/** Requests whose body carries a password, a code or a token: a failed one keeps no body. */
const SECRET_BODY_PATHS = new Set([
  '/auth/login',
  '/auth/register',
  '/auth/refresh',
  '/auth/otp/send',
  '/auth/otp/verify',
  '/auth/forgot-password',
  '/auth/reset-password',
  '/auth/change-password',
]);

function pathOf(config: InternalAxiosRequestConfig): string {
  const url = config.url ?? '';
  const relative = url.startsWith(API_BASE_URL) ? url.slice(API_BASE_URL.length) : url;
  return relative.split(/[?#]/)[0] ?? '';
}

export const api = axios.create({
  baseURL: API_BASE_URL,
  timeout: API_TIMEOUT_MS,
  headers: { 'Content-Type': 'application/json' },
});

// The token is read as each request leaves, so one built before a refresh goes out with the new one.
api.interceptors.request.use((config) => {
  const token = session.accessToken();
  config.sentWithToken = token;
  // A request sent again after a refresh keeps the session it was first sent for.
  config.sessionEpoch ??= session.epoch();
  if (token) config.headers.set('Authorization', `Bearer ${token}`);
  else config.headers.delete('Authorization');
  return config;
});

interface RefreshInFlight {
  epoch: number;
  promise: Promise<string>;
}

let refreshInFlight: RefreshInFlight | null = null;

/** Thrown by the shared refresh when the service refused the refresh token (or none was stored). */
class RefreshRefused extends Error {
  constructor() {
    super('The session could not be renewed');
    this.name = 'RefreshRefused';
  }
}

/** Thrown when the session a refresh or a resend belonged to has ended meanwhile. */
class SessionEnded extends Error {
  constructor() {
    super('The session has ended');
    this.name = 'SessionEnded';
  }
}

/** One refresh per session, shared by every request of that session that met a 401. */
function sharedRefresh(epoch: number): Promise<string> {
  if (refreshInFlight?.epoch === epoch) return refreshInFlight.promise;
  if (session.epoch() !== epoch) return Promise.reject(new SessionEnded());
  const refreshToken = session.refreshToken();
  if (!refreshToken) {
    session.signOut();
    return Promise.reject(new RefreshRefused());
  }
  const promise = api
    .post<unknown>('/auth/refresh', { refreshToken }, { retryMark: true })
    .then(
      ({ data }) => {
        // Signed out (or in as someone else) while the refresh ran: its tokens are not kept.
        if (session.epoch() !== epoch) throw new SessionEnded();
        // A malformed answer fails the refresh like a lost one: the session stays.
        const { tokens } = readAnswer(refreshAnswerSchema, data, 'POST /auth/refresh');
        session.setTokens(tokens);
        return tokens.accessToken;
      },
      (error: unknown) => {
        if (session.epoch() !== epoch) throw new SessionEnded();
        // Only a verdict on the refresh token ends the session; a lost or failed call does not.
        if (isRefusal(error)) {
          session.signOut();
          throw new RefreshRefused();
        }
        throw error;
      },
    )
    .finally(() => {
      if (refreshInFlight?.promise === promise) refreshInFlight = null;
    });
  refreshInFlight = { epoch, promise };
  return promise;
}

// A failed call leaves the client without the Bearer token or the body of a credential call.
function redact(error: AxiosError): AxiosError {
  const config = error.config;
  if (config) {
    if (config.headers instanceof AxiosHeaders && config.headers.has('Authorization')) {
      config.headers.set('Authorization', 'Bearer [redacted]');
    }
    if (SECRET_BODY_PATHS.has(pathOf(config)) && config.data !== undefined) {
      config.data = '[redacted]';
    }
    delete config.sentWithToken;
  }
  return error;
}

function textOf(value: unknown): string {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' || typeof value === 'boolean') return String(value);
  return '';
}

async function onFailure(error: unknown): Promise<unknown> {
  if (!isAxiosError(error) || !error.config) throw error;
  const config = error.config;
  const status = error.response?.status;

  // A 401 on a request that carried no token (sign-in, registration, reset) is a verdict on
  // what was typed; one that carried a token may only mean the token has expired.
  if (status === 401 && !config.retryMark && config.sentWithToken) {
    config.retryMark = true;
    const epoch = config.sessionEpoch ?? session.epoch();
    // The session this request belonged to has ended: nothing of it is sent again.
    if (epoch !== session.epoch()) throw redact(error);
    // A token renewed while this request was on its way needs no new refresh.
    const current = session.accessToken();
    if (current && current !== config.sentWithToken) return api.request(config);
    let token: string;
    try {
      token = await sharedRefresh(epoch);
    } catch (refreshError) {
      // A refused refresh, or an ended session, fails every waiter with its own 401; a lost
      // refresh with its real cause.
      throw refreshError instanceof RefreshRefused || refreshError instanceof SessionEnded
        ? redact(error)
        : isAxiosError(refreshError)
          ? redact(refreshError)
          : refreshError;
    }
    if (epoch !== session.epoch()) throw redact(error);
    config.headers.set('Authorization', `Bearer ${token}`);
    return api.request(config);
  }

  const body = getApiErrorBody(error);
  if (status === 403 && body?.upgradeRequired === true) {
    showUpgrade({
      feature: typeof body.code === 'string' && body.code !== '' ? body.code : 'Feature',
      currentLimit: textOf(body.current),
      upgradeLimit: textOf(body.max),
      recommendedPlan: 'ORBELS',
    });
  }
  throw redact(error);
}

api.interceptors.response.use(undefined, onFailure);

export default api;
