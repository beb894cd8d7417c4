// Voice merge: the owner of a server, or a member with `voice_merge`, asks a voice room of
// another server to merge with their own; the users in that room vote (one each), and the
// merge starts once ceil(n × 0.66) accept, at once when the room is empty. Everyone in
// both rooms gets a token for the one merged media room, and a token for their own room
// back when it ends. Test-only control under /__test/voice-merge.
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import { mediaCredentials, mediaSettings, mintRoomToken } from '../lib/media.mjs';
import { mergeOfChannel, mergeRoomName, mergeState, newMergeId, tally } from '../lib/merges.mjs';
import { emitToUsers } from '../lib/realtime.mjs';
import { hasRight, isMember, serverState, serversOf, serverChannels } from '../lib/servers.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import { channelOfUser, channelParticipants, isMediaRoom, roomOfChannel, voiceState } from '../lib/voice.mjs';

const VOTES = new Set(['ACCEPT', 'REJECT']);

export default async function voiceMerge(app, { state }) {
  const servers = serverState(state);
  const area = mergeState(state);
  const voice = voiceState(state);
  const settings = mediaSettings(state.mediaOptions);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);

  const userName = (userId) => {
    const user = state.users.get(userId);
    return user?.displayName || user?.username || 'User';
  };
  const serverCard = (serverId) => {
    const server = servers.servers.get(serverId);
    return { id: serverId, name: server?.name ?? '', iconUrl: server?.iconUrl ?? null };
  };
  const channelCard = (channel) => ({ id: channel.id, name: channel.name });

  /** A voice or video channel of a server the user belongs to. */
  const voiceChannel = (channelId, user) => {
    const channel = typeof channelId === 'string' ? servers.channels.get(channelId) : undefined;
    if (!channel || !isMember(state, channel.serverId, user.id)) fail(404, 'Channel not found', 'NOT_FOUND');
    if (!isMediaRoom(channel)) fail(400, 'Not a voice channel', 'BAD_REQUEST');
    return channel;
  };

  const findMerge = (mergeId) => {
    const merge = typeof mergeId === 'string' ? area.merges.get(mergeId) : undefined;
    if (!merge) fail(404, 'Merge not found', 'NOT_FOUND');
    return merge;
  };

  // Who hears of a pending merge: the room that votes and the one who asked.
  const audience = (merge) => [...new Set([...merge.voters, merge.initiatorId])];
  const forget = (merge) => {
    clearTimeout(merge.timer);
    area.merges.delete(merge.id);
  };

  const tokensFor = async (userIds, roomOf) => {
    const credentials = voice.configuredOff ? null : mediaCredentials(settings);
    if (!credentials) return null;
    const map = {};
    for (const userId of userIds) {
      const room = roomOf(userId);
      if (!room) continue;
      map[userId] = {
        token: await mintRoomToken(credentials, { room, identity: userId, name: userName(userId) }),
        url: settings.url,
      };
    }
    return map;
  };

  async function start(merge) {
    clearTimeout(merge.timer);
    const source = servers.channels.get(merge.sourceChannelId);
    const target = servers.channels.get(merge.targetChannelId);
    // Where each participant goes back to when the merge ends.
    const homes = new Map();
    for (const channelId of [merge.sourceChannelId, merge.targetChannelId]) {
      for (const userId of channelParticipants(state, channelId)) homes.set(userId, channelId);
    }
    const participants = [...homes.keys()];
    const livekitRoom = mergeRoomName(merge.id);
    const tokenMap = await tokensFor(participants, () => livekitRoom);
    if (!tokenMap) {
      forget(merge);
      fail(503, 'No media server is set up', 'UNAVAILABLE');
    }
    Object.assign(merge, { status: 'ACTIVE', livekitRoom, participants, homes, startedAt: new Date().toISOString() });
    emitToUsers(state, [...participants, ...audience(merge)], 'voice:merge:started', {
      mergeId: merge.id,
      livekitRoom,
      sourceServer: serverCard(source.serverId),
      targetServer: serverCard(target.serverId),
      sourceChannel: channelCard(source),
      targetChannel: channelCard(target),
      participants,
      tokenMap,
      expiresAt: merge.expiresAt,
    });
  }

  function close(merge, event) {
    forget(merge);
    emitToUsers(state, audience(merge), event, { mergeId: merge.id });
  }

  app.post('/api/v1/voice/merge/request', async (request) => {
    const { user } = requireUser(state, request);
    const source = voiceChannel(request.body?.sourceChannelId, user);
    const target = voiceChannel(request.body?.targetChannelId, user);
    if (!hasRight(state, source.serverId, user.id, 'voice_merge')) fail(403, 'Missing permission', 'FORBIDDEN');
    if (channelOfUser(state, user.id) !== source.id) fail(400, 'You are not in that voice channel', 'BAD_REQUEST');
    if (source.serverId === target.serverId) fail(400, 'Pick a channel of another server', 'BAD_REQUEST');
    if (mergeOfChannel(state, source.id) || mergeOfChannel(state, target.id)) {
      fail(409, 'One of these channels is already merging', 'CONFLICT');
    }
    const voters = channelParticipants(state, target.id);
    const merge = {
      id: newMergeId(),
      status: 'PENDING',
      initiatorId: user.id,
      sourceChannelId: source.id,
      targetChannelId: target.id,
      voters,
      votes: new Map(),
      expiresAt: new Date(Date.now() + area.voteMs).toISOString(),
      timer: null,
    };
    area.merges.set(merge.id, merge);
    if (voters.length === 0) {
      await start(merge);
      return { immediate: true, merge: { id: merge.id } };
    }
    merge.timer = setTimeout(() => {
      if (area.merges.get(merge.id) === merge && merge.status === 'PENDING') close(merge, 'voice:merge:expired');
    }, area.voteMs);
    merge.timer.unref?.();
    const initiator = state.users.get(user.id);
    emitToUsers(state, audience(merge), 'voice:merge:vote_request', {
      mergeId: merge.id,
      initiator: { id: user.id, displayName: initiator?.displayName ?? null, username: initiator?.username ?? '' },
      sourceServer: serverCard(source.serverId),
      sourceChannel: channelCard(source),
      targetChannel: channelCard(target),
      targetParticipantCount: voters.length,
      expiresAt: merge.expiresAt,
    });
    return { immediate: false, merge: { id: merge.id } };
  });

  app.post('/api/v1/voice/merge/:mergeId/vote', async (request) => {
    const { user } = requireUser(state, request);
    const merge = findMerge(request.params.mergeId);
    if (!merge.voters.includes(user.id)) fail(403, 'Only the users in that room vote', 'FORBIDDEN');
    if (merge.status !== 'PENDING') fail(409, 'The vote is over', 'CONFLICT');
    const vote = request.body?.vote;
    if (!VOTES.has(vote)) fail(400, 'vote must be ACCEPT or REJECT', 'BAD_REQUEST');
    if (merge.votes.has(user.id)) fail(409, 'You have already voted', 'CONFLICT');
    merge.votes.set(user.id, vote);
    const { outcome, ...counts } = tally(merge);
    emitToUsers(state, audience(merge), 'voice:merge:vote_update', { mergeId: merge.id, ...counts });
    if (outcome === 'ACCEPTED') await start(merge);
    else if (outcome === 'REJECTED') close(merge, 'voice:merge:rejected');
    return { mergeId: merge.id, ...counts };
  });

  app.post('/api/v1/voice/merge/:mergeId/end', async (request) => {
    const { user } = requireUser(state, request);
    const merge = findMerge(request.params.mergeId);
    const involved = merge.status === 'ACTIVE' ? merge.participants.includes(user.id) : merge.initiatorId === user.id;
    if (!involved) fail(403, 'Not part of this merge', 'FORBIDDEN');
    forget(merge);
    if (merge.status !== 'ACTIVE') {
      emitToUsers(state, audience(merge), 'voice:merge:ended', { mergeId: merge.id, returnTokenMap: {} });
      return { message: 'Merge request withdrawn' };
    }
    // Each user goes back to the room of the channel they came from.
    const returnTokenMap =
      (await tokensFor(merge.participants, (userId) => {
        const channelId = merge.homes.get(userId);
        return channelId ? roomOfChannel(channelId) : null;
      })) ?? {};
    emitToUsers(state, merge.participants, 'voice:merge:ended', { mergeId: merge.id, returnTokenMap });
    return { message: 'Merge ended' };
  });

  app.get('/api/v1/voice/merge/available', async (request) => {
    const { user } = requireUser(state, request);
    const own = channelOfUser(state, user.id);
    return serversOf(state, user.id).flatMap((serverId) => {
      const server = servers.servers.get(serverId);
      return serverChannels(state, serverId)
        .filter((channel) => isMediaRoom(channel) && channel.id !== own)
        .map((channel) => ({ channel, ids: channelParticipants(state, channel.id) }))
        .filter(({ ids }) => ids.length > 0)
        .map(({ channel, ids }) => ({
          serverId,
          serverName: server?.name ?? '',
          serverIcon: server?.iconUrl ?? null,
          channelId: channel.id,
          channelName: channel.name,
          participantCount: ids.length,
          participants: ids.map((id) => ({
            id,
            username: state.users.get(id)?.username ?? 'User',
            avatarUrl: state.users.get(id)?.avatarUrl ?? null,
          })),
        }));
    });
  });

  app.get('/api/v1/voice/merge/active', async (request) => {
    const { user } = requireUser(state, request);
    const merge = [...area.merges.values()].find((m) => m.status === 'ACTIVE' && m.participants.includes(user.id));
    if (!merge) return null;
    return {
      mergeId: merge.id,
      livekitRoom: merge.livekitRoom,
      sourceChannelId: merge.sourceChannelId,
      targetChannelId: merge.targetChannelId,
      participants: merge.participants,
      startedAt: merge.startedAt,
    };
  });

  if (!testRoutesEnabled()) return;

  app.get('/__test/voice-merge', async () => ({
    voteMs: area.voteMs,
    merges: [...area.merges.values()].map(({ timer: _timer, votes, homes, ...merge }) => ({
      ...merge,
      votes: Object.fromEntries(votes),
      homes: homes ? Object.fromEntries(homes) : undefined,
    })),
  }));

  // Body: `voteMs` (how long later votes run; null restores 30 s).
  app.post('/__test/voice-merge', async (request) => {
    const { voteMs } = request.body ?? {};
    if (voteMs === null) area.voteMs = 30_000;
    else if (Number.isInteger(voteMs) && voteMs > 0) area.voteMs = voteMs;
    return { voteMs: area.voteMs };
  });
}
