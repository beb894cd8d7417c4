// Sticker packs and sending a sticker into a channel: the sticker becomes a
// message of type "STICKER" whose content is {imageUrl, name} as JSON text, sent
// to the channel's room like any message. Only stickers of an owned or default
// pack can be sent.
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import { postToChannel } from '../lib/messages.mjs';
import { channelServer, hasRight, isMember } from '../lib/servers.mjs';
import { allPacks, buyPack, findPack, findSticker, isOwned, packRecord, stickerState } from '../lib/stickers.mjs';
import { objectBody, textField } from '../lib/validate.mjs';

export default async function stickers(app, { state }) {
  stickerState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);

  const packOf = (request) => {
    const pack = findPack(request.params.packId);
    if (!pack) fail(404, 'Sticker pack not found', 'NOT_FOUND');
    return pack;
  };

  app.get('/api/v1/stickers/packs', async (request) => {
    const { user } = requireUser(state, request);
    return allPacks().map((pack) => packRecord(state, user.id, pack));
  });

  app.get('/api/v1/stickers/packs/:packId', async (request) => {
    const { user } = requireUser(state, request);
    return packRecord(state, user.id, packOf(request));
  });

  app.post('/api/v1/stickers/packs/:packId/purchase', async (request) => {
    const { user } = requireUser(state, request);
    const pack = packOf(request);
    if (pack.isDefault || pack.velmPrice === null) fail(400, 'This pack is not for sale', 'BAD_REQUEST');
    buyPack(state, user.id, pack);
    return { success: true };
  });

  app.post('/api/v1/stickers/:stickerId/send', async (request, reply) => {
    const { user } = requireUser(state, request);
    const found = findSticker(request.params.stickerId);
    if (!found) fail(404, 'Sticker not found', 'NOT_FOUND');
    if (!isOwned(state, user.id, found.pack)) fail(403, 'Buy this pack first', 'FORBIDDEN');
    const channelId = textField(objectBody(request), 'channelId', { required: true });
    const server = channelServer(state, channelId);
    if (!server || !isMember(state, server.id, user.id)) fail(404, 'Channel not found', 'NOT_FOUND');
    if (!hasRight(state, server.id, user.id, 'send_messages')) fail(403, 'Missing permission: send_messages', 'FORBIDDEN');
    const content = JSON.stringify({ imageUrl: found.sticker.imageUrl, name: found.sticker.name });
    return reply.code(201).send(postToChannel(state, channelId, user, { content, type: 'STICKER' }));
  });
}
