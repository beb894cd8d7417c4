// Uploads: POST /api/v1/storage/upload with the file in the multipart field
// "file". The answer's `url` is a media path ("/storage/uploads/...") that the
// app maps onto the content host. The uploader's plan bounds the file's size and
// the volume of the day and of the month: a file past one is refused with the
// plan refusal (`code` the limit's field, `current` and `max` in megabytes, and
// `maxSize`, `dailyLimit` or `monthlyLimit` in bytes); where no plan lifts the
// limit it answers FILE_SIZE_LIMIT, DAILY_LIMIT_EXCEEDED or MONTHLY_LIMIT_EXCEEDED.
// Nothing is stored then.
//
// Test-only: /__test/uploads/usage sets a user's volume of today and of this month (bytes).
import multipart from '@fastify/multipart';
import { enforceLimit, limitsOf } from '../lib/billing.mjs';
import { fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import { isMember } from '../lib/servers.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import { setUsage, storeUpload, usedThisMonth, usedToday } from '../lib/uploads.mjs';
import { findUserByEmail } from '../lib/users.mjs';
import { objectBody } from '../lib/validate.mjs';

const MAX_NAME = 255;
const MIB = 1024 * 1024;

// The limit is reached: one more of anything is past it.
const refuse = (field, limitMB, extra, beyond) => enforceLimit(field, limitMB, limitMB, { extra, beyond });

export default async function uploads(app, { state }) {
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  await app.register(multipart);

  app.post('/api/v1/storage/upload', async (request) => {
    const { user } = requireUser(state, request);
    const serverId = request.query.serverId;
    if (serverId !== undefined && !isMember(state, String(serverId), user.id)) {
      fail(403, 'Not a member of this server', 'FORBIDDEN');
    }
    if (!request.isMultipart()) fail(400, 'Send the file as multipart form data', 'BAD_REQUEST');
    const limits = limitsOf(state, user.id);
    const maxSize = limits.maxUploadSizeMB * MIB;
    // A file past the size is read to its end (and dropped) before the answer, so the sender
    // reads the refusal rather than a closed connection.
    const part = await request.file({ limits: { fileSize: maxSize, files: 1 }, throwFileSizeLimit: false });
    if (!part || part.fieldname !== 'file') fail(400, 'The form needs the field "file"', 'BAD_REQUEST');
    const bytes = await part.toBuffer();
    if (part.file.truncated) {
      refuse('maxUploadSizeMB', limits.maxUploadSizeMB, { maxSize }, () =>
        fail(413, 'File is too large', 'FILE_SIZE_LIMIT', { maxSize }),
      );
    }
    const dailyLimit = limits.dailyUploadLimitMB * MIB;
    if (usedToday(state, user.id) + bytes.length > dailyLimit) {
      refuse('dailyUploadLimitMB', limits.dailyUploadLimitMB, { dailyLimit }, () =>
        fail(429, 'Daily upload limit reached', 'DAILY_LIMIT_EXCEEDED', { dailyLimit }),
      );
    }
    const monthlyLimit = limits.monthlyUploadLimitMB * MIB;
    if (usedThisMonth(state, user.id) + bytes.length > monthlyLimit) {
      refuse('monthlyUploadLimitMB', limits.monthlyUploadLimitMB, { monthlyLimit }, () =>
        fail(429, 'Monthly upload limit reached', 'MONTHLY_LIMIT_EXCEEDED', { monthlyLimit }),
      );
    }
    const name = String(part.filename || 'file').slice(0, MAX_NAME);
    const type = String(part.mimetype || 'application/octet-stream').slice(0, 255);
    const key = storeUpload(state, user.id, { name, type, bytes });
    return { url: `/storage/uploads/${key}`, originalName: name, size: bytes.length, mimeType: type };
  });

  if (!testRoutesEnabled()) return;

  // Body: `email`, `today` and `thisMonth` (bytes); a field left out keeps its value.
  app.post('/__test/uploads/usage', async (request) => {
    const body = objectBody(request);
    const user = findUserByEmail(state, String(body.email ?? ''));
    if (!user) fail(404, 'No such user', 'NOT_FOUND');
    const amount = (key) => {
      if (body[key] === undefined) return undefined;
      if (!Number.isInteger(body[key]) || body[key] < 0) fail(400, `${key} is a whole number of bytes`, 'BAD_REQUEST');
      return body[key];
    };
    setUsage(state, user.id, { today: amount('today'), thisMonth: amount('thisMonth') });
    return { today: usedToday(state, user.id), thisMonth: usedThisMonth(state, user.id) };
  });
}
