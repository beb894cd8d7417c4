// Plans and payments: each user's subscription, the Velm balance with its
// transactions, and the checkouts of the outside payment page. Money changes
// hands only on that page (routes/checkout.mjs); the API starts checkouts and
// changes or cancels a running plan. Other areas read the plan and move the
// balance through the functions exported here, and refuse what a plan forbids
// with `refusePlan`.
import { randomBytes, randomUUID } from 'node:crypto';
import { authState, resolveAccessToken } from './auth-state.mjs';
import { ApiError, fail } from './errors.mjs';
import { emitToUser } from './realtime.mjs';
import { onReset } from './testing.mjs';

export const PLANS = ['FREE', 'ORBELS', 'ORBELS_PRO', 'ORBELS_ULTRA'];
export const PAID_PLANS = PLANS.slice(1);
export const PLAN_NAMES = { FREE: 'Ücretsiz', ORBELS: 'Orbels', ORBELS_PRO: 'Orbels Pro', ORBELS_ULTRA: 'Orbels Ultra' };

const LIMIT_FIELDS = [
  'maxOwnedServers', 'maxJoinedServers', 'maxMembers', 'maxUploadSizeMB', 'screenShareMaxWidth',
  'screenShareMaxHeight', 'screenShareMaxFps', 'videoMaxWidth', 'videoMaxHeight', 'videoMaxFps',
  'audioBitrateKbps', 'audioStereo', 'coachingPerDay', 'matchHistoryLimit', 'maxChannels', 'freeBoosts',
  'maxBoostsPerServer', 'boostDiscountPercent', 'shopDiscountPercent', 'monthlyVelms', 'animatedAvatar',
  'profileBanner', 'dailyUploadLimitMB', 'monthlyUploadLimitMB', 'priceKurus', 'maxServerEmojis',
  'maxServerStickers', 'canUseAnimatedStickers',
];
// One column per tier, in the order of LIMIT_FIELDS; −1 is unlimited.
const LIMIT_COLUMNS = {
  FREE: [5, 10, 20, 5, 1920, 1080, 30, 640, 360, 30, 64, false, 0, 10, 10, 0, 0, 0, 0, 0, false, false, 50, 150, 0, 10, 5, false],
  ORBELS: [10, 25, 50, 20, 1920, 1080, 30, 854, 480, 30, 80, false, 3, 50, 25, 0, 1, 10, 5, 100, true, false, 200, 300, 5999, 25, 15, false],
  ORBELS_PRO: [15, 50, 100, 50, 1920, 1080, 30, 1280, 720, 30, 96, false, 10, 100, 50, 1, 2, 20, 15, 500, true, true, 500, 500, 11999, 50, 30, true],
  ORBELS_ULTRA: [25, 100, 200, 100, 1920, 1080, 30, 1920, 1080, 30, 128, false, -1, -1, 100, 2, 5, 30, 25, 1500, true, true, 1024, 1024, 19999, 100, 60, true],
};
export const PLAN_LIMITS = Object.fromEntries(
  PLANS.map((plan) => [plan, Object.fromEntries(LIMIT_FIELDS.map((field, i) => [field, LIMIT_COLUMNS[plan][i]]))]),
);

// The packages by their checkout key.
export const VELM_PACKAGES = {
  VELM_100: { id: 'velm_100', velmAmount: 100, priceKurus: 2500, label: '100 Velm' },
  VELM_500: { id: 'velm_500', velmAmount: 500, priceKurus: 11250, label: '500 Velm' },
  VELM_1000: { id: 'velm_1000', velmAmount: 1000, priceKurus: 20000, label: '1000 Velm' },
};

export const PERIOD_MS = 30 * 24 * 3_600_000;
export const CHECKOUT_TTL_MS = 30 * 60_000;
export const DECLINE_REASON = 'Ödeme reddedildi.';

