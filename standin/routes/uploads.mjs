// Uploads: POST /api/v1/storage/upload with the file in the multipart field
// "file". The answer's `url` is a media path ("/storage/uploads/...") that the
// app maps onto the content host. A file over the size limit answers
// FILE_SIZE_LIMIT with `maxSize`, one over the day's volume DAILY_LIMIT_EXCEEDED
// with `dailyLimit` (both in bytes); nothing is stored then.
//
// Test-only: /__test/uploads/limits sets both limits (bytes).
import multipart from '@fastify/multipart';
import { fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import { isMember } from '../lib/servers.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import { DEFAULT_LIMITS, storeUpload, uploadState, usedToday } from '../lib/uploads.mjs';
import { objectBody } from '../lib/validate.mjs';

const MAX_NAME = 255;

export default async function uploads(app, { state }) {
  const area = uploadState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  await app.register(multipart);

  app.post('/api/v1/storage/upload', async (request, reply) => {
    const { user } = requireUser(state, request);
    const serverId = request.query.serverId;
    if (serverId !== undefined && !isMember(state, String(serverId), user.id)) {
      fail(403, 'Not a member of this server', 'FORBIDDEN');
    }
    if (!request.isMultipart()) fail(400, 'Send the file as multipart form data', 'BAD_REQUEST');
    const { maxSize, dailyLimit } = area.limits;
    const part = await request.file({ limits: { fileSize: maxSize, files: 1 } });
    if (!part || part.fieldname !== 'file') fail(400, 'The form needs the field "file"', 'BAD_REQUEST');
    let bytes;
    try {
      bytes = await part.toBuffer();
    } catch (error) {
      if (error?.code === 'FST_REQ_FILE_TOO_LARGE') {
        return reply.code(413).send({ message: 'File is too large', code: 'FILE_SIZE_LIMIT', maxSize });
      }
      throw error;
    }
    if (usedToday(state, user.id) + bytes.length > dailyLimit) {
      return reply.code(429).send({ message: 'Daily upload limit reached', code: 'DAILY_LIMIT_EXCEEDED', dailyLimit });
    }
    const name = String(part.filename || 'file').slice(0, MAX_NAME);
    const type = String(part.mimetype || 'application/octet-stream').slice(0, 255);
    const key = storeUpload(state, user.id, { name, type, bytes });
    return { url: `/storage/uploads/${key}`, originalName: name, size: bytes.length, mimeType: type };
  });

  if (!testRoutesEnabled()) return;

  // Body: `maxSize`, `dailyLimit` (bytes); a field left out keeps its value, `defaults: true` restores both.
  app.post('/__test/uploads/limits', async (request) => {
    const body = objectBody(request, { optional: true });
    if (body.defaults) area.limits = { ...DEFAULT_LIMITS };
    for (const key of ['maxSize', 'dailyLimit']) {
      if (Number.isInteger(body[key]) && body[key] >= 0) area.limits[key] = body[key];
    }
    return { ...area.limits };
  });
}
