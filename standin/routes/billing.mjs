// Plans and payments of the API: the subscription, plan changes, checkouts on the
// outside payment page, payment history and billing details. Test-only controls
// under /__test/billing set a subscription (pushing its "cancelled" or "expired"
// event), settle a checkout as the payment page would, list a user's checkouts
// and make a user's next call answer a plan refusal.
import {
  PERIOD_MS,
  PLANS,
  PLAN_LIMITS,
  PLAN_NAMES,
  VELM_PACKAGES,
  armPlanRefusal,
  billingInfoOf,
  cancelPlanChange,
  cancelSubscription,
  changePlan,
  createCheckout,
  paymentHistory,
  reactivateSubscription,
  saveBillingInfo,
  setSubscription,
  settleCheckout,
  subscriptionOf,
  takePlanRefusal,
  userCheckouts,
} from '../lib/billing.mjs';
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import { emitToUser } from '../lib/realtime.mjs';
import { addRequestGate, testRoutesEnabled } from '../lib/testing.mjs';
import { findUserByEmail } from '../lib/users.mjs';

const body = (request) => (request.body && typeof request.body === 'object' ? request.body : {});

// The payment page is served by the stand-in itself, on the address it listens on.
const pageOrigin = (app) => `http://127.0.0.1:${app.server.address().port}`;

const packageKeyOf = (packageId) =>
  Object.entries(VELM_PACKAGES).find(([, pack]) => pack.id === packageId)?.[0] ?? String(packageId ?? '').toUpperCase();

function pageNumber(value, fallback, max) {
  if (value === undefined) return fallback;
  const number = Number(value);
  if (!Number.isInteger(number) || number < 1 || number > max) fail(400, `expected a whole number from 1 to ${max}`, 'BAD_REQUEST');
  return number;
}

export default async function billing(app, { state }) {
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);

  const user = (request) => requireUser(state, request).user;
  const checkout = (request, type, planKey) => createCheckout(state, user(request).id, { type, planKey }, pageOrigin(app));

  app.get('/api/v1/subscription/plans', async () =>
    PLANS.map((plan) => ({ plan, name: PLAN_NAMES[plan], priceKurus: PLAN_LIMITS[plan].priceKurus, limits: PLAN_LIMITS[plan] })),
  );

  app.get('/api/v1/subscription/me', async (request) => subscriptionOf(state, user(request).id));

  // A plan is bought on the payment page only; nothing is charged here.
  app.post('/api/v1/subscription/subscribe', async (request) => {
    user(request);
    const { plan } = body(request);
    if (!PLANS.includes(plan) || plan === 'FREE') fail(400, 'plan must be ORBELS, ORBELS_PRO or ORBELS_ULTRA', 'BAD_REQUEST');
    fail(402, 'Subscriptions start on the checkout page', 'PAYMENT_REQUIRED');
  });

  app.post('/api/v1/subscription/cancel', async (request) => cancelSubscription(state, user(request).id));
  app.post('/api/v1/payments/subscription/cancel', async (request) => cancelSubscription(state, user(request).id));

  app.post('/api/v1/subscription/change', async (request) => changePlan(state, user(request).id, body(request).plan));
  app.post('/api/v1/payments/subscription/change', async (request) =>
    changePlan(state, user(request).id, body(request).newPlan),
  );

  app.post('/api/v1/payments/subscription/reactivate', async (request) =>
    reactivateSubscription(state, user(request).id),
  );
  app.post('/api/v1/payments/subscription/cancel-change', async (request) =>
    cancelPlanChange(state, user(request).id),
  );

  app.post('/api/v1/payments/checkout', async (request) => {
    const { type, planKey } = body(request);
    return checkout(request, type, planKey);
  });
  app.post('/api/v1/payments/velm/purchase', async (request) =>
    checkout(request, 'velm', packageKeyOf(body(request).packageId)),
  );
  app.post('/api/v1/payments/subscription/create', async (request) =>
    checkout(request, 'subscription', body(request).plan),
  );

  app.get('/api/v1/payments/history', async (request) => {
    const id = user(request).id;
    const { page, limit } = request.query;
    return paymentHistory(state, id, pageNumber(page, 1, 10_000), pageNumber(limit, 20, 100));
  });

  app.get('/api/v1/payments/billing', async (request) => billingInfoOf(state, user(request).id));
  app.post('/api/v1/payments/billing', async (request) => saveBillingInfo(state, user(request).id, request.body));

  if (!testRoutesEnabled()) return;

  addRequestGate(state, (request) => takePlanRefusal(state, request));

  const account = (email) => {
    const found = findUserByEmail(state, email);
    if (!found) fail(404, 'No such user', 'NOT_FOUND');
    return found;
  };

  // Body: `email`, the subscription's fields, and `push`: "cancelled" (cancels at the period's
  // end) or "expired" (back to FREE), each with its event to the user.
  app.post('/__test/billing/subscription', async (request) => {
    const { email, push, plan = 'FREE', ...fields } = body(request);
    const target = account(email);
    if (!PLANS.includes(plan)) fail(400, 'Unknown plan', 'BAD_REQUEST');
    const allowed = ['expiresAt', 'cancelAtPeriodEnd', 'currentPeriodEnd', 'pendingPlanChange'];
    const given = Object.fromEntries(Object.entries(fields).filter(([key]) => allowed.includes(key)));
    if (plan !== 'FREE') {
      // A paid plan set here runs for a full period unless the test says otherwise.
      given.currentPeriodEnd ??= given.expiresAt ?? new Date(Date.now() + PERIOD_MS).toISOString();
      given.expiresAt ??= given.currentPeriodEnd;
    }
    if (push === 'expired') {
      const subscription = setSubscription(state, target.id, {});
      await emitToUser(state, target.id, 'payment:subscription_expired', {});
      return subscription;
    }
    const subscription = setSubscription(state, target.id, {
      plan,
      ...given,
      ...(push === 'cancelled' ? { cancelAtPeriodEnd: true } : {}),
    });
    if (push === 'cancelled') {
      await emitToUser(state, target.id, 'payment:subscription_cancelled', {
        currentPeriodEnd: subscription.currentPeriodEnd,
      });
    }
    return subscription;
  });

  // Body: `checkoutId`, `outcome` ("paid" or "declined"), `silent` (no event), `reason`.
  app.post('/__test/billing/settle', async (request) => {
    const { checkoutId, outcome, silent, reason } = body(request);
    const settled = settleCheckout(state, checkoutId, outcome, {
      silent: silent === true,
      ...(typeof reason === 'string' ? { reason } : {}),
    });
    return { id: settled.id, status: settled.status };
  });

  app.get('/__test/billing/checkouts', async (request) => userCheckouts(state, account(request.query.email).id));

  // Body: `email`, and the refusal's `code`, `current`, `max`; `path` limits it to calls under
  // that API path (e.g. "/payments/checkout").
  app.post('/__test/billing/refuse-next', async (request) => {
    const { email, code, current, max, path } = body(request);
    armPlanRefusal(state, account(email).id, {
      code: typeof code === 'string' ? code : undefined,
      current,
      max,
      path: typeof path === 'string' && path.startsWith('/') ? path : undefined,
    });
    return { ok: true };
  });
}
