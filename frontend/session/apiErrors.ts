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

/**
 * True when the call failed without a verdict from the service: no answer at all, a time-out, or
 * a server fault (5xx). Such a failure says nothing about the request itself.
 */
export function isTransportFailure(error: unknown): boolean {
  if (!isAxiosError(error)) return false;
  const status = error.response?.status;
  return status === undefined || status >= 500;
}
