// Server boosts: any member boosts, up to the plan's boosts per server; the server's
// `boostLevel` and `boostCount` follow every change. Test-only: /__test/boosts puts a status
// in place.
import { PLANS, PLAN_LIMITS, limitsOf, planOf, planRank, refusePlan } from '../lib/billing.mjs';
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import { isMember, serverState } from '../lib/servers.mjs';
import { boostLevelFor, boostStatus, boostsOf, shopState } from '../lib/shop.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import { findUserByEmail } from '../lib/users.mjs';

export default async function boosts(app, { state }) {
  const area = shopState(state);
  const servers = serverState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);

  const status = (serverId) => boostStatus(area, serverId, (id) => state.users.get(id));

  const memberServer = (request) => {
    const { user } = requireUser(state, request);
    const server = servers.servers.get(request.params.serverId);
    if (!server) fail(404, 'Server not found', 'NOT_FOUND');
    if (!isMember(state, server.id, user.id)) fail(403, 'Not a member', 'FORBIDDEN');
    return { user, server };
  };

  // Copies the status onto the server record that the server lists answer.
  const follow = (server) => {
    const now = status(server.id);
    server.boostLevel = now.level;
    server.boostCount = now.boostCount;
    return now;
  };

  // Whether the user may boost once more; `upgrade` is the lowest higher plan that allows more.
  const allowance = (user, server) => {
    const used = boostsOf(area, server.id).byUser.get(user.id) ?? 0;
    const max = limitsOf(state, user.id).maxBoostsPerServer;
    const rank = planRank(planOf(state, user.id));
    const upgrade = PLANS.find((plan) => planRank(plan) > rank && PLAN_LIMITS[plan].maxBoostsPerServer > used);
    return { canBoost: used < max, used, max, upgrade };
  };

  app.get('/api/v1/servers/:serverId/boost', async (request) => status(memberServer(request).server.id));

  app.get('/api/v1/servers/:serverId/boost/check', async (request) => {
    const { user, server } = memberServer(request);
    const { canBoost, used, max, upgrade } = allowance(user, server);
    return { canBoost, currentBoosts: used, maxBoostsPerServer: max, upgradeAvailable: !canBoost && !!upgrade };
  });

  app.post('/api/v1/servers/:serverId/boost', async (request) => {
    const { user, server } = memberServer(request);
    const { canBoost, used, max, upgrade } = allowance(user, server);
    if (!canBoost) {
      // The prompt compares the plan's limit with the one the upgrade gives.
      if (upgrade) refusePlan('maxBoostsPerServer', max, PLAN_LIMITS[upgrade].maxBoostsPerServer);
      fail(400, 'You have used every boost your plan allows on this server', 'BOOST_LIMIT');
    }
    const boosts = boostsOf(area, server.id);
    boosts.byUser.set(user.id, used + 1);
    boosts.level = null;
    return follow(server);
  });

  if (!testRoutesEnabled()) return;

  // Body: `serverId`, `boostCount`, `level` (else computed from the count) and `boosters`, a list
  // of { `email` or `userId`, `count` }; boosts beyond the boosters' sum belong to nobody listed.
  app.post('/__test/boosts', async (request) => {
    const body = request.body ?? {};
    const server = servers.servers.get(body.serverId);
    if (!server) fail(404, 'Server not found', 'NOT_FOUND');
    const byUser = new Map();
    for (const booster of Array.isArray(body.boosters) ? body.boosters : []) {
      const user = booster.email ? findUserByEmail(state, booster.email) : state.users.get(booster.userId);
      if (!user || !Number.isInteger(booster.count) || booster.count < 1) fail(400, 'Bad booster', 'BAD_REQUEST');
      byUser.set(user.id, booster.count);
    }
    const listed = [...byUser.values()].reduce((sum, n) => sum + n, 0);
    const total = Number.isInteger(body.boostCount) ? body.boostCount : listed;
    if (total < listed) fail(400, 'boostCount is less than the boosters hold', 'BAD_REQUEST');
    const level = Number.isInteger(body.level) ? body.level : boostLevelFor(total);
    if (level < 0 || level > 3) fail(400, 'level must be 0 to 3', 'BAD_REQUEST');
    Object.assign(boostsOf(area, server.id), { byUser, extra: total - listed, level });
    return follow(server);
  });
}
