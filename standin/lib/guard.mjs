import { authState, resolveAccessToken } from './auth-state.mjs';
import { fail } from './errors.mjs';

/** The signed-in user of a request (Bearer token), or a 401 answer. */
export function requireUser(state, request) {
  const header = request.headers.authorization ?? '';
  const match = /^Bearer (.+)$/.exec(header);
  const found = match ? resolveAccessToken(authState(state), match[1]) : null;
  const user = found ? state.users.get(found.userId) : undefined;
  if (!found || !user) fail(401, 'Unauthorized', 'UNAUTHORIZED');
  return { user, sessionId: found.sessionId };
}