const isPaid = (plan) => PAID_PLANS.includes(plan);
export const planRank = (plan) => Math.max(0, PLANS.indexOf(plan));
const dateOf = (iso) => iso.slice(0, 10);
const freeSubscription = () => ({
  plan: 'FREE',
  expiresAt: null,
  cancelAtPeriodEnd: false,
  currentPeriodEnd: null,
  pendingPlanChange: null,
});

function fresh() {
  return {
    subscriptions: new Map(), // userId → subscription record
    balances: new Map(), // userId → Velm
    transactions: new Map(), // userId → [{ id, amount, balance, description, createdAt }]
    checkouts: new Map(), // checkoutId → checkout
    history: new Map(), // userId → [payment]
    billingInfo: new Map(), // userId → billing record
    refusals: new Map(), // userId → the plan refusal the next API call gets
  };
}

/** The payment area of the state, created on first use and reset with the stand-in. */
export function billingState(state) {
  if (!state.billing) {
    state.billing = fresh();
    onReset(state, () => Object.assign(state.billing, fresh()));
  }
  return state.billing;
}

const push = (state, userId, event, payload) => {
  void emitToUser(state, userId, event, payload);
};

// A paid period that has ended: a cancelled plan falls to FREE, a waiting downgrade
// starts, any other plan renews for another period.
function settlePeriod(record, now = Date.now()) {
  if (!isPaid(record.plan) || !record.currentPeriodEnd || Date.parse(record.currentPeriodEnd) > now) return;
  if (record.cancelAtPeriodEnd) {
    Object.assign(record, freeSubscription());
    return;
  }
  if (record.pendingPlanChange) record.plan = record.pendingPlanChange.newPlan;
  record.pendingPlanChange = null;
  record.currentPeriodEnd = record.expiresAt = new Date(Date.parse(record.currentPeriodEnd) + PERIOD_MS).toISOString();
}

function recordOf(state, userId) {
  const area = billingState(state);
  let record = area.subscriptions.get(userId);
  if (!record) {
    record = freeSubscription();
    area.subscriptions.set(userId, record);
  }
  settlePeriod(record);
  return record;
}

/** The user's subscription as GET /subscription/me answers it. */
export function subscriptionOf(state, userId) {
  const { plan, expiresAt, cancelAtPeriodEnd, currentPeriodEnd, pendingPlanChange } = recordOf(state, userId);
  return { plan, expiresAt, cancelAtPeriodEnd, currentPeriodEnd, pendingPlanChange: pendingPlanChange && { ...pendingPlanChange } };
}

export const planOf = (state, userId) => recordOf(state, userId).plan;
export const limitsOf = (state, userId) => PLAN_LIMITS[planOf(state, userId)];

/** Puts a subscription in place as given (the test control); fields left out keep FREE's. */
export function setSubscription(state, userId, fields) {
  const record = { ...freeSubscription(), ...fields };
  billingState(state).subscriptions.set(userId, record);
  return subscriptionOf(state, userId);
}

function startPlan(state, userId, plan, now = Date.now()) {
  const end = new Date(now + PERIOD_MS).toISOString();
  Object.assign(recordOf(state, userId), {
    plan,
    expiresAt: end,
    cancelAtPeriodEnd: false,
    currentPeriodEnd: end,
    pendingPlanChange: null,
  });
}

function requirePaid(state, userId) {
  const record = recordOf(state, userId);
  if (!isPaid(record.plan)) fail(400, 'No active subscription', 'NO_SUBSCRIPTION');
  return record;
}

/** Cancels at the end of the paid period; a waiting downgrade is dropped with it. */
export function cancelSubscription(state, userId) {
  const record = requirePaid(state, userId);
  record.cancelAtPeriodEnd = true;
  record.pendingPlanChange = null;
  return subscriptionOf(state, userId);
}

