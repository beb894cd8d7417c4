// The voice API: room tokens for a server's voice and video channels, joining and
// leaving, the participant lists, and moving, muting and kicking by the server's
// owner or a member with `kick_members`. Every change reaches the server's members
// as a realtime event. The media server's signed webhook drops a participant whose
// media connection ended and puts out of a room whoever may no longer be there; a user
// whose realtime connections all ended is taken out of voice shortly after. Test-only
// controls under /__test/voice (and /__test/voice/room/:channelId, who is in its media
// room) and /__test/voice-participants.
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import {
  mediaCredentials,
  mediaSettings,
  mintRoomToken,
  receiveWebhook,
  removeFromRoom,
  removeSession,
  roomIdentities,
  roomParticipant,
} from '../lib/media.mjs';
import { announceMergedRoom, mergedAway } from '../lib/merges.mjs';
import { emitToUsers, isOnline, onUserOffline } from '../lib/realtime.mjs';
import { emitToMembers, hasRight, isMember, serverChannels, serverState } from '../lib/servers.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import {
  addParticipant,
  channelOfUser,
  channelParticipants,
  cleanLimits,
  dropFromChannel,
  isMediaRoom,
  mayBeInRoom,
  qualityLimitsOf,
  removeParticipant,
  roomOfChannel,
  sessionKey,
  setChannelParticipants,
  voiceState,
} from '../lib/voice.mjs';

const ENDED_EVENTS = new Set(['participant_left', 'participant_connection_aborted']);


