// The friends list, and the test control /__test/friends that makes two users friends.
import { sendError } from '../lib/errors.mjs';
import { friendState, friendsOf, makeFriends } from '../lib/friends.mjs';
import { requireUser } from '../lib/guard.mjs';
import { userCard } from '../lib/servers.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import { findUserByEmail } from '../lib/users.mjs';

export default async function friends(app, { state }) {
  const area = friendState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));

  app.get('/api/v1/friends', async (request) => {
    const { user } = requireUser(state, request);
    return friendsOf(state, user.id)
      .map((id) => state.users.get(id))
      .filter(Boolean)
      .map((friend) => ({
        id: [...area.pairs.values()].find((p) => p.userIds.includes(friend.id) && p.userIds.includes(user.id)).id,
        friend: userCard(state, friend),
      }));
  });

  if (!testRoutesEnabled()) return;

  // Body: `a` and `b`, the e-mail addresses of two different users.
  app.post('/__test/friends', async (request, reply) => {
    const a = findUserByEmail(state, request.body?.a);
    const b = findUserByEmail(state, request.body?.b);
    if (!a || !b) return reply.code(404).send({ message: 'No such user' });
    if (a.id === b.id) return reply.code(400).send({ message: 'A user cannot befriend themselves' });
    return makeFriends(state, a.id, b.id);
  });
}
