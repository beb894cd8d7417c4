// Profile edits (PATCH /users/{id} for one's own id, the custom status, the banner
// photo), the mutual lists between two users and the visibility and removal of
// linked accounts.
//
// Test-only: /__test/profiles/set sets a user's music, recent and favourite games,
// featured matches and creation time.
import multipart from '@fastify/multipart';
import { limitsOf } from '../lib/billing.mjs';
import { connectionState, connectionsOf } from '../lib/connections.mjs';
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { addFeaturedMatch } from '../lib/featured-matches.mjs';
import { friendsOf } from '../lib/friends.mjs';
import { requireUser } from '../lib/guard.mjs';
import {
  BANNER_TYPES,
  MAX_CUSTOM_STATUS,
  MUSIC_PLATFORMS,
  profileChanges,
  profileState,
  setFavoriteGames,
  setMusic,
  setRecentGames,
} from '../lib/profiles.mjs';
import { channelsOf as dmChannelsOf } from '../lib/dms.mjs';
import { emitPresence, emitToUsers, STATUSES } from '../lib/realtime.mjs';
import { memberIds, serversOf, serverState, userCard } from '../lib/servers.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import { contentFile, storeUpload } from '../lib/uploads.mjs';
import { findUserByEmail, publicUser } from '../lib/users.mjs';
import { objectBody } from '../lib/validate.mjs';

const UPLOAD_PATH = /^\/storage\/uploads\/(.+)$/;
const BANNER_MAX_BYTES = 10 * 1024 * 1024;

