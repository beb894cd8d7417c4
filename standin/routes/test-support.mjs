// Test-only routes under /__test: reset the stand-in, read the last one-time
// code of an address, shorten token lifetimes, expire a user's access tokens,
// look at memberships and open a direct conversation between two users. Answers
// travel only to the test that asks; nothing is logged.
import { DEFAULT_TIMES, authState, expireAccessTokens, lastOtp } from '../lib/auth-state.mjs';
import { oneToOne } from '../lib/dms.mjs';
import { serverState } from '../lib/servers.mjs';
import { resetAll, testRoutesEnabled } from '../lib/testing.mjs';
import { findUserByEmail } from '../lib/users.mjs';

export default async function testSupport(app, { state }) {
  if (!testRoutesEnabled()) return;
  const auth = authState(state);
  const servers = serverState(state);

  app.post('/__test/reset', async () => {
    resetAll(state);
    return { ok: true };
  });

  app.get('/__test/otp', async (request, reply) => {
    const { email, type = 'register' } = request.query;
    const code = lastOtp(auth, type, email);
    if (!code) return reply.code(404).send({ message: 'No code for that address' });
    reply.header('Cache-Control', 'no-store');
    return { code };
  });

  // Lifetimes in milliseconds; a field left out keeps its value, `defaults: true` restores all.
  app.post('/__test/times', async (request) => {
    const body = request.body ?? {};
    if (body.defaults) Object.assign(auth.times, DEFAULT_TIMES);
    for (const key of Object.keys(DEFAULT_TIMES)) {
      if (Number.isFinite(body[key])) auth.times[key] = body[key];
    }
    return { ...auth.times };
  });

  app.post('/__test/expire-access', async (request, reply) => {
    const user = findUserByEmail(state, request.body?.email);
    if (!user) return reply.code(404).send({ message: 'No such user' });
    expireAccessTokens(auth, user.id);
    return { ok: true };
  });

  app.get('/__test/memberships', async (request, reply) => {
    const user = findUserByEmail(state, request.query.email);
    if (!user) return reply.code(404).send({ message: 'No such user' });
    return [...servers.members].filter(([, ids]) => ids.has(user.id)).map(([id]) => id);
  });

  // Body: `members`, the e-mail addresses of two users. Answers the conversation's id.
  app.post('/__test/dms', async (request, reply) => {
    const members = request.body?.members;
    const users = Array.isArray(members) ? members.map((email) => findUserByEmail(state, email)) : [];
    if (users.length !== 2 || users.some((user) => !user) || users[0] === users[1]) {
      return reply.code(400).send({ message: 'Two different users are needed' });
    }
    return { id: oneToOne(state, users[0].id, users[1].id).id };
  });
}
