// Server emoji: GET lists them for members; POST (multipart form with the
// fields "file" and "name") and DELETE need `manage_server`. A server holds as
// many as its owner's plan allows; the picture must be PNG, GIF, JPEG or WebP of
// at most 1 MiB.
import multipart from '@fastify/multipart';
import { enforceLimit, limitsOf } from '../lib/billing.mjs';
import { fail, sendError } from '../lib/errors.mjs';
import {
  EMOJI_TYPES,
  MAX_EMOJI_BYTES,
  MAX_EMOJI_NAME,
  addEmoji,
  removeEmoji,
  serverEmojis,
  storeEmojiImage,
} from '../lib/emojis.mjs';
import { requireUser } from '../lib/guard.mjs';
import { hasRight, isMember, newId, serverState } from '../lib/servers.mjs';

const bad = (message) => fail(400, message, 'BAD_REQUEST');

/** Reads the form: the one file and the name, whichever comes first. */
async function readForm(request) {
  let file;
  let name;
  for await (const part of request.parts({ limits: { fileSize: MAX_EMOJI_BYTES, files: 1, fields: 4 } })) {
    if (part.type === 'file') {
      if (part.fieldname !== 'file') bad('The form needs the field "file"');
      try {
        file = { type: String(part.mimetype), bytes: await part.toBuffer() };
      } catch (error) {
        if (error?.code === 'FST_REQ_FILE_TOO_LARGE') fail(413, 'File is too large', 'FILE_SIZE_LIMIT');
        throw error;
      }
    } else if (part.fieldname === 'name') {
      name = String(part.value ?? '');
    }
  }
  return { file, name };
}

export default async function emojis(app, { state }) {
  const area = serverState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  await app.register(multipart);

  const serverFor = (request, right) => {
    const { user } = requireUser(state, request);
    const server = area.servers.get(request.params.serverId);
    if (!server) fail(404, 'Server not found', 'NOT_FOUND');
    if (!isMember(state, server.id, user.id)) fail(403, 'Not a member of this server', 'FORBIDDEN');
    if (right && !hasRight(state, server.id, user.id, right)) fail(403, `Missing permission: ${right}`, 'FORBIDDEN');
    return { user, server };
  };
  // The owner's plan sets how many a server holds.
  const checkRoom = (server) => {
    const limit = limitsOf(state, server.ownerId).maxServerEmojis;
    enforceLimit('maxServerEmojis', limit, serverEmojis(state, server.id).length, {
      beyond: () => bad(`A server holds at most ${limit} emoji`),
    });
  };
  const publicEmoji = ({ id, name, imageUrl }) => ({ id, name, imageUrl });

  app.get('/api/v1/servers/:serverId/emojis', async (request) => {
    const { server } = serverFor(request);
    return serverEmojis(state, server.id).map(publicEmoji);
  });

  app.post('/api/v1/servers/:serverId/emojis', async (request, reply) => {
    const { user, server } = serverFor(request, 'manage_server');
    if (!request.isMultipart()) bad('Send the emoji as multipart form data');
    checkRoom(server);
    const { file, name } = await readForm(request);
    const trimmed = (name ?? '').trim();
    if (!file) bad('The form needs the field "file"');
    if (!trimmed) bad('name is required');
    if (trimmed.length > MAX_EMOJI_NAME) bad(`name must be at most ${MAX_EMOJI_NAME} characters`);
    if (!EMOJI_TYPES.includes(file.type)) bad('The emoji must be a PNG, GIF, JPEG or WebP picture');
    // A second upload may have filled the server while this one was read.
    checkRoom(server);
    const emoji = { id: newId('e'), name: trimmed, imageUrl: storeEmojiImage(state, file), createdBy: user.id };
    addEmoji(state, server.id, emoji);
    return reply.code(201).send(publicEmoji(emoji));
  });

  app.delete('/api/v1/servers/:serverId/emojis/:emojiId', async (request) => {
    const { server } = serverFor(request, 'manage_server');
    if (!serverEmojis(state, server.id).some((e) => e.id === request.params.emojiId)) {
      fail(404, 'Emoji not found', 'NOT_FOUND');
    }
    removeEmoji(state, server.id, request.params.emojiId);
    return { message: 'Emoji deleted' };
  });
}