export default async function profiles(app, { state }) {
  profileState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);
  await app.register(multipart);

  // An avatar is a GIF when its stored file is one, or its address names one.
  const isGif = (url) => {
    const key = UPLOAD_PATH.exec(url)?.[1];
    const file = key ? contentFile(state, key) : undefined;
    return file ? file.type === 'image/gif' : /\.gif(?:[?#]|$)/i.test(url);
  };

  // Everyone who shows the user (their own other windows, friends, the members of their servers and
  // those they write to) hears of a changed name, picture, bio or banner.
  const announceProfile = (user, profile) => {
    const audience = new Set([user.id, ...friendsOf(state, user.id)]);
    for (const serverId of serversOf(state, user.id)) for (const id of memberIds(state, serverId)) audience.add(id);
    for (const channel of dmChannelsOf(state, user.id)) for (const id of channel.memberIds) audience.add(id);
    emitToUsers(state, [...audience], 'user:profile_updated', { userId: user.id, profile });
  };

  app.patch('/api/v1/users/me/status', async (request) => {
    const { user } = requireUser(state, request);
    const body = objectBody(request);
    const value = body.customStatus;
    if (value !== null && typeof value !== 'string') fail(400, 'customStatus must be text or null', 'BAD_REQUEST');
    const text = value === null ? null : value.trim();
    if (text && text.length > MAX_CUSTOM_STATUS) {
      fail(400, `customStatus must be at most ${MAX_CUSTOM_STATUS} characters`, 'BAD_REQUEST');
    }
    user.customStatus = text || null;
    return publicUser(user);
  });

  app.patch('/api/v1/users/:userId', async (request) => {
    const { user } = requireUser(state, request);
    if (request.params.userId !== user.id) fail(403, 'You can only edit your own profile', 'FORBIDDEN');
    const body = objectBody(request);
    if ('status' in body) {
      if (!STATUSES.includes(body.status)) fail(400, `status must be one of ${STATUSES.join(', ')}`, 'BAD_REQUEST');
    }
    const changes = profileChanges(state, user, body, { animatedAvatar: limitsOf(state, user.id).animatedAvatar, isGif });
    if ('status' in body) changes.status = body.status;
    Object.assign(user, changes);
    if (changes.status) emitPresence(state, user.id, 'user:status', { userId: user.id, status: changes.status });
    const { status: _status, ...profile } = changes;
    if (Object.keys(profile).length > 0) announceProfile(user, profile);
    return publicUser(user);
  });

  app.post('/api/v1/users/me/banner', async (request) => {
    const { user } = requireUser(state, request);
    if (!limitsOf(state, user.id).profileBanner) {
      fail(403, 'Orbels Pro or higher is required for a banner photo', 'PLAN_LIMIT_PROFILE_BANNER');
    }
    if (!request.isMultipart()) fail(400, 'Send the file as multipart form data', 'BAD_REQUEST');
    const part = await request.file({ limits: { fileSize: BANNER_MAX_BYTES, files: 1 } });
    if (!part || part.fieldname !== 'file') fail(400, 'The form needs the field "file"', 'BAD_REQUEST');
    if (!BANNER_TYPES.includes(part.mimetype)) fail(400, 'The banner must be a JPEG, PNG, WebP or GIF picture', 'BAD_REQUEST');
    let bytes;
    try {
      bytes = await part.toBuffer();
    } catch (error) {
      if (error?.code === 'FST_REQ_FILE_TOO_LARGE') fail(413, 'The banner is too large', 'FILE_SIZE_LIMIT');
      throw error;
    }
    const key = storeUpload(state, user.id, { name: 'banner', type: part.mimetype, bytes });
    user.bannerUrl = `/storage/uploads/${key}`;
    announceProfile(user, { bannerUrl: user.bannerUrl });
    return { bannerUrl: user.bannerUrl };
  });

  app.delete('/api/v1/users/me/banner', async (request) => {
    const { user } = requireUser(state, request);
    user.bannerUrl = null;
    announceProfile(user, { bannerUrl: null });
    return { message: 'Banner removed' };
  });

  const target = (request) => {
    const { user: viewer } = requireUser(state, request);
    const other = state.users.get(request.params.userId);
    if (!other) fail(404, 'User not found', 'NOT_FOUND');
    return { viewer, other };
  };

  app.get('/api/v1/users/:userId/mutual-friends', async (request) => {
    const { viewer, other } = target(request);
    const theirs = new Set(friendsOf(state, other.id));
    return friendsOf(state, viewer.id)
      .filter((id) => theirs.has(id) && id !== other.id)
      .map((id) => state.users.get(id))
      .filter(Boolean)
      .map((u) => {
        const { customStatus: _custom, currentActivity: _a, currentActivityDetails: _d, ...card } = userCard(state, u);
        return card;
      });
  });

  app.get('/api/v1/users/:userId/mutual-servers', async (request) => {
    const { viewer, other } = target(request);
    const theirs = new Set(serversOf(state, other.id));
    const area = serverState(state);
    return serversOf(state, viewer.id)
      .filter((id) => theirs.has(id))
      .map((id) => area.servers.get(id))
      .filter(Boolean)
      .map((s) => ({ id: s.id, name: s.name, iconUrl: s.iconUrl ?? null, memberCount: memberIds(state, s.id).length }));
  });

  const ownConnection = (request) => {
    const { user } = requireUser(state, request);
    const connection = connectionsOf(state, user.id).find((c) => c.id === request.params.connectionId);
    if (!connection) fail(404, 'Connection not found', 'NOT_FOUND');
    return { user, connection };
  };

  app.patch('/api/v1/users/me/connections/:connectionId', async (request) => {
    const { connection } = ownConnection(request);
    const body = objectBody(request);
    if (typeof body.visible !== 'boolean') fail(400, 'visible must be true or false', 'BAD_REQUEST');
    connection.visible = body.visible;
    return connection;
  });

  app.delete('/api/v1/users/me/connections/:connectionId', async (request) => {
    const { user, connection } = ownConnection(request);
    connectionState(state).set(
      user.id,
      connectionsOf(state, user.id).filter((c) => c.id !== connection.id),
    );
    return { message: 'Connection removed' };
  });

  if (!testRoutesEnabled()) return;

  // Body: `email` and any of `music` ({ spotify, youtube_music }: an activity or null),
  // `recentGames` ({ platform: list }), `favoriteGames` (list), `featuredMatches` (list of
  // match records, replacing the board) and `createdAt` (ISO time).
  app.post('/__test/profiles/set', async (request, reply) => {
    const body = objectBody(request);
    const user = findUserByEmail(state, body.email);
    if (!user) return reply.code(404).send({ message: 'No such user' });
    for (const [platform, activity] of Object.entries(body.music ?? {})) {
      if (!MUSIC_PLATFORMS.includes(platform)) fail(400, `Unknown music platform ${platform}`, 'BAD_REQUEST');
      setMusic(state, user.id, platform, activity ?? null);
    }
    for (const [platform, games] of Object.entries(body.recentGames ?? {})) {
      setRecentGames(state, user.id, platform, Array.isArray(games) ? games : []);
    }
    if (Array.isArray(body.favoriteGames)) setFavoriteGames(state, user.id, body.favoriteGames);
    if (Array.isArray(body.featuredMatches)) {
      state.featuredMatches?.delete(user.id);
      for (const match of body.featuredMatches) addFeaturedMatch(state, user.id, match);
    }
    if (typeof body.createdAt === 'string') user.createdAt = body.createdAt;
    return { ok: true };
  });
}
