import {
  AxiosError,
  AxiosHeaders,
  type AxiosAdapter,
  type InternalAxiosRequestConfig,
} from 'axios';
import { afterEach, beforeEach } from 'vitest';
import { api } from './api';

export interface SeenRequest {
  method: string;
  path: string;
  body: unknown;
  authorization: string | undefined;
  /** The time-out the client gave the request, in milliseconds (0: none). */
  timeout: number;
}

/**
 * An answer, or no answer: 'network' fails at once, 'timeout' fails as a time-out at once, and
 * 'hang' never answers, so the request ends only by its own time-out, as it would on the wire.
 */
export type FakeOutcome = { status: number; data?: unknown } | 'network' | 'timeout' | 'hang';
export type FakeAnswer = FakeOutcome | Promise<FakeOutcome>;

/**
 * Answers the client's requests in tests without a network, through the client's own
 * interceptors. The handler sees each request (path without the API base) and gives the answer.
 */
export function fakeApi(handler: (request: SeenRequest) => FakeAnswer) {
  const seen: SeenRequest[] = [];
  const previous = api.defaults.adapter;
  const adapter: AxiosAdapter = async (config: InternalAxiosRequestConfig) => {
    const headers = AxiosHeaders.from(config.headers);
    const request: SeenRequest = {
      method: (config.method ?? 'get').toUpperCase(),
      path: config.url ?? '',
      body: typeof config.data === 'string' ? JSON.parse(config.data) : config.data,
      authorization: headers.get('Authorization')?.toString(),
      timeout: config.timeout ?? 0,
    };
    seen.push(request);
    const answer = await handler(request);
    if (answer === 'network') throw new AxiosError('Network Error', 'ERR_NETWORK', config, {});
    const timedOut = () =>
      new AxiosError(`timeout of ${config.timeout}ms exceeded`, 'ECONNABORTED', config, {});
    if (answer === 'timeout') throw timedOut();
    if (answer === 'hang') {
      // Without a time-out the request waits for ever, as a silent server would make it.
      return new Promise<never>((_, reject) => {
        if (config.timeout) setTimeout(() => reject(timedOut()), config.timeout);
      });
    }
    const response = {
      data: answer.data ?? '',
      status: answer.status,
      statusText: String(answer.status),
      headers: {},
      config,
      request: {},
    };
    if (answer.status >= 400) {
      throw new AxiosError(
        `Request failed with status code ${answer.status}`,
        answer.status >= 500 ? 'ERR_BAD_RESPONSE' : 'ERR_BAD_REQUEST',
        config,
        {},
        response,
      );
    }
    return response;
  };
  api.defaults.adapter = adapter;
  return {
    seen,
    paths: () => seen.map((r) => `${r.method} ${r.path}`),
    restore: () => {
      api.defaults.adapter = previous;
    },
  };
}

/**
 * A fake API for each test of a file: `initial` answers at the start of every test, until
 * the test hands `answer` another handler (whose fake then sees the requests from there on),
 * and the client's own adapter is back after each test.
 */
export function fakeApiPerTest(initial: (request: SeenRequest) => FakeAnswer) {
  let current: ReturnType<typeof fakeApi>;
  beforeEach(() => {
    current = fakeApi(initial);
  });
  afterEach(() => current.restore());
  return {
    answer(handler: (request: SeenRequest) => FakeAnswer) {
      current.restore();
      current = fakeApi(handler);
    },
    get seen() {
      return current.seen;
    },
    paths: () => current.paths(),
  };
}

/** A promise with its settle functions, to hold an answer back until the test lets it go. */
export function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((r) => {
    resolve = r;
  });
  return { promise, resolve };
}
