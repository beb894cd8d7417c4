import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { api } from '../session/api';
import { resetUserStores } from '../session/resetRegistry';
import { deferred, fakeApi, type FakeOutcome } from '../session/testAdapter';
import { useToastStore } from '../shell/feedback/useToastStore';
import { dispatchSocketEvent } from '../realtime/socketHandlers';
import { useSubscriptionStore } from './useSubscriptionStore';
import { composeApp } from '../shell/composition';

composeApp();

let server: ReturnType<typeof fakeApi> | undefined;
const store = () => useSubscriptionStore.getState();
const fields = () => {
  const {
    plan,
    status,
    cancelAtPeriodEnd,
    currentPeriodEnd,
    expiresAt,
    pendingPlanChange,
    loading,
  } = store();
  return {
    plan,
    status,
    cancelAtPeriodEnd,
    currentPeriodEnd,
    expiresAt,
    pendingPlanChange,
    loading,
  };
};

beforeEach(() => {
  store().reset();
  useToastStore.setState({ toasts: [] });
});
afterEach(() => server?.restore());

const END = '2031-05-01T00:00:00.000Z';

describe('a load of the subscription', () => {
  test.each([
    ['no plan', {}, { plan: 'FREE', status: 'active' }],
    ['FREE', { plan: 'FREE' }, { plan: 'FREE', status: 'expired' }],
    ['an empty plan', { plan: '' }, { plan: 'FREE', status: 'active' }],
    [
      'a paid plan',
      { plan: 'ORBELS', currentPeriodEnd: END },
      { plan: 'ORBELS', status: 'active' },
    ],
    [
      'cancelAtPeriodEnd',
      { plan: 'ORBELS_PRO', cancelAtPeriodEnd: true },
      { plan: 'ORBELS_PRO', status: 'cancelled', cancelAtPeriodEnd: true },
    ],
    [
      'cancelAtPeriodEnd on FREE',
      { plan: 'FREE', cancelAtPeriodEnd: true },
      { plan: 'FREE', status: 'cancelled' },
    ],
    [
      'no currentPeriodEnd',
      { plan: 'ORBELS', expiresAt: END },
      { currentPeriodEnd: END, expiresAt: END },
    ],
    ['no dates', { plan: 'ORBELS' }, { currentPeriodEnd: null, expiresAt: null }],
    [
      'a waiting downgrade',
      {
        plan: 'ORBELS_ULTRA',
        pendingPlanChange: { newPlan: 'ORBELS', effectiveDate: '2031-05-01' },
      },
      { pendingPlanChange: { newPlan: 'ORBELS', effectiveDate: '2031-05-01' } },
    ],
  ])('%s', async (_name, answer, expected) => {
    server = fakeApi(() => ({ status: 200, data: answer }));
    await store().fetchSubscription();
    expect(fields()).toMatchObject({ ...expected, loading: false });
  });

  test('a failed load keeps what the store had, silently', async () => {
    useSubscriptionStore.setState({ plan: 'ORBELS', status: 'active' });
    server = fakeApi(() => ({ status: 500 }));
    await store().fetchSubscription();
    expect(fields()).toMatchObject({ plan: 'ORBELS', status: 'active', loading: false });
    expect(useToastStore.getState().toasts).toEqual([]);
  });

  test('an answer asked for before the plan was set (a confirmed payment) does not undo it', async () => {
    const gate = deferred<FakeOutcome>();
    server = fakeApi(() => gate.promise);
    const load = store().fetchSubscription();
    store().setPlan('ORBELS_ULTRA');
    gate.resolve({ status: 200, data: { plan: 'FREE' } });
    await load;
    expect(fields()).toMatchObject({ plan: 'ORBELS_ULTRA', status: 'active', loading: false });
    await store().fetchSubscription();
    expect(fields()).toMatchObject({ plan: 'FREE', status: 'expired' });
  });

  test('an answer that lands after sign-out is dropped', async () => {
    const gate = deferred<FakeOutcome>();
    server = fakeApi(() => gate.promise);
    const load = store().fetchSubscription();
    resetUserStores();
    gate.resolve({ status: 200, data: { plan: 'ORBELS_ULTRA' } });
    await load;
    expect(fields()).toMatchObject({ plan: 'FREE', status: 'active', loading: true });
  });
});

