// The account holder's own record: one field changed at a time, the data
// export (once a day) and the deletion request. Test-only controls show the
// deletion schedule and give an account its export turn back.
import { authState, checkPassword } from '../lib/auth-state.mjs';
import { accountState, deletionOf, exportOf, scheduleDeletion, takeExportTurn } from '../lib/account.mjs';
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import {
  findUserByEmail,
  findUserByUsername,
  isValidEmail,
  isValidUsername,
  normaliseEmail,
} from '../lib/users.mjs';

const EDITABLE = ['displayName', 'username', 'email'];
const MAX_DISPLAY_NAME = 32;
const USERNAME_RULE = '3-32 chars, letters/numbers/underscores only';

const body = (request) => (request.body && typeof request.body === 'object' ? request.body : {});

// Checks one field's new value against the account rules; answers the value to store.
function checkedValue(state, user, field, value) {
  if (typeof value !== 'string') fail(400, `${field} must be text`, 'BAD_REQUEST');
  if (field === 'displayName') {
    const name = value.trim();
    if (name.length > MAX_DISPLAY_NAME) fail(400, `Display name is at most ${MAX_DISPLAY_NAME} characters`, 'INVALID_DISPLAY_NAME');
    return name || null;
  }
  if (field === 'username') {
    if (!isValidUsername(value)) fail(400, USERNAME_RULE, 'INVALID_USERNAME');
    const other = findUserByUsername(state, value);
    if (other && other.id !== user.id) fail(409, 'Username already taken', 'USERNAME_TAKEN');
    return value;
  }
  if (!isValidEmail(value.trim())) fail(400, 'Invalid email address', 'INVALID_EMAIL');
  const email = normaliseEmail(value);
  const other = findUserByEmail(state, email);
  if (other && other.id !== user.id) fail(409, 'Email already registered', 'EMAIL_TAKEN');
  return email;
}

export default async function account(app, { state }) {
  const auth = authState(state);
  accountState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);

  // Exactly one of the editable fields; the answer is the updated field.
  app.patch('/api/v1/users/me', async (request) => {
    const { user } = requireUser(state, request);
    const input = body(request);
    const keys = Object.keys(input);
    if (keys.length !== 1 || !EDITABLE.includes(keys[0])) {
      fail(400, 'Send exactly one of displayName, username, email', 'BAD_REQUEST');
    }
    const field = keys[0];
    user[field] = checkedValue(state, user, field, input[field]);
    return { [field]: user[field] };
  });

  app.get('/api/v1/users/me/export', async (request, reply) => {
    const { user } = requireUser(state, request);
    if (!takeExportTurn(state, user.id)) fail(429, 'You can download your data once every 24 hours', 'EXPORT_LIMIT');
    const name = `brivan-data-export-${user.username || 'user'}.json`;
    reply.header('Content-Type', 'application/json; charset=utf-8');
    reply.header('Content-Disposition', `attachment; filename="${name}"`);
    reply.header('Cache-Control', 'no-store');
    return reply.send(JSON.stringify(exportOf(state, user), null, 2));
  });

  app.post('/api/v1/users/me/delete-request', async (request) => {
    const { user } = requireUser(state, request);
    const { password } = body(request);
    if (user.hasPassword !== false && !checkPassword(auth.passwords.get(user.id), password)) {
      fail(400, 'Password is incorrect', 'WRONG_PASSWORD');
    }
    const { deleteAt } = scheduleDeletion(state, user.id);
    return { message: 'Account deletion scheduled', deleteAt };
  });

  if (!testRoutesEnabled()) return;

  app.get('/__test/account', async (request, reply) => {
    const user = findUserByEmail(state, request.query.email);
    if (!user) return reply.code(404).send({ message: 'No such user' });
    return { deletion: deletionOf(state, user.id) };
  });

  app.post('/__test/account/export-reset', async (request, reply) => {
    const user = findUserByEmail(state, request.body?.email);
    if (!user) return reply.code(404).send({ message: 'No such user' });
    accountState(state).lastExport.delete(user.id);
    return { ok: true };
  });
}
