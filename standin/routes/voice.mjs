// Voice occupancy reads for a channel and for a whole server, both from one map,
// and the test control /__test/voice-participants that fills it.
import { fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import { channelServer, isMember, serverChannels, serverState } from '../lib/servers.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import { channelParticipants, setChannelParticipants, voiceState } from '../lib/voice.mjs';

const isMediaRoom = (channel) => channel.type === 'VOICE' || channel.type === 'VIDEO';

export default async function voice(app, { state }) {
  const area = serverState(state);
  voiceState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));

  app.get('/api/v1/voice/channels/:channelId/participants', async (request) => {
    const { user } = requireUser(state, request);
    const server = channelServer(state, request.params.channelId);
    if (!server || !isMember(state, server.id, user.id)) fail(404, 'Channel not found', 'NOT_FOUND');
    return channelParticipants(state, request.params.channelId);
  });

  app.get('/api/v1/voice/server/:serverId/participants', async (request) => {
    const { user } = requireUser(state, request);
    const server = area.servers.get(request.params.serverId);
    if (!server) fail(404, 'Server not found', 'NOT_FOUND');
    if (!isMember(state, server.id, user.id)) fail(403, 'Not a member of this server', 'FORBIDDEN');
    return Object.fromEntries(
      serverChannels(state, server.id)
        .filter(isMediaRoom)
        .map((channel) => [channel.id, channelParticipants(state, channel.id)]),
    );
  });

  if (!testRoutesEnabled()) return;

  // Body: `channelId` and `userIds` (the whole list; empty clears the channel).
  app.post('/__test/voice-participants', async (request, reply) => {
    const { channelId, userIds } = request.body ?? {};
    const channel = typeof channelId === 'string' ? area.channels.get(channelId) : undefined;
    if (!channel || !isMediaRoom(channel)) return reply.code(404).send({ message: 'No such voice channel' });
    if (!Array.isArray(userIds) || userIds.some((id) => typeof id !== 'string'))
      return reply.code(400).send({ message: 'userIds must be a list of user ids' });
    setChannelParticipants(state, channelId, userIds);
    return { channelId, userIds: channelParticipants(state, channelId) };
  });
}
