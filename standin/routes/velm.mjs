// The Velm balance and its transactions, newest first. Test-only: /__test/velm sets an
// account's balance outright.
import { setVelmBalance, velmBalance, velmTransactions } from '../lib/billing.mjs';
import { fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import { findUserByEmail } from '../lib/users.mjs';

function pageNumber(value, fallback, max) {
  if (value === undefined) return fallback;
  const number = Number(value);
  if (!Number.isInteger(number) || number < 1 || number > max) fail(400, `expected a whole number from 1 to ${max}`, 'BAD_REQUEST');
  return number;
}

export default async function velm(app, { state }) {
  app.setErrorHandler((error, request, reply) => sendError(reply, error));

  app.get('/api/v1/velm/balance', async (request) => {
    const { user } = requireUser(state, request);
    return { balance: velmBalance(state, user.id) };
  });

  app.get('/api/v1/velm/transactions', async (request) => {
    const { user } = requireUser(state, request);
    const page = pageNumber(request.query.page, 1, 10_000);
    const limit = pageNumber(request.query.limit, 20, 100);
    const all = velmTransactions(state, user.id);
    return { items: all.slice((page - 1) * limit, page * limit), page, limit, total: all.length };
  });

  if (!testRoutesEnabled()) return;

  // Body: `email` and `balance` (a whole number, 0 or more).
  app.post('/__test/velm', async (request) => {
    const user = findUserByEmail(state, request.body?.email);
    if (!user) fail(404, 'No such user', 'NOT_FOUND');
    const { balance } = request.body;
    if (!Number.isInteger(balance) || balance < 0) fail(400, 'balance must be a whole number, 0 or more', 'BAD_REQUEST');
    return { balance: setVelmBalance(state, user.id, balance) };
  });
}