export function reactivateSubscription(state, userId) {
  const record = requirePaid(state, userId);
  if (!record.cancelAtPeriodEnd) fail(400, 'The subscription is not cancelled', 'NOT_CANCELLED');
  record.cancelAtPeriodEnd = false;
  return subscriptionOf(state, userId);
}

/**
 * Changes a running plan: an upgrade is charged and starts at once, a downgrade waits for the
 * end of the period. A first plan goes through a checkout, leaving one through cancelling.
 */
export function changePlan(state, userId, newPlan) {
  if (!isPaid(newPlan)) fail(400, 'newPlan must be ORBELS, ORBELS_PRO or ORBELS_ULTRA', 'BAD_REQUEST');
  const record = requirePaid(state, userId);
  if (record.cancelAtPeriodEnd) fail(409, 'Reactivate the subscription before changing it', 'SUBSCRIPTION_CANCELLED');
  if (newPlan === record.plan) fail(409, 'That is the current plan', 'SAME_PLAN');
  if (planRank(newPlan) > planRank(record.plan)) {
    const difference = PLAN_LIMITS[newPlan].priceKurus - PLAN_LIMITS[record.plan].priceKurus;
    addHistory(state, userId, { type: 'subscription', planKey: newPlan, amountKurus: difference, status: 'paid' });
    record.plan = newPlan;
    record.pendingPlanChange = null;
    return { isUpgrade: true, newPlan, effectiveDate: dateOf(new Date().toISOString()) };
  }
  const effectiveDate = dateOf(record.currentPeriodEnd ?? new Date(Date.now() + PERIOD_MS).toISOString());
  record.pendingPlanChange = { newPlan, effectiveDate };
  return { isUpgrade: false, newPlan, effectiveDate };
}

export function cancelPlanChange(state, userId) {
  const record = requirePaid(state, userId);
  if (!record.pendingPlanChange) fail(400, 'No plan change is waiting', 'NO_PLAN_CHANGE');
  record.pendingPlanChange = null;
  return subscriptionOf(state, userId);
}

// ---- Velm ----

export const velmBalance = (state, userId) => billingState(state).balances.get(userId) ?? 0;

export const velmTransactions = (state, userId) => [...(billingState(state).transactions.get(userId) ?? [])];

function moveVelm(state, userId, amount, description) {
  const area = billingState(state);
  const balance = velmBalance(state, userId) + amount;
  area.balances.set(userId, balance);
  const list = area.transactions.get(userId) ?? [];
  list.unshift({ id: `vt-${randomUUID()}`, amount, balance, description, createdAt: new Date().toISOString() });
  area.transactions.set(userId, list);
  return balance;
}

const wholeAmount = (amount) => {
  if (!Number.isInteger(amount) || amount <= 0) throw new TypeError('a Velm amount is a positive whole number');
  return amount;
};

/** Adds Velm to the balance; answers the new balance. */
export const creditVelm = (state, userId, amount, description) =>
  moveVelm(state, userId, wholeAmount(amount), description);

/** Takes Velm from the balance, or refuses with 400 when it is short; answers the new balance. */
export function debitVelm(state, userId, amount, description) {
  if (velmBalance(state, userId) < wholeAmount(amount)) fail(400, 'Insufficient Velm balance', 'INSUFFICIENT_VELM');
  return moveVelm(state, userId, -amount, description);
}

/** Sets the balance outright (test controls); no transaction is written. */
export function setVelmBalance(state, userId, balance) {
  if (!Number.isInteger(balance) || balance < 0) throw new TypeError('a balance is a whole number, 0 or more');
  billingState(state).balances.set(userId, balance);
  return balance;
}

// ---- Plan refusals ----

/** Throws the API's 403 plan refusal: `code` names the limited feature. */
export function refusePlan(code, current, max, extra = {}) {
  const details = { upgradeRequired: true, ...extra };
  if (current !== undefined) details.current = current;
  if (max !== undefined) details.max = max;
  throw new ApiError(403, 'Your plan does not allow this', code, details);
}

