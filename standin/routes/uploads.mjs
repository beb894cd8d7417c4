// Uploads: POST /api/v1/storage/upload with the file in the multipart field
// "file", up to 5 MiB. The answer's `url` is a media path ("/storage/uploads/...")
// that the app maps onto the content host, which serves the file from memory.
import multipart from '@fastify/multipart';
import { randomUUID } from 'node:crypto';
import { fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import { onReset } from '../lib/testing.mjs';

const MAX_SIZE = 5 * 1024 * 1024;
const MAX_NAME = 255;
// Only pictures keep their type; anything else is served as plain bytes, never as a page.
const PICTURE_TYPES = ['image/png', 'image/jpeg', 'image/gif', 'image/webp'];
// A name that is safe as one path segment; the original name travels in the answer.
const keyName = (name) => name.replace(/[^A-Za-z0-9._-]+/g, '_').replace(/^\.+/, '').slice(-120) || 'file';

export default async function uploads(app, { state }) {
  state.uploads ??= new Map();
  onReset(state, () => state.uploads.clear());
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  await app.register(multipart);

  app.post('/api/v1/storage/upload', async (request, reply) => {
    requireUser(state, request);
    if (!request.isMultipart()) fail(400, 'Send the file as multipart form data', 'BAD_REQUEST');
    const part = await request.file({ limits: { fileSize: MAX_SIZE, files: 1 } });
    if (!part || part.fieldname !== 'file') fail(400, 'The form needs the field "file"', 'BAD_REQUEST');
    let bytes;
    try {
      bytes = await part.toBuffer();
    } catch (error) {
      if (error?.code === 'FST_REQ_FILE_TOO_LARGE') {
        return reply.code(413).send({ message: 'File is too large', code: 'FILE_SIZE_LIMIT', maxSize: MAX_SIZE });
      }
      throw error;
    }
    const name = String(part.filename || 'file').slice(0, MAX_NAME);
    const type = PICTURE_TYPES.includes(part.mimetype) ? part.mimetype : 'application/octet-stream';
    const key = `${randomUUID()}/${keyName(name)}`;
    state.uploads.set(key, { type, bytes });
    return { url: `/storage/uploads/${key}`, originalName: name, size: bytes.length, mimeType: type };
  });
}
