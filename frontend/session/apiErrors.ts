import { isAxiosError } from 'axios';

/** The API's error answer. */
export interface ApiErrorBody {
  message?: string | string[];
  code?: string;
  upgradeRequired?: boolean;
  current?: unknown;
  max?: unknown;
}

export const GENERIC_ERROR_TEXT = 'Something went wrong';

/** The error answer of a failed API call, when the server sent one. */
export function getApiErrorBody(error: unknown): ApiErrorBody | undefined {
  if (!isAxiosError(error)) return undefined;
  const data: unknown = error.response?.data;
  return typeof data === 'object' && data !== null ? data : undefined;
}

/** The server's reason: `message`, or its first element when it is a list; else nothing. */
export function getApiErrorReason(error: unknown): string | undefined {
  const message = getApiErrorBody(error)?.message;
  const text = Array.isArray(message) ? message[0] : message;
  return typeof text === 'string' && text !== '' ? text : undefined;
}

/** The text shown for a failed API call: the server's reason, else "Something went wrong". */
export function getApiErrorMessage(error: unknown): string {
  return getApiErrorReason(error) ?? GENERIC_ERROR_TEXT;
}

/** The HTTP status of a failed call, or undefined when no answer came (network, time-out). */
export function getApiErrorStatus(error: unknown): number | undefined {
  return isAxiosError(error) ? error.response?.status : undefined;
}

/** Statuses that say "not now" rather than "no": the request may well succeed later. */
const TEMPORARY_STATUSES = new Set([408, 429]);

/**
 * How a failed call ended, the one rule the client, the session bootstrap and the forms share:
 * - "refused": the service answered with a verdict on the request itself (a 4xx other than
 *   408 and 429): a wrong password, an unknown account, a token it no longer accepts;
 * - "failed": no verdict: no answer at all, a time-out, a server fault (5xx), a time-out or
 *   rate limit the service reports (408, 429), or an error that is not an API answer. Such a
 *   failure says nothing about the request, which may succeed when tried again.
 */
export type FailureKind = 'refused' | 'failed';

export function failureKind(error: unknown): FailureKind {
  const status = getApiErrorStatus(error);
  if (status === undefined || status >= 500 || TEMPORARY_STATUSES.has(status)) return 'failed';
  return status >= 400 ? 'refused' : 'failed';
}

/** True when the service refused the request itself (see `failureKind`). */
export function isRefusal(error: unknown): boolean {
  return failureKind(error) === 'refused';
}

/**
 * The service's own reason when it refused the request (a 403 for a missing right, say), else
 * `fallback`: a refusal tells the user why; a failure without a verdict keeps the general text.
 */
export function refusalText(error: unknown, fallback: string): string {
  return refusalReason(error) ?? fallback;
}

/** The service's own reason when it refused the request, else nothing. */
export function refusalReason(error: unknown): string | undefined {
  return isRefusal(error) ? getApiErrorReason(error) : undefined;
}