describe('thin and malformed subscription answers', () => {
  test.each([
    ['an empty body', '', { plan: 'FREE', status: 'active' }],
    ['a list', [{ plan: 'ORBELS' }], { plan: 'FREE', status: 'active' }],
    ['an unknown plan', { plan: 'GOLD' }, { plan: 'FREE', status: 'active' }],
    ['a plan that is an object', { plan: { id: 'ORBELS' } }, { plan: 'FREE', status: 'active' }],
    [
      'dates that are not dates',
      { plan: 'ORBELS', expiresAt: 'soon', currentPeriodEnd: 5 },
      { plan: 'ORBELS', expiresAt: null, currentPeriodEnd: null },
    ],
    [
      'a cancel flag of the wrong type',
      { plan: 'ORBELS', cancelAtPeriodEnd: 'yes' },
      { status: 'active', cancelAtPeriodEnd: false },
    ],
    [
      'a pending change without its date',
      { plan: 'ORBELS_PRO', pendingPlanChange: { newPlan: 'ORBELS' } },
      { plan: 'ORBELS_PRO', pendingPlanChange: null },
    ],
    [
      'a pending change to an unknown plan',
      { plan: 'ORBELS_PRO', pendingPlanChange: { newPlan: 'X', effectiveDate: '2031-05-01' } },
      { pendingPlanChange: null },
    ],
  ])('%s', async (_name, answer, expected) => {
    server = fakeApi(() => ({ status: 200, data: answer }));
    await store().fetchSubscription();
    expect(fields()).toMatchObject({ ...expected, loading: false });
  });

  test.each([
    ['null', null],
    ['a number', 3],
    ['a text of 1 MB', 'x'.repeat(1_000_000)],
  ])('an answer of %s keeps what the store had', async (_name, answer) => {
    useSubscriptionStore.setState({ plan: 'ORBELS_PRO', status: 'active' });
    server = fakeApi(() => ({ status: 200, data: answer }));
    await store().fetchSubscription();
    expect(fields()).toMatchObject({ plan: 'ORBELS_PRO', status: 'active', loading: false });
  });

  test.each([
    ['no answer', ''],
    ['a downgrade without its plan', { isUpgrade: false, effectiveDate: '2031-05-01' }],
    ['a downgrade without a date', { isUpgrade: false, newPlan: 'ORBELS', effectiveDate: 'then' }],
    ['no isUpgrade', { newPlan: 'ORBELS', effectiveDate: '2031-05-01' }],
  ])('a plan change answered with %s fails and changes nothing', async (_name, answer) => {
    useSubscriptionStore.setState({ plan: 'ORBELS_PRO', pendingPlanChange: null });
    server = fakeApi(() => ({ status: 200, data: answer }));
    await expect(store().changePlan('ORBELS')).rejects.toThrow(new Error('Plan change failed'));
    expect(fields()).toMatchObject({ plan: 'ORBELS_PRO', pendingPlanChange: null, loading: false });
  });

  test('a thin upgrade answer sets the requested plan', async () => {
    useSubscriptionStore.setState({ plan: 'ORBELS' });
    server = fakeApi(() => ({ status: 200, data: { isUpgrade: true } }));
    await store().changePlan('ORBELS_ULTRA');
    expect(fields()).toMatchObject({ plan: 'ORBELS_ULTRA', pendingPlanChange: null });
  });

  test.each([
    ['no plan', { expiresAt: null }],
    ['an unknown plan', { plan: 'GOLD' }],
  ])('a subscribe answered with %s fails and keeps the plan', async (_name, answer) => {
    server = fakeApi(() => ({ status: 200, data: answer }));
    await expect(store().subscribe('ORBELS')).rejects.toThrow(new Error('Subscribe failed'));
    expect(fields()).toMatchObject({ plan: 'FREE', loading: false });
  });
});

