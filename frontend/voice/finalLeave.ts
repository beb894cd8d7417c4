import { API_BASE_URL } from '../session/apiBase';
import { apiPath } from '../session/apiPath';

/** How long a quit waits for the room's leave to be answered before the app ends anyway. */
export const FINAL_LEAVE_DEADLINE_MS = 1_500;

/**
 * Sends a last request in a form that outlives the page: a fetch kept alive past the page's end,
 * with the token of the session given (sign-out has cleared the store's by then). Answers once
 * the server answered, the request failed or the deadline passed.
 */
export function sendFinalRequest(
  method: 'DELETE' | 'POST',
  path: string,
  token: string | null,
  deadlineMs = FINAL_LEAVE_DEADLINE_MS,
): Promise<void> {
  if (!token || typeof fetch !== 'function') return Promise.resolve();
  const sent = fetch(`${API_BASE_URL}${path}`, {
    method,
    keepalive: true,
    headers: { Authorization: `Bearer ${token}` },
  }).then(
    () => undefined,
    () => undefined,
  );
  return Promise.race([sent, new Promise<void>((resolve) => setTimeout(resolve, deadlineMs))]);
}

/** The leave of a voice channel, sent as a last request (`sendFinalRequest`). */
export const sendFinalLeave = (
  channelId: string,
  token: string | null,
  deadlineMs = FINAL_LEAVE_DEADLINE_MS,
): Promise<void> =>
  sendFinalRequest('DELETE', apiPath`/voice/channels/${channelId}/leave`, token, deadlineMs);
