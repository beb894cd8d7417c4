import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { dispatchSocketEvent } from '../realtime/socketHandlers';
import { resetUserStores } from '../session/resetRegistry';
import { fakeApi } from '../session/testAdapter';
import { useToastStore } from '../shell/feedback/useToastStore';
import { forgetStartedCheckouts, rememberCheckout } from './startedCheckouts';
import { useSubscriptionStore } from './useSubscriptionStore';
import { composeApp } from '../shell/composition';

composeApp();

let server: ReturnType<typeof fakeApi>;
let apiPlan = 'ORBELS';
const toasts = () => useToastStore.getState().toasts.map((t) => [t.type, t.message]);

beforeEach(() => {
  useSubscriptionStore.getState().reset();
  useToastStore.setState({ toasts: [] });
  forgetStartedCheckouts();
  apiPlan = 'ORBELS';
  server = fakeApi((request) =>
    request.path === '/subscription/me'
      ? { status: 200, data: { plan: apiPlan } }
      : { status: 200, data: { id: 'u1', username: 'demo' } },
  );
});
afterEach(() => server.restore());

const success = async (payload: unknown) => {
  dispatchSocketEvent('payment:success', payload);
  await vi.waitFor(() => expect(server.seen.length + toasts().length).toBeGreaterThan(0));
};

describe('"payment:success"', () => {
  test('a checkout this client started sets the plan at once', async () => {
    rememberCheckout({ type: 'subscription', planKey: 'ORBELS_PRO', checkoutId: 'c1' });
    await success({ type: 'subscription', planKey: 'ORBELS_PRO', checkoutId: 'c1' });
    expect(useSubscriptionStore.getState()).toMatchObject({ plan: 'ORBELS_PRO', status: 'active' });
    expect(toasts()).toEqual([['success', 'ORBELS_PRO aboneliğiniz aktifleştirildi! ⭐']]);
    expect(server.paths()).toEqual([]);
  });

  test.each([
    ['no checkout was started here', () => {}],
    [
      'another checkout of the same tier',
      () => rememberCheckout({ type: 'subscription', planKey: 'ORBELS_PRO', checkoutId: 'c9' }),
    ],
    [
      'a checkout started before sign-out',
      () => {
        rememberCheckout({ type: 'subscription', planKey: 'ORBELS_PRO', checkoutId: 'c1' });
        resetUserStores();
      },
    ],
  ])('when %s the plan comes from the API', async (_name, arrange) => {
    arrange();
    apiPlan = 'ORBELS';
    dispatchSocketEvent('payment:success', {
      type: 'subscription',
      planKey: 'ORBELS_PRO',
      checkoutId: 'c1',
    });
    await vi.waitFor(() => expect(useSubscriptionStore.getState().loading).toBe(false));
    expect(server.paths()).toEqual(['GET /subscription/me']);
    expect(useSubscriptionStore.getState().plan).toBe('ORBELS');
    // The API does not report the tier, so nothing claims it became active.
    expect(toasts()).toEqual([]);
  });

  test('a payment of another device is announced once the API reports its tier', async () => {
    apiPlan = 'ORBELS_ULTRA';
    dispatchSocketEvent('payment:success', { type: 'subscription', planKey: 'ORBELS_ULTRA' });
    await vi.waitFor(() => expect(toasts()).toHaveLength(1));
    expect(useSubscriptionStore.getState().plan).toBe('ORBELS_ULTRA');
  });

  test('a Velm payment reloads the user and the balance, and says how much came in', async () => {
    await success({ type: 'velm', velmAmount: 500, checkoutId: 'c2' });
    await vi.waitFor(() =>
      expect([...server.paths()].sort()).toEqual(['GET /auth/me', 'GET /velm/balance']),
    );
    expect(toasts()).toEqual([['success', '500 Velm hesabınıza eklendi! ⚡']]);
  });

  test.each([
    { type: 'subscription', planKey: 'FREE' },
    { type: 'subscription', planKey: 'GOLD' },
    { type: 'subscription' },
    { type: 'velm', velmAmount: 0 },
    { type: 'velm', velmAmount: -100 },
    { type: 'velm', velmAmount: 2.5 },
    { type: 'velm', velmAmount: '100' },
    { type: 'velm' },
    { type: 'other', planKey: 'ORBELS' },
    null,
    'ORBELS',
  ])('%j is ignored', async (payload) => {
    rememberCheckout({ type: 'subscription', planKey: 'ORBELS', checkoutId: 'c1' });
    dispatchSocketEvent('payment:success', payload);
    await new Promise((r) => setTimeout(r, 20));
    expect(server.paths()).toEqual([]);
    expect(toasts()).toEqual([]);
    expect(useSubscriptionStore.getState().plan).toBe('FREE');
  });
});

test.each([
  [{ reason: 'Kart reddedildi' }, 'Kart reddedildi'],
  [{}, 'Ödeme başarısız oldu. Lütfen tekrar deneyin.'],
  [undefined, 'Ödeme başarısız oldu. Lütfen tekrar deneyin.'],
])('"payment:failed" %j shows an error toast', (payload, text) => {
  dispatchSocketEvent('payment:failed', payload);
  expect(toasts()).toEqual([['error', text]]);
});
