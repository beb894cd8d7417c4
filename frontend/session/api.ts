import axios, {
  AxiosHeaders,
  isAxiosError,
  type AxiosError,
  type InternalAxiosRequestConfig,
} from 'axios';
import { settings } from '../shell/config';
import { getApiErrorBody } from './apiErrors';
import type { AuthTokens } from './types';

declare module 'axios' {
  interface AxiosRequestConfig {
    /** Set once a request has been through the 401 handling, and on the refresh itself. */
    retryMark?: boolean;
    /** The access token the request went out with. */
    sentWithToken?: string | null;
  }
}

export const API_BASE_URL = `${settings.apiUrl.replace(/\/+$/, '')}/api/v1`;
export const API_TIMEOUT_MS = 15_000;

/** What the client needs from the signed-in session; the auth store provides it. */
export interface ApiSession {
  accessToken(): string | null;
  refreshToken(): string | null;
  setTokens(tokens: AuthTokens): void;
  signOut(): void;
}

const noSession: ApiSession = {
  accessToken: () => null,
  refreshToken: () => null,
  setTokens: () => {},
  signOut: () => {},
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

/**
 * Endpoints whose 401 answer is a verdict on what the user typed (a wrong password, a spent
 * code), never an expired session: they are not refreshed and never sign anyone out.
 */
const CREDENTIAL_PATHS = new Set([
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
  if (token) config.headers.set('Authorization', `Bearer ${token}`);
  else config.headers.delete('Authorization');
  return config;
});

let refreshInFlight: Promise<string> | null = null;

/** Thrown by the shared refresh when the service refused the refresh token (or none was stored). */
class RefreshRefused extends Error {
  constructor() {
    super('The session could not be renewed');
    this.name = 'RefreshRefused';
  }
}

// Only an answer about the token itself ends the session; a lost or failed call does not.
function refusesToken(error: unknown): boolean {
  if (!isAxiosError(error)) return false;
  const status = error.response?.status;
  return status !== undefined && status >= 400 && status < 500 && status !== 408 && status !== 429;
}

function sharedRefresh(): Promise<string> {
  if (refreshInFlight) return refreshInFlight;
  const refreshToken = session.refreshToken();
  if (!refreshToken) {
    session.signOut();
    return Promise.reject(new RefreshRefused());
  }
  refreshInFlight = api
    .post<{ tokens: AuthTokens }>('/auth/refresh', { refreshToken }, { retryMark: true })
    .then(
      ({ data }) => {
        session.setTokens(data.tokens);
        return data.tokens.accessToken;
      },
      (error: unknown) => {
        if (refusesToken(error)) {
          session.signOut();
          throw new RefreshRefused();
        }
        throw error;
      },
    )
    .finally(() => {
      refreshInFlight = null;
    });
  return refreshInFlight;
}

// A failed call leaves the client without the Bearer token or the body of a credential call.
function redact(error: AxiosError): AxiosError {
  const config = error.config;
  if (config) {
    if (config.headers instanceof AxiosHeaders && config.headers.has('Authorization')) {
      config.headers.set('Authorization', 'Bearer [redacted]');
    }
    if (CREDENTIAL_PATHS.has(pathOf(config)) && config.data !== undefined) {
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

  if (status === 401 && !config.retryMark && !CREDENTIAL_PATHS.has(pathOf(config))) {
    config.retryMark = true;
    // A token renewed while this request was on its way needs no new refresh.
    const current = session.accessToken();
    if (current && current !== config.sentWithToken) return api.request(config);
    let token: string;
    try {
      token = await sharedRefresh();
    } catch (refreshError) {
      // A refused refresh fails every waiter with its own 401; a lost one with the real cause.
      throw refreshError instanceof RefreshRefused
        ? redact(error)
        : isAxiosError(refreshError)
          ? redact(refreshError)
          : refreshError;
    }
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