const above = (value, limit) => value === -1 || (limit !== -1 && value > limit);

/** The lowest plan whose `field` lifts `limit` (−1 lifts every number); undefined when none does. */
export const planAbove = (field, limit) => PLANS.find((plan) => above(PLAN_LIMITS[plan][field], limit));

/**
 * Refuses an action that would take `used` past `limit` (of the `PLAN_LIMITS` field `field`) by
 * `adding`: the plan refusal names the limit that applied and the one of the lowest plan that
 * lifts it. Where no plan does, `beyond` refuses (else a plain 403). −1 never refuses.
 */
export function enforceLimit(field, limit, used, { adding = 1, extra, beyond } = {}) {
  if (limit === -1 || used + adding <= limit) return;
  const upgrade = planAbove(field, limit);
  if (upgrade) refusePlan(field, limit, PLAN_LIMITS[upgrade][field], extra);
  beyond?.();
  fail(403, 'No plan allows more of this', 'LIMIT_REACHED');
}

/** Makes the user's next API call (under `path`, when given) answer a plan refusal. */
export function armPlanRefusal(state, userId, { code, current, max, path } = {}) {
  billingState(state).refusals.set(userId, { code, current, max, path });
}

/** The refusal for a request of a user armed for one, consumed; null for every other. */
export function takePlanRefusal(state, request) {
  const area = billingState(state);
  if (area.refusals.size === 0) return null;
  const url = request.url.split('?')[0];
  if (!url.startsWith('/api/v1/')) return null;
  const token = /^Bearer (.+)$/.exec(request.headers.authorization ?? '')?.[1];
  const found = token ? resolveAccessToken(authState(state), token) : null;
  const armed = found ? area.refusals.get(found.userId) : undefined;
  if (!armed || (armed.path && !url.startsWith(`/api/v1${armed.path}`))) return null;
  area.refusals.delete(found.userId);
  try {
    refusePlan(armed.code, armed.current, armed.max);
  } catch (error) {
    return { status: error.status, body: error.body };
  }
  return null;
}

// ---- Payments and checkouts ----

function addHistory(state, userId, entry) {
  const area = billingState(state);
  const list = area.history.get(userId) ?? [];
  list.unshift({ id: `pay-${randomUUID()}`, currency: 'TRY', createdAt: new Date().toISOString(), ...entry });
  area.history.set(userId, list);
}

export function paymentHistory(state, userId, page, limit) {
  const all = billingState(state).history.get(userId) ?? [];
  return { items: all.slice((page - 1) * limit, page * limit), page, limit, total: all.length };
}

/** What a checkout sells, from its type and key; a 400 for anything else. */
export function checkoutItem(type, planKey) {
  if (type === 'velm') {
    const pack = VELM_PACKAGES[planKey];
    if (!pack) fail(400, 'planKey must be VELM_100, VELM_500 or VELM_1000', 'BAD_REQUEST');
    return { type, planKey, velmAmount: pack.velmAmount, priceKurus: pack.priceKurus, label: pack.label };
  }
  if (type === 'subscription') {
    if (!isPaid(planKey)) fail(400, 'planKey must be ORBELS, ORBELS_PRO or ORBELS_ULTRA', 'BAD_REQUEST');
    return { type, planKey, priceKurus: PLAN_LIMITS[planKey].priceKurus, label: PLAN_NAMES[planKey] };
  }
  return fail(400, 'type must be velm or subscription', 'BAD_REQUEST');
}

/** Starts a checkout on the payment page at `origin`; a tier only while no paid plan runs. */
export function createCheckout(state, userId, { type, planKey }, origin) {
  const item = checkoutItem(type, planKey);
  if (type === 'subscription' && isPaid(planOf(state, userId))) {
    fail(409, 'A paid plan is already running; change it instead', 'SUBSCRIPTION_ACTIVE');
  }
  const id = randomBytes(18).toString('base64url');
  const now = Date.now();
  billingState(state).checkouts.set(id, {
    id,
    userId,
    ...item,
    status: 'open',
    createdAt: new Date(now).toISOString(),
    expiresAt: new Date(now + CHECKOUT_TTL_MS).toISOString(),
  });
  return { checkoutUrl: `${origin}/checkout/${id}`, checkoutId: id };
}

