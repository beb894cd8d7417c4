// Users as others see them (GET /users/{id}), the signed-in user's linked
// accounts and the matches featured on the profile board.
import { connectionsOf } from '../lib/connections.mjs';
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { addFeaturedMatch, featuredMatchesOf, removeFeaturedMatch } from '../lib/featured-matches.mjs';
import { requireUser } from '../lib/guard.mjs';
import { favoriteGamesOf } from '../lib/profiles.mjs';
import { liveStatus } from '../lib/realtime.mjs';
import { publicUser } from '../lib/users.mjs';

// What only the account holder sees of their own record.
const PRIVATE_FIELDS = ['email', 'hasPassword', 'needsSetup', 'locale', 'googleId', 'steamId'];

export default async function users(app, { state }) {
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);

  app.get('/api/v1/users/me/connections', async (request) => {
    const { user } = requireUser(state, request);
    return connectionsOf(state, user.id);
  });

  app.get('/api/v1/users/me/featured-matches', async (request) => {
    const { user } = requireUser(state, request);
    return featuredMatchesOf(state, user.id);
  });

  app.post('/api/v1/users/me/featured-matches', async (request, reply) => {
    const { user } = requireUser(state, request);
    return reply.code(201).send(addFeaturedMatch(state, user.id, request.body));
  });

  app.delete('/api/v1/users/me/featured-matches/:matchId', async (request) => {
    const { user } = requireUser(state, request);
    removeFeaturedMatch(state, user.id, request.params.matchId);
    return { message: 'Match removed' };
  });

  app.get('/api/v1/users/:userId', async (request) => {
    const { user: viewer } = requireUser(state, request);
    const user = state.users.get(request.params.userId);
    if (!user) fail(404, 'User not found', 'NOT_FOUND');
    const own = viewer.id === user.id;
    const record = { ...publicUser(user), createdAt: user.createdAt ?? new Date(0).toISOString() };
    if (!own) {
      for (const field of PRIVATE_FIELDS) delete record[field];
      record.status = liveStatus(state, user);
    }
    const connections = connectionsOf(state, user.id);
    return {
      ...record,
      bannerUrl: user.bannerUrl ?? null,
      currentActivity: user.currentActivity ?? null,
      currentActivityDetails: user.currentActivityDetails ?? null,
      connections: own ? connections : connections.filter((c) => c.visible),
      featuredMatches: featuredMatchesOf(state, user.id),
      favoriteGames: favoriteGamesOf(state, user.id),
    };
  });
}