export default async function voice(app, { state }) {
  const servers = serverState(state);
  const area = voiceState(state);
  const settings = mediaSettings(state.mediaOptions);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);
  // The webhook's signature covers the exact bytes of its body.
  app.addContentTypeParser('application/webhook+json', { parseAs: 'string' }, (request, text, done) =>
    done(null, text),
  );

  const findChannel = (channelId) => (typeof channelId === 'string' ? servers.channels.get(channelId) : undefined);
  const tell = (channel, event, payload) => emitToMembers(state, channel.serverId, event, payload);

  /** A voice or video channel of a server the user belongs to (others' channels are not found). */
  const voiceChannel = (channelId, user) => {
    const channel = findChannel(channelId);
    if (!channel || !isMember(state, channel.serverId, user.id)) fail(404, 'Channel not found', 'NOT_FOUND');
    if (!isMediaRoom(channel)) fail(400, 'Not a voice channel', 'BAD_REQUEST');
    return channel;
  };

  /** The channel, when the user may move, mute and kick in its server. */
  const moderatedChannel = (channelId, user) => {
    const channel = voiceChannel(channelId, user);
    if (!hasRight(state, channel.serverId, user.id, 'kick_members')) {
      fail(403, 'Missing permission', 'FORBIDDEN');
    }
    return channel;
  };

  const targetIn = (channel, userId) => {
    if (typeof userId !== 'string' || !channelParticipants(state, channel.id).includes(userId)) {
      fail(404, 'User is not in that voice channel', 'NOT_FOUND');
    }
    return userId;
  };

  const leave = (channel, userId) => {
    if (area.wanted.get(userId) === channel.id) area.wanted.delete(userId);
    if (removeParticipant(state, channel.id, userId)) tell(channel, 'voice:user_left', { channelId: channel.id, userId });
  };

  const listChanged = (channel) =>
    tell(channel, 'voice:participants_updated', {
      channelId: channel.id,
      participants: channelParticipants(state, channel.id),
    });

  // A user whose last realtime connection ended (the app was killed, the machine went away) is
  // out of voice unless a connection comes back within the grace.
  onUserOffline(state, (userId) => {
    clearTimeout(area.offline.get(userId));
    const timer = setTimeout(() => {
      if (area.offline.get(userId) !== timer) return;
      area.offline.delete(userId);
      if (isOnline(state, userId)) return;
      const channel = findChannel(channelOfUser(state, userId));
      if (!channel || mergedAway(state, channel.id, userId)) return;
      void dropFromChannel(state, channel, userId).catch(() => {});
    }, area.offlineGraceMs);
    timer.unref?.();
    area.offline.set(userId, timer);
  });

  app.post('/api/v1/voice/token', async (request) => {
    const { user } = requireUser(state, request);
    const channel = voiceChannel(request.body?.channelId, user);
    const credentials = area.configuredOff ? null : mediaCredentials(settings);
    if (!credentials) return { token: '', url: '', configured: false, qualityLimits: null };
    const token = await mintRoomToken(credentials, {
      room: roomOfChannel(channel.id),
      identity: user.id,
      name: user.displayName || user.username,
    });
    return {
      token,
      url: area.answeredUrl ?? settings.url,
      configured: true,
      qualityLimits: qualityLimitsOf(state, channel.id),
    };
  });

  app.post('/api/v1/voice/channels/:channelId/join', async (request) => {
    const { user } = requireUser(state, request);
    const channel = voiceChannel(request.params.channelId, user);
    const previous = channelOfUser(state, user.id);
    if (previous && previous !== channel.id) leave(findChannel(previous) ?? channel, user.id);
    area.wanted.set(user.id, channel.id);
    if (addParticipant(state, channel.id, user.id)) {
      tell(channel, 'voice:user_joined', { channelId: channel.id, userId: user.id });
    }
    return { channelId: channel.id, participants: channelParticipants(state, channel.id) };
  });

  app.delete('/api/v1/voice/channels/:channelId/leave', async (request) => {
    const { user } = requireUser(state, request);
    const channel = voiceChannel(request.params.channelId, user);
    leave(channel, user.id);
    // A connection of the user that is still in the room (the page that held it ended without
    // leaving) goes with the leave, rather than when the media server gives up on it.
    const room = roomOfChannel(channel.id);
    const sid = area.sessions.get(sessionKey(room, user.id));
    if (sid) await removeSession(settings, room, user.id, sid);
    return { message: 'Left the voice channel' };
  });

  app.get('/api/v1/voice/channels/:channelId/participants', async (request) => {
    const { user } = requireUser(state, request);
    return channelParticipants(state, voiceChannel(request.params.channelId, user).id);
  });

  app.get('/api/v1/voice/server/:serverId/participants', async (request) => {
    const { user } = requireUser(state, request);
    const { serverId } = request.params;
    if (!servers.servers.has(serverId)) fail(404, 'Server not found', 'NOT_FOUND');
    if (!isMember(state, serverId, user.id)) fail(403, 'Not a member of this server', 'FORBIDDEN');
    return Object.fromEntries(
      serverChannels(state, serverId)
        .filter(isMediaRoom)
        .map((channel) => [channel.id, channelParticipants(state, channel.id)]),
    );
  });

  app.post('/api/v1/voice/channels/:channelId/move-user', async (request) => {
    const { user } = requireUser(state, request);
    const to = moderatedChannel(request.params.channelId, user);
    const from = voiceChannel(request.body?.fromChannelId, user);
    if (from.serverId !== to.serverId) fail(400, 'Channels of different servers', 'BAD_REQUEST');
    if (from.id === to.id) fail(400, 'Already in that channel', 'BAD_REQUEST');
    const userId = targetIn(from, request.body?.targetUserId);
    removeParticipant(state, from.id, userId);
    addParticipant(state, to.id, userId);
    area.wanted.set(userId, to.id);
    tell(to, 'voice:user_moved', { userId, fromChannelId: from.id, toChannelId: to.id });
    return { message: 'User moved' };
  });

  app.post('/api/v1/voice/channels/:channelId/mute-user', async (request) => {
    const { user } = requireUser(state, request);
    const channel = moderatedChannel(request.params.channelId, user);
    const userId = targetIn(channel, request.body?.userId);
    tell(channel, 'voice:user_server_muted', { userId });
    return { message: 'User muted' };
  });

  app.post('/api/v1/voice/channels/:channelId/kick-user', async (request) => {
    const { user } = requireUser(state, request);
    const channel = moderatedChannel(request.params.channelId, user);
    const userId = targetIn(channel, request.body?.userId);
    removeParticipant(state, channel.id, userId);
    if (area.wanted.get(userId) === channel.id) area.wanted.delete(userId);
    tell(channel, 'voice:user_kicked', { channelId: channel.id, userId });
    await removeFromRoom(settings, roomOfChannel(channel.id), userId);
    return { message: 'User kicked' };
  });

  // Sent by the media server, signed with the current key pair.
  app.post('/api/v1/voice/webhook', async (request, reply) => {
    const body = typeof request.body === 'string' ? request.body : '';
    const event = await receiveWebhook(settings, body, request.headers.authorization);
    if (!event) return reply.code(401).send({ message: 'Bad signature', code: 'UNAUTHORIZED' });
    const room = event.room?.name;
    const identity = event.participant?.identity;
    if (!room || !identity) return { ok: true };
    const key = sessionKey(room, identity);
    const sid = event.participant.sid;
    area.webhooks.push({ event: event.event, room, identity, sid });
    const emit = (userIds, name, payload) => emitToUsers(state, userIds, name, payload);
    const channel = findChannel(room);
    if (event.event === 'participant_joined') {
      area.sessions.set(key, sid);
      announceMergedRoom(state, true, room, identity, event.participant.name, emit);
      if (!channel || !isMediaRoom(channel)) return { ok: true };
      // A token minted before the user lost the server still opens the room: it is put out.
      if (!mayBeInRoom(state, channel, identity)) {
        await removeFromRoom(settings, room, identity);
        return { ok: true };
      }
      // The user joined this channel and is in its room, whatever an older connection's end
      // took away before this one arrived: listed again.
      if (area.wanted.get(identity) === channel.id && channelOfUser(state, identity) === null) {
        addParticipant(state, channel.id, identity);
        tell(channel, 'voice:user_joined', { channelId: channel.id, userId: identity });
        listChanged(channel);
      }
    } else if (ENDED_EVENTS.has(event.event)) {
      // Only the end of the connection last seen joining counts: the end of an older one (a
      // quick rejoin) or of one never seen changes nothing.
      if (area.sessions.get(key) !== sid) return { ok: true };
      area.sessions.delete(key);
      if (announceMergedRoom(state, false, room, identity, null, emit)) return { ok: true };
      // Leaving the own room for a merged one keeps the user in the channel.
      if (!channel || mergedAway(state, channel.id, identity)) return { ok: true };
      // A newer connection of the user holds the room already (its join is on its way).
      const present = await roomParticipant(settings, room, identity);
      if (present && present.sid !== sid) return { ok: true };
      if (removeParticipant(state, channel.id, identity)) {
        tell(channel, 'voice:user_left', { channelId: channel.id, userId: identity });
        listChanged(channel);
      }
    }
    return { ok: true };
  });

  if (!testRoutesEnabled()) return;

  app.get('/__test/voice', async () => ({
    configured: !area.configuredOff && mediaCredentials(settings) !== null,
    url: area.answeredUrl ?? settings.url,
    participants: Object.fromEntries(area.participants),
    limits: Object.fromEntries(area.limits),
    webhooks: area.webhooks,
  }));

  // Body: `limits` {channelId: limits} (null for a channel restores its default), `url`
  // (null restores the media server's own), `configured` (false: answer as if none were set up),
  // `participants` {channelId: user ids} (replaces those channels' lists, sending no event),
  // `offlineGraceMs` (how long a user without a realtime connection stays in voice).
  app.post('/__test/voice', async (request) => {
    const body = request.body ?? {};
    for (const [channelId, limits] of Object.entries(body.limits ?? {})) {
      if (limits === null) area.limits.delete(channelId);
      else area.limits.set(channelId, cleanLimits(limits));
    }
    if (body.url !== undefined) area.answeredUrl = typeof body.url === 'string' ? body.url : null;
    if (body.configured !== undefined) area.configuredOff = body.configured === false;
    if (Number.isInteger(body.offlineGraceMs) && body.offlineGraceMs >= 0) area.offlineGraceMs = body.offlineGraceMs;
    for (const [channelId, ids] of Object.entries(body.participants ?? {})) {
      setChannelParticipants(state, channelId, Array.isArray(ids) ? ids.filter((id) => typeof id === 'string') : []);
    }
    return { ok: true };
  });

  // Who is in a channel's media room, as the media server lists them.
  app.get('/__test/voice/room/:channelId', async (request) => ({
    participants: await roomIdentities(settings, roomOfChannel(request.params.channelId)),
  }));

  // Body: `channelId` and `userIds` (the whole list; empty clears the channel).
  app.post('/__test/voice-participants', async (request, reply) => {
    const { channelId, userIds } = request.body ?? {};
    const channel = findChannel(channelId);
    if (!channel || !isMediaRoom(channel)) return reply.code(404).send({ message: 'No such voice channel' });
    if (!Array.isArray(userIds) || userIds.some((id) => typeof id !== 'string'))
      return reply.code(400).send({ message: 'userIds must be a list of user ids' });
    setChannelParticipants(state, channelId, userIds);
    return { channelId, userIds: channelParticipants(state, channelId) };
  });
}
