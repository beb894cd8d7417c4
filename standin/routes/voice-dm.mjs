// Direct calls inside a direct conversation: the caller rings the other members who are online,
// who accept, reject, or wait. In a group each member answers, joins and leaves for themselves;
// the call ends for the rest when too few are left (lib/dm-calls.mjs). Calling while a call of
// the conversation runs joins it (the answer says `running`). Only members of the conversation
// may act on its call. Calling and accepting answer a token for the conversation's own media
// room, minted like a channel room's. The /__test/voice controls hold here too (`configured` false); the
// test-only /__test/voice/dm-call/:dmChannelId lists who is in a call's media room.
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { callOf, joinCall, leaveCall, startCall } from '../lib/dm-calls.mjs';
import { dmState } from '../lib/dms.mjs';
import { requireUser } from '../lib/guard.mjs';
import { mediaCredentials, mediaSettings, mintRoomToken, roomIdentities } from '../lib/media.mjs';
import { emitToUsers, isOnline } from '../lib/realtime.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import { roomOfDmCall, voiceState } from '../lib/voice.mjs';

export default async function voiceDm(app, { state }) {
  const dms = dmState(state);
  const area = voiceState(state);
  const settings = mediaSettings(state.mediaOptions);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);

  /** The conversation, when the user is one of its members. */
  const conversation = (dmChannelId, user) => {
    const channel = dms.channels.get(dmChannelId);
    if (!channel) fail(404, 'Channel not found', 'NOT_FOUND');
    if (!channel.memberIds.includes(user.id)) fail(403, 'Not a member of this conversation', 'FORBIDDEN');
    return channel;
  };
  const others = (channel, user) => channel.memberIds.filter((id) => id !== user.id);

  const tokenAnswer = async (channel, user) => {
    const credentials = area.configuredOff ? null : mediaCredentials(settings);
    if (!credentials) return { token: '', url: '', configured: false };
    const token = await mintRoomToken(credentials, {
      room: roomOfDmCall(channel.id),
      identity: user.id,
      name: user.displayName || user.username,
    });
    return { token, url: area.answeredUrl ?? settings.url, configured: true };
  };

  app.post('/api/v1/voice/dm/:dmChannelId/call', async (request) => {
    const { user } = requireUser(state, request);
    const channel = conversation(request.params.dmChannelId, user);
    const answer = await tokenAnswer(channel, user);
    // Nobody rings for a call that cannot connect.
    if (!answer.configured) return answer;
    const running = callOf(state, channel.id);
    if (running) {
      const inCall = joinCall(running, user.id);
      emitToUsers(state, inCall, 'dm:call_accept', { dmChannelId: channel.id });
      return { ...answer, running: true };
    }
    const rung = others(channel, user).filter((id) => isOnline(state, id));
    startCall(state, channel.id, user.id, rung);
    emitToUsers(state, rung, 'dm:call_start', { dmChannelId: channel.id, callerId: user.id });
    return answer;
  });

  app.post('/api/v1/voice/dm/:dmChannelId/accept', async (request) => {
    const { user } = requireUser(state, request);
    const channel = conversation(request.params.dmChannelId, user);
    const call = callOf(state, channel.id);
    if (!call) fail(404, 'This call has ended', 'NOT_FOUND');
    const answer = await tokenAnswer(channel, user);
    if (answer.configured) emitToUsers(state, joinCall(call, user.id), 'dm:call_accept', { dmChannelId: channel.id });
    return answer;
  });

  // A member the server holds no call for may still hold one on a page: the others are told, so
  // nobody is left waiting on a call that is gone.
  const leave = (channel, user, event) => {
    const told = callOf(state, channel.id) ? leaveCall(state, channel.id, user.id) : others(channel, user);
    if (told) emitToUsers(state, told, event, { dmChannelId: channel.id });
  };

  app.post('/api/v1/voice/dm/:dmChannelId/reject', async (request) => {
    const { user } = requireUser(state, request);
    leave(conversation(request.params.dmChannelId, user), user, 'dm:call_reject');
    return { message: 'Call rejected' };
  });

  app.delete('/api/v1/voice/dm/:dmChannelId/end', async (request) => {
    const { user } = requireUser(state, request);
    leave(conversation(request.params.dmChannelId, user), user, 'dm:call_end');
    return { message: 'Call ended' };
  });

  if (!testRoutesEnabled()) return;

  app.get('/__test/voice/dm-call/:dmChannelId', async (request) => {
    const room = roomOfDmCall(request.params.dmChannelId);
    return { room, participants: await roomIdentities(settings, room) };
  });
}
