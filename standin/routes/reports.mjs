// Reports: POST /reports files one against a user, a server or a message.
// The test-only GET /__test/reports lists what an account has filed.
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import {
  MAX_REPORT_DESCRIPTION,
  REPORT_REASONS,
  REPORT_TARGET_TYPES,
  addReport,
  reportState,
  reportsBy,
  targetExists,
} from '../lib/reports.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import { findUserByEmail } from '../lib/users.mjs';

const body = (request) => (request.body && typeof request.body === 'object' ? request.body : {});

export default async function reports(app, { state }) {
  reportState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);

  app.post('/api/v1/reports', async (request, reply) => {
    const { user } = requireUser(state, request);
    const { targetType, targetId, reason, description } = body(request);
    if (!REPORT_TARGET_TYPES.includes(targetType)) fail(400, 'Unknown target type', 'BAD_REQUEST');
    if (!REPORT_REASONS.includes(reason)) fail(400, 'Unknown reason', 'BAD_REQUEST');
    if (description !== undefined) {
      if (typeof description !== 'string') fail(400, 'Description must be text', 'BAD_REQUEST');
      if (description.trim().length > MAX_REPORT_DESCRIPTION) {
        fail(400, `Description is at most ${MAX_REPORT_DESCRIPTION} characters`, 'BAD_REQUEST');
      }
    }
    if (!targetExists(state, targetType, targetId)) fail(404, 'Target not found', 'NOT_FOUND');
    if (targetType === 'USER' && targetId === user.id) fail(400, 'You cannot report yourself', 'BAD_REQUEST');
    const trimmed = description?.trim();
    const report = addReport(state, user.id, {
      targetType,
      targetId,
      reason,
      description: trimmed ? trimmed : undefined,
    });
    return reply.code(201).send(report);
  });

  if (!testRoutesEnabled()) return;

  app.get('/__test/reports', async (request, reply) => {
    const user = findUserByEmail(state, request.query.email);
    if (!user) return reply.code(404).send({ message: 'No such user' });
    return reportsBy(state, user.id);
  });
}