/** The checkout of that id, marked expired once its 30 minutes have passed; undefined if none. */
export function checkoutOf(state, id) {
  const checkout = billingState(state).checkouts.get(String(id ?? ''));
  if (checkout?.status === 'open' && Date.parse(checkout.expiresAt) <= Date.now()) checkout.status = 'expired';
  return checkout;
}

export const userCheckouts = (state, userId) =>
  [...billingState(state).checkouts.values()].filter((c) => c.userId === userId).map((c) => checkoutOf(state, c.id));

const eventFields = (checkout) =>
  checkout.type === 'velm'
    ? { type: 'velm', velmAmount: checkout.velmAmount, checkoutId: checkout.id }
    : { type: 'subscription', planKey: checkout.planKey, checkoutId: checkout.id };

/**
 * Ends an open checkout once: "paid" starts the plan for a period or credits the balance, then
 * pushes "payment:success" to the user; "declined" pushes "payment:failed". `silent` pushes
 * nothing (the client then learns it by polling).
 */
export function settleCheckout(state, id, outcome, { silent = false, reason = DECLINE_REASON } = {}) {
  const checkout = checkoutOf(state, id);
  if (!checkout) fail(404, 'Checkout not found', 'NOT_FOUND');
  if (checkout.status === 'expired') fail(410, 'This checkout has expired', 'CHECKOUT_EXPIRED');
  if (checkout.status !== 'open') fail(409, 'This checkout has already been used', 'CHECKOUT_USED');
  if (outcome !== 'paid' && outcome !== 'declined') fail(400, 'outcome must be paid or declined', 'BAD_REQUEST');
  const { userId } = checkout;
  if (outcome === 'declined') {
    checkout.status = 'declined';
    addHistory(state, userId, { ...eventFields(checkout), amountKurus: checkout.priceKurus, status: 'declined' });
    if (!silent) push(state, userId, 'payment:failed', { reason, ...eventFields(checkout) });
    return checkout;
  }
  if (checkout.type === 'subscription') {
    if (isPaid(planOf(state, userId))) fail(409, 'A paid plan is already running', 'SUBSCRIPTION_ACTIVE');
    startPlan(state, userId, checkout.planKey);
  } else {
    creditVelm(state, userId, checkout.velmAmount, `${checkout.label} package`);
  }
  checkout.status = 'paid';
  addHistory(state, userId, { ...eventFields(checkout), amountKurus: checkout.priceKurus, status: 'paid' });
  if (!silent) push(state, userId, 'payment:success', eventFields(checkout));
  return checkout;
}

// ---- Billing details ----

const BILLING_FIELDS = ['fullName', 'email', 'phone', 'address', 'city', 'country', 'zipCode', 'taxId', 'companyName'];

export const billingInfoOf = (state, userId) => ({ ...(billingState(state).billingInfo.get(userId) ?? {}) });

/** Keeps the billing details: known fields only, each a text of at most 200 characters. */
export function saveBillingInfo(state, userId, body) {
  if (typeof body !== 'object' || body === null || Array.isArray(body)) fail(400, 'Expected an object', 'BAD_REQUEST');
  const record = {};
  for (const [key, value] of Object.entries(body)) {
    if (!BILLING_FIELDS.includes(key)) fail(400, `Unknown field ${key}`, 'BAD_REQUEST');
    if (typeof value !== 'string' || value.length > 200) fail(400, `${key} must be a text of at most 200 characters`, 'BAD_REQUEST');
    record[key] = value;
  }
  billingState(state).billingInfo.set(userId, record);
  return { ...record };
}
