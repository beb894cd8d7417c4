// What linked platforms report (music playing, recent games, statistics,
// achievements), the account-link pages opened in a browser and the unlinks.
// A link page reads the user's access token from its query, as the API's does;
// the address is never logged, and the page answers uncached and without a referrer.
import { randomInt } from 'node:crypto';
import { authState, resolveAccessToken } from '../lib/auth-state.mjs';
import { removeConnection, setConnection } from '../lib/connections.mjs';
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import {
  escapeHtml,
  gameAchievements,
  gameStats,
  LINK_PLATFORMS,
  linkedPage,
  linkPage,
  openerOriginOf,
  startLinkFlow,
  takeLinkFlow,
} from '../lib/platforms.mjs';
import { MUSIC_PLATFORMS, musicOf, recentGamesOf } from '../lib/profiles.mjs';

const PLATFORMS = ['steam', ...MUSIC_PLATFORMS];
const MAX_ACCOUNT = 64;

export default async function platforms(app, { state }) {
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);

  const platformOf = (request) => {
    const { platform } = request.params;
    if (!PLATFORMS.includes(platform)) fail(404, 'Unknown platform', 'NOT_FOUND');
    return platform;
  };
  const subject = (request) => {
    const { user } = requireUser(state, request);
    if (!request.params.userId) return user;
    const other = state.users.get(request.params.userId);
    if (!other) fail(404, 'User not found', 'NOT_FOUND');
    return other;
  };

  app.get('/api/v1/platforms/:platform/activity', async (request) => {
    const platform = platformOf(request);
    const activity = musicOf(state, subject(request).id, platform);
    if (!activity) fail(404, 'Nothing playing', 'NOT_FOUND');
    return activity;
  });

  app.get('/api/v1/platforms/:platform/users/:userId/activity', async (request) => {
    const platform = platformOf(request);
    return { activity: musicOf(state, subject(request).id, platform) };
  });

  for (const base of ['/api/v1/platforms/:platform', '/api/v1/platforms/:platform/users/:userId']) {
    app.get(`${base}/recent-games`, async (request) => recentGamesOf(state, subject(request).id, platformOf(request)));
    app.get(`${base}/stats/:gameId`, async (request) => {
      subject(request);
      return gameStats(platformOf(request), request.params.gameId);
    });
    app.get(`${base}/achievements/:gameId`, async (request) => {
      subject(request);
      return gameAchievements(platformOf(request), request.params.gameId);
    });
  }

  const pageHeaders = (reply) =>
    reply.type('text/html').header('Cache-Control', 'no-store').header('Referrer-Policy', 'no-referrer');

  for (const [pathName, info] of Object.entries(LINK_PLATFORMS)) {
    app.get(`/api/v1/auth/${pathName}/link`, async (request, reply) => {
      pageHeaders(reply);
      const found = resolveAccessToken(authState(state), String(request.query.token ?? ''));
      if (!found || !state.users.has(found.userId)) {
        return reply
          .code(401)
          .send(linkPage('Link failed', '<section><h1>Link failed</h1><p>Sign in to Brivan and start again.</p></section>'));
      }
      const flow = startLinkFlow(state, { userId: found.userId, pathName, openerOrigin: openerOriginOf(request) });
      const title = `Link ${info.name}`;
      return linkPage(
        title,
        `<form method="get" action="/api/v1/auth/${pathName}/link/finish">
  <h1>${escapeHtml(title)}</h1>
  <input type="hidden" name="flow" value="${escapeHtml(flow)}">
  <label>${escapeHtml(info.field)} <input name="account" required maxlength="${MAX_ACCOUNT}"></label>
  <button type="submit">Link account</button>
</form>`,
      );
    });

    app.get(`/api/v1/auth/${pathName}/link/finish`, async (request, reply) => {
      pageHeaders(reply);
      const flow = takeLinkFlow(state, request.query.flow, pathName);
      const account = String(request.query.account ?? '').trim();
      const user = flow && state.users.get(flow.userId);
      if (!user || account === '' || account.length > MAX_ACCOUNT) {
        return reply.code(400).send(linkPage('Link failed', '<section><h1>Link failed</h1><p>Start again from Brivan.</p></section>'));
      }
      const fields = { platform: info.platform, username: account, verified: true, visible: true };
      if (info.platform === 'steam') {
        const steamId = `7656119${String(randomInt(1e9, 1e10))}`;
        user.steamId = steamId;
        Object.assign(fields, { platformId: steamId, profileUrl: `https://steamcommunity.com/profiles/${steamId}` });
      }
      setConnection(state, user.id, fields);
      return linkedPage(pathName, account, flow.openerOrigin);
    });

    app.delete(`/api/v1/auth/${pathName}/unlink`, async (request) => {
      const { user } = requireUser(state, request);
      removeConnection(state, user.id, info.platform);
      if (info.platform === 'steam') user.steamId = null;
      return { message: 'Account unlinked' };
    });
  }
}