describe('changing actions', () => {
  test.each([
    [
      'a downgrade keeps the plan and fills the pending change',
      { isUpgrade: false, newPlan: 'ORBELS', effectiveDate: '2031-05-01' },
      { plan: 'ORBELS_PRO', pendingPlanChange: { newPlan: 'ORBELS', effectiveDate: '2031-05-01' } },
    ],
    [
      'an upgrade sets the requested plan, not the answer’s',
      { isUpgrade: true, newPlan: 'ORBELS', effectiveDate: '2031-05-01' },
      { plan: 'ORBELS_ULTRA', pendingPlanChange: null },
    ],
  ])('%s', async (_name, answer, expected) => {
    useSubscriptionStore.setState({
      plan: 'ORBELS_PRO',
      pendingPlanChange: { newPlan: 'ORBELS', effectiveDate: 'x' },
    });
    server = fakeApi(() => ({ status: 200, data: answer }));
    await expect(store().changePlan('ORBELS_ULTRA')).resolves.toEqual(answer);
    expect(fields()).toMatchObject({ ...expected, loading: false });
    expect(server.seen[0]).toMatchObject({
      method: 'POST',
      path: '/payments/subscription/change',
      body: { newPlan: 'ORBELS_ULTRA' },
    });
  });

  test.each([
    ['subscribe', () => store().subscribe('ORBELS'), 'Subscribe failed'],
    ['cancel', () => store().cancel(), 'Cancel failed'],
    ['reactivate', () => store().reactivate(), 'Reactivate failed'],
    ['changePlan', () => store().changePlan('ORBELS'), 'Plan change failed'],
    ['cancelPlanChange', () => store().cancelPlanChange(), 'Cancel plan change failed'],
  ])('a failed %s resets loading and fails with its own text', async (_name, run, text) => {
    server = fakeApi(() => ({ status: 400, data: { message: 'server says no' } }));
    await expect(run()).rejects.toThrow(new Error(text));
    expect(store().loading).toBe(false);
  });

  test('cancel, reactivate and calling off a downgrade', async () => {
    server = fakeApi(() => ({ status: 200, data: {} }));
    useSubscriptionStore.setState({
      plan: 'ORBELS',
      pendingPlanChange: { newPlan: 'ORBELS', effectiveDate: 'x' },
    });
    await store().cancel();
    expect(fields()).toMatchObject({ cancelAtPeriodEnd: true, status: 'cancelled' });
    await store().reactivate();
    expect(fields()).toMatchObject({ cancelAtPeriodEnd: false, status: 'active' });
    await store().cancelPlanChange();
    expect(fields().pendingPlanChange).toBeNull();
    expect(server.paths()).toEqual([
      'POST /subscription/cancel',
      'POST /payments/subscription/reactivate',
      'POST /payments/subscription/cancel-change',
    ]);
  });
});

describe('realtime notices and plan refusals', () => {
  test('"payment:subscription_expired" leaves FREE, not cancelled, no period end, active', () => {
    useSubscriptionStore.setState({
      plan: 'ORBELS_PRO',
      cancelAtPeriodEnd: true,
      currentPeriodEnd: END,
      status: 'cancelled',
    });
    dispatchSocketEvent('payment:subscription_expired', undefined);
    expect(fields()).toMatchObject({
      plan: 'FREE',
      cancelAtPeriodEnd: false,
      currentPeriodEnd: null,
      status: 'active',
    });
    expect(useToastStore.getState().toasts.map((t) => [t.type, t.message])).toEqual([
      ['info', 'Aboneliğiniz sona erdi. FREE plana geçtiniz.'],
    ]);
  });

  test.each([
    [{ currentPeriodEnd: END }, END],
    [{}, null],
    [undefined, null],
  ])('"payment:subscription_cancelled" %j stores %s as the period end', (payload, end) => {
    useSubscriptionStore.setState({ plan: 'ORBELS', currentPeriodEnd: 'old' });
    dispatchSocketEvent('payment:subscription_cancelled', payload);
    expect(fields()).toMatchObject({
      cancelAtPeriodEnd: true,
      currentPeriodEnd: end,
      status: 'cancelled',
    });
  });

  test('a bare 403 plan refusal opens the prompt with "Feature", empty cells and one toast', async () => {
    server = fakeApi(() => ({ status: 403, data: { upgradeRequired: true } }));
    await expect(api.post('/servers', {})).rejects.toThrow();
    expect(store()).toMatchObject({
      showUpgradePrompt: true,
      upgradeContext: {
        feature: 'Feature',
        currentLimit: '',
        upgradeLimit: '',
        recommendedPlan: 'ORBELS',
      },
    });
    expect(useToastStore.getState().toasts.map((t) => [t.type, t.message])).toEqual([
      ['warning', 'You need to upgrade your plan to use this feature.'],
    ]);
    store().hideUpgrade();
    expect(store()).toMatchObject({ showUpgradePrompt: false, upgradeContext: null });
  });

  test('sign-out puts every field back to its start', () => {
    useSubscriptionStore.setState({
      plan: 'ORBELS_ULTRA',
      status: 'cancelled',
      cancelAtPeriodEnd: true,
      showUpgradePrompt: true,
      loading: false,
    });
    resetUserStores();
    expect(store()).toMatchObject({
      plan: 'FREE',
      status: 'active',
      cancelAtPeriodEnd: false,
      showUpgradePrompt: false,
      upgradeContext: null,
      loading: true,
    });
  });
});
