// The API's Riot area: linking an account by a profile-icon check, and the
// League of Legends, Valorant and Teamfight Tactics statistics of the linked
// account, read from fixtures. Test-only controls under /__test/riot choose the
// verify outcomes, make endpoints fail, switch the live game and link or unlink
// a user directly.
import { connectionOf, connectionState, removeConnection, setConnection } from '../lib/connections.mjs';
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { friendsOf } from '../lib/friends.mjs';
import { requireUser } from '../lib/guard.mjs';
import {
  LINK_WINDOW_MS,
  LOL_DATA_VERSION,
  RIOT_ACCOUNTS,
  RIOT_REGIONS,
  linkIconFor,
  nextVerifyOutcome,
  riotAccountById,
  riotAccountByPuuid,
  riotAnswer,
  riotControls,
  riotFailure,
  riotIdOf,
  riotInLiveGame,
  riotState,
} from '../lib/riot.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import { findUserByEmail } from '../lib/users.mjs';

const body = (request) => (request.body && typeof request.body === 'object' ? request.body : {});
const text = (value) => (typeof value === 'string' ? value.trim() : '');

/** The verified Riot connection of a user, or undefined. */
export function riotConnectionOf(state, userId) {
  const connection = connectionOf(state, userId, 'riot');
  return connection?.verified ? connection : undefined;
}

export const connectionPuuid = (connection) => connection.platformId ?? connection.metadata?.puuid ?? null;

