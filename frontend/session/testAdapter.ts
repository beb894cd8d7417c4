import {
  AxiosError,
  AxiosHeaders,
  type AxiosAdapter,
  type InternalAxiosRequestConfig,
} from 'axios';
import { api } from './api';

export interface SeenRequest {
  method: string;
  path: string;
  body: unknown;
  authorization: string | undefined;
}

export type FakeOutcome = { status: number; data?: unknown } | 'network' | 'timeout';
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
    };
    seen.push(request);
    const answer = await handler(request);
    if (answer === 'network') throw new AxiosError('Network Error', 'ERR_NETWORK', config, {});
    if (answer === 'timeout') {
      throw new AxiosError('timeout of 15000ms exceeded', 'ECONNABORTED', config, {});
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

/** A promise with its settle functions, to hold an answer back until the test lets it go. */
export function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((r) => {
    resolve = r;
  });
  return { promise, resolve };
}
