// Matchmaking: the queue, its status, ready checks, parties, ratings and behaviour scores;
// and the test controls under /__test/matchmaking: fill a queue with stand-in players who
// confirm after a delay, form a match now, read the ratings.
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import {
  GAME_TEAMS,
  RATING_CATEGORIES,
  addBot,
  formMatchNow,
  formMatches,
  joinQueue,
  leaveQueue,
  matchmakingState,
  setReady,
  statusOf,
  stopTimers,
} from '../lib/matchmaking.mjs';
import { createParty, inviteToParty, joinParty, kickFromParty, leaveParty, readParty } from '../lib/parties.mjs';
import { behaviorScore, ratePlayer, ratingsOf } from '../lib/ratings.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import { findUserByEmail } from '../lib/users.mjs';
import { choiceField, intField, objectBody, textField } from '../lib/validate.mjs';

const GAMES = Object.keys(GAME_TEAMS);

/** The game, mode and region of a queue, checked. */
function queueFields(body) {
  return {
    game: choiceField(body, 'game', GAMES, { required: true }),
    gameMode: textField(body, 'gameMode', { max: 40 }) || undefined,
    region: textField(body, 'region', { required: true, max: 16 }),
  };
}

export default async function matchmaking(app, { state }) {
  const area = matchmakingState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);
  app.addHook('preClose', async () => stopTimers(area));

  app.post('/api/v1/matchmaking/queue', async (request, reply) => {
    const { user } = requireUser(state, request);
    const body = objectBody(request);
    const form = {
      ...queueFields(body),
      rank: textField(body, 'rank', { max: 60 }) || undefined,
      rankTier: intField(body, 'rankTier', { min: 0, max: 100 }) ?? 0,
      partyId: textField(body, 'partyId', { max: 80 }) || undefined,
      preferredRole: textField(body, 'preferredRole', { max: 40 }) || undefined,
    };
    return reply.code(201).send(joinQueue(state, user.id, form));
  });

  app.delete('/api/v1/matchmaking/queue', async (request) => {
    const { user } = requireUser(state, request);
    return leaveQueue(state, user.id);
  });

  app.get('/api/v1/matchmaking/queue/status', async (request) => {
    const { user } = requireUser(state, request);
    return statusOf(state, user.id);
  });

  app.post('/api/v1/matchmaking/ready/:matchId', async (request) => {
    const { user } = requireUser(state, request);
    return setReady(state, user.id, request.params.matchId);
  });

  app.post('/api/v1/matchmaking/party', async (request, reply) => {
    const { user } = requireUser(state, request);
    const { created, party } = createParty(state, user.id);
    return reply.code(created ? 201 : 200).send(party);
  });

  app.get('/api/v1/matchmaking/party/:partyId', async (request) => {
    const { user } = requireUser(state, request);
    return readParty(state, request.params.partyId, user.id);
  });

  app.post('/api/v1/matchmaking/party/:partyId/invite', async (request) => {
    const { user } = requireUser(state, request);
    const targetUserId = textField(objectBody(request), 'targetUserId', { required: true, max: 80 });
    return inviteToParty(state, request.params.partyId, user.id, targetUserId);
  });

  app.post('/api/v1/matchmaking/party/:partyId/join', async (request) => {
    const { user } = requireUser(state, request);
    return joinParty(state, request.params.partyId, user.id);
  });

  app.delete('/api/v1/matchmaking/party/:partyId/leave', async (request) => {
    const { user } = requireUser(state, request);
    return leaveParty(state, request.params.partyId, user.id);
  });

  app.delete('/api/v1/matchmaking/party/:partyId/kick/:userId', async (request) => {
    const { user } = requireUser(state, request);
    return kickFromParty(state, request.params.partyId, user.id, request.params.userId);
  });

  app.post('/api/v1/matchmaking/rate', async (request, reply) => {
    const { user } = requireUser(state, request);
    const body = objectBody(request);
    const rating = {
      matchId: textField(body, 'matchId', { required: true, max: 80 }),
      targetId: textField(body, 'targetId', { required: true, max: 80 }),
    };
    for (const category of RATING_CATEGORIES) {
      rating[category] = intField(body, category, { min: 1, max: 5, required: true });
    }
    return reply.code(201).send(ratePlayer(state, user.id, rating));
  });

  app.get('/api/v1/matchmaking/score/:userId', async (request) => {
    requireUser(state, request);
    if (!state.users.has(request.params.userId)) fail(404, 'User not found', 'NOT_FOUND');
    return behaviorScore(state, request.params.userId);
  });

  if (!testRoutesEnabled()) return;

  const keyOf = (fields) => `${fields.game}|${fields.gameMode ?? ''}|${fields.region}`;

  // Body: `game`, `gameMode`, `region`, `count` (1 to 16 stand-in players, each queued alone)
  // and `readyAfterMs` (how long each waits before confirming a found match; null: never;
  // 300 when absent). Answers the players' ids.
  app.post('/__test/matchmaking/fill', async (request) => {
    const body = objectBody(request);
    const fields = queueFields(body);
    const count = intField(body, 'count', { min: 1, max: 16, required: true });
    const wait = body.readyAfterMs === null ? null : (intField(body, 'readyAfterMs', { min: 0, max: 60_000 }) ?? 300);
    const userIds = [];
    for (let i = 0; i < count; i += 1) {
      const id = addBot(state, wait);
      joinQueue(state, id, { ...fields, rankTier: 0 });
      userIds.push(id);
    }
    formMatches(state, keyOf(fields));
    return { userIds };
  });

  // Body: `game`, `gameMode`, `region`. Everyone queued there becomes one match, full or not.
  app.post('/__test/matchmaking/form', async (request, reply) => {
    const match = formMatchNow(state, keyOf(queueFields(objectBody(request))));
    if (!match) return reply.code(409).send({ message: 'Fewer than two players queue there' });
    return { matchId: match.id, playerIds: match.playerIds, dmChannelId: match.dmChannelId };
  });

  // Query: `matchId` and/or `email` (the rater). Answers the stored ratings.
  app.get('/__test/matchmaking/ratings', async (request, reply) => {
    const { matchId, email } = request.query;
    let raterId;
    if (email) {
      raterId = findUserByEmail(state, email)?.id;
      if (!raterId) return reply.code(404).send({ message: 'No such user' });
    }
    return ratingsOf(state, (r) => (!matchId || r.matchId === matchId) && (!raterId || r.raterId === raterId));
  });

  // Query: `email`. The user's latest match: its players, conversation, room, whether all are
  // ready, and who left it before it started (null when nobody did).
  app.get('/__test/matchmaking/match', async (request, reply) => {
    const user = findUserByEmail(state, request.query.email);
    if (!user) return reply.code(404).send({ message: 'No such user' });
    const matches = [...area.matches.values()].filter((m) => m.playerIds.includes(user.id));
    const last = matches.at(-1);
    return last
      ? {
          matchId: last.id,
          playerIds: last.playerIds,
          dmChannelId: last.dmChannelId,
          roomId: last.roomId,
          allReady: last.allReady,
          cancelledBy: last.cancelledBy ?? null,
        }
      : null;
  });
}