export default async function riot(app, { state }) {
  const area = riotState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);

  // The static-data host is the stand-in itself, on the port it listens on.
  const imageBase = () => `http://127.0.0.1:${app.server.address().port}/lol-data`;

  const guard = (request, key) => {
    const { user } = requireUser(state, request);
    const status = riotFailure(area, user.id, key);
    if (status) fail(status, 'Riot service unavailable', 'RIOT_UNAVAILABLE');
    return user;
  };

  const ownAccount = (user) => {
    const connection = riotConnectionOf(state, user.id);
    const account = connection && riotAccountByPuuid(connectionPuuid(connection));
    if (!account) fail(404, 'No Riot account linked', 'RIOT_NOT_LINKED');
    return account;
  };

  // A `puuid` and `region` name another account: the service reveals only the caller's own
  // or a friend's verified Riot account.
  const readAccount = (user, request) => {
    const { puuid, region } = request.query;
    if (puuid === undefined && region === undefined) return ownAccount(user);
    if (typeof puuid !== 'string' || typeof region !== 'string') {
      fail(400, 'Both puuid and region are required', 'BAD_REQUEST');
    }
    const allowed = [user.id, ...friendsOf(state, user.id)].some((id) => {
      const connection = riotConnectionOf(state, id);
      return (
        connection &&
        connectionPuuid(connection) === puuid &&
        (connection.metadata?.region ?? 'TR') === region
      );
    });
    if (!allowed) fail(403, "Only your own or a friend's linked account can be read", 'FORBIDDEN');
    const account = riotAccountByPuuid(puuid);
    if (!account) fail(404, 'Riot account not found', 'RIOT_ACCOUNT_NOT_FOUND');
    return account;
  };

  const answer = (account, name) => {
    const data = riotAnswer(account, name, imageBase());
    if (data === undefined) fail(404, 'No data for this account', 'RIOT_NO_DATA');
    return data;
  };

  const count = (request) => {
    const n = Number(request.query.count ?? 10);
    return Number.isInteger(n) && n > 0 ? Math.min(n, 20) : 10;
  };

  const withMatches = (data, request) => ({ ...data, matches: data.matches.slice(0, count(request)) });

  const linkRiot = (userId, account, region) =>
    setConnection(state, userId, {
      platform: 'riot',
      username: riotIdOf(account),
      verified: true,
      visible: true,
      platformId: account.puuid,
      metadata: { puuid: account.puuid, region },
    });

  app.get('/api/v1/riot/status', async (request) => {
    const user = guard(request, 'status');
    const connection = riotConnectionOf(state, user.id);
    return { linked: !!connection, username: connection?.username ?? null };
  });

  app.get('/api/v1/riot/lol/profile', async (request) =>
    answer(readAccount(guard(request, 'lol/profile'), request), 'lol-profile'),
  );

  app.get('/api/v1/riot/lol/matches', async (request) =>
    withMatches(answer(readAccount(guard(request, 'lol/matches'), request), 'lol-matches'), request),
  );

  app.get('/api/v1/riot/lol/matches/:matchId', async (request) => {
    const account = ownAccount(guard(request, 'lol/match'));
    const known = answer(account, 'lol-matches').matches.some((m) => m.matchId === request.params.matchId);
    if (!known) fail(404, 'Match not found', 'NOT_FOUND');
    return answer(account, 'lol-match-detail');
  });

  app.get('/api/v1/riot/lol/champions', async (request) =>
    answer(ownAccount(guard(request, 'lol/champions')), 'lol-champions'),
  );

  app.get('/api/v1/riot/lol/live-game', async (request) => {
    const user = guard(request, 'lol/live-game');
    const account = ownAccount(user);
    if (!riotInLiveGame(area, user.id)) return { liveGame: null };
    return riotAnswer(account, 'lol-live-game', imageBase()) ?? { liveGame: null };
  });

  app.get('/api/v1/riot/val/profile', async (request) =>
    answer(ownAccount(guard(request, 'val/profile')), 'val-profile'),
  );

  app.get('/api/v1/riot/val/matches', async (request) =>
    withMatches(answer(ownAccount(guard(request, 'val/matches')), 'val-matches'), request),
  );

  app.get('/api/v1/riot/tft/profile', async (request) =>
    answer(ownAccount(guard(request, 'tft/profile')), 'tft-profile'),
  );

  app.get('/api/v1/riot/tft/matches', async (request) =>
    withMatches(answer(ownAccount(guard(request, 'tft/matches')), 'tft-matches'), request),
  );

  app.post('/api/v1/riot/link/start', async (request) => {
    const user = guard(request, 'link/start');
    const input = body(request);
    const gameName = text(input.gameName);
    const tagLine = text(input.tagLine);
    if (!gameName || !tagLine) fail(400, 'Riot ID is required', 'BAD_REQUEST');
    if (!RIOT_REGIONS.includes(input.region)) fail(400, 'Unknown region', 'BAD_REQUEST');
    const account = riotAccountById(gameName, tagLine);
    if (!account) fail(404, 'Riot account not found', 'RIOT_ACCOUNT_NOT_FOUND');
    for (const [userId, connections] of connectionState(state)) {
      const taken = connections.some((c) => c.platform === 'riot' && c.verified && connectionPuuid(c) === account.puuid);
      if (taken && userId !== user.id) fail(409, 'This Riot account is linked to another user', 'RIOT_ACCOUNT_TAKEN');
    }
    const expectedIconId = linkIconFor(account);
    area.pending.set(user.id, {
      puuid: account.puuid,
      region: input.region,
      expectedIconId,
      expiresAt: Date.now() + LINK_WINDOW_MS,
    });
    return {
      puuid: account.puuid,
      expectedIconUrl: `${imageBase()}/cdn/${LOL_DATA_VERSION}/img/profileicon/${expectedIconId}.png`,
      expectedIconId,
    };
  });

  app.post('/api/v1/riot/link/verify', async (request) => {
    const user = guard(request, 'link/verify');
    const { puuid, region } = body(request);
    const pending = area.pending.get(user.id);
    if (!pending || pending.puuid !== puuid || pending.region !== region) {
      fail(400, 'No link in progress for this account', 'RIOT_LINK_NOT_STARTED');
    }
    if (Date.now() > pending.expiresAt) {
      area.pending.delete(user.id);
      fail(400, 'The link has expired, start again', 'RIOT_LINK_EXPIRED');
    }
    const outcome = nextVerifyOutcome(area, user.id);
    if (!outcome.verified) return outcome.error ? { verified: false, error: outcome.error } : { verified: false };
    area.pending.delete(user.id);
    linkRiot(user.id, riotAccountByPuuid(puuid), region);
    return { verified: true };
  });

  if (!testRoutesEnabled()) return;

  // Body, every field optional: `email` (the controls apply to that user only, else to everyone),
  // `verify` (the next verify answers, e.g. [{ verified: false }]), `fail` (endpoint key → status,
  // a null status clears it; null clears all), `liveGame` (boolean), `link` ({ email, riotId?,
  // region? }) and `unlink` ({ email }).
  app.post('/__test/riot', async (request, reply) => {
    const input = body(request);
    let key = '*';
    if (input.email !== undefined) {
      const user = findUserByEmail(state, input.email);
      if (!user) return reply.code(404).send({ message: 'No such user' });
      key = user.id;
    }
    const controls = riotControls(area, key);
    if (Array.isArray(input.verify)) controls.verify = input.verify.map((o) => ({ ...o }));
    if (input.fail === null) controls.failures = {};
    else if (input.fail && typeof input.fail === 'object') {
      for (const [endpoint, status] of Object.entries(input.fail)) {
        if (Number.isInteger(status)) controls.failures[endpoint] = status;
        else delete controls.failures[endpoint];
      }
    }
    if (typeof input.liveGame === 'boolean') controls.liveGame = input.liveGame;
    if (input.link) {
      const user = findUserByEmail(state, input.link.email);
      const [gameName, tagLine] = String(input.link.riotId ?? riotIdOf(RIOT_ACCOUNTS[0])).split('#');
      const account = riotAccountById(gameName, tagLine);
      if (!user || !account) return reply.code(404).send({ message: 'No such user or Riot account' });
      linkRiot(user.id, account, input.link.region ?? account.region);
    }
    if (input.unlink) {
      const user = findUserByEmail(state, input.unlink.email);
      if (!user) return reply.code(404).send({ message: 'No such user' });
      removeConnection(state, user.id, 'riot');
    }
    return controls;
  });
}
