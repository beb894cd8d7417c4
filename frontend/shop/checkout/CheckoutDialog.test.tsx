import { act, fireEvent, render, screen } from '@testing-library/react';
import { StrictMode } from 'react';
import { afterEach, beforeEach, describe, expect, test, vi, type MockInstance } from 'vitest';
import { FakeSocket } from '../../realtime/fakeSocket';
import { fakeApi, type FakeOutcome } from '../../session/testAdapter';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { forgetStartedCheckouts, takeStartedCheckout } from '../startedCheckouts';
import { useSubscriptionStore } from '../useSubscriptionStore';
import { CheckoutDialog, type CheckoutDialogProps } from './CheckoutDialog';
import { startCheckoutWait } from './checkoutWait';

const live = vi.hoisted(() => ({ socket: null as FakeSocket | null }));
vi.mock('../../realtime/socket', () => ({
  getSocket: () => live.socket,
  subscribeSocket: () => () => {},
}));

const ORIGIN = 'http://127.0.0.1:8787';
let server: ReturnType<typeof fakeApi>;
let checkoutAnswer: FakeOutcome;
let polls: FakeOutcome[];
let open: MockInstance<typeof window.open>;
let socket: FakeSocket;
const onClose = vi.fn();
const onSuccess = vi.fn();

beforeEach(() => {
  vi.useFakeTimers();
  socket = new FakeSocket({ auth: {} });
  live.socket = socket;
  forgetStartedCheckouts();
  useSubscriptionStore.getState().reset();
  useToastStore.setState({ toasts: [] });
  onClose.mockReset();
  onSuccess.mockReset();
  checkoutAnswer = {
    status: 200,
    data: { checkoutUrl: `${ORIGIN}/checkout/c1`, checkoutId: 'c1' },
  };
  polls = [];
  server = fakeApi((request) => {
    if (request.path === '/payments/checkout') return checkoutAnswer;
    return polls.shift() ?? { status: 200, data: { plan: 'FREE' } };
  });
  open = vi.spyOn(window, 'open').mockImplementation(() => ({ opener: window }) as Window);
});
afterEach(() => {
  server.restore();
  vi.useRealTimers();
});

const tick = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const toasts = () => useToastStore.getState().toasts.map((t) => [t.type, t.message]);
const listeners = () => [socket.count('payment:success'), socket.count('payment:failed')];

function show(props: Partial<CheckoutDialogProps> = {}) {
  const base = { type: 'subscription', plan: 'ORBELS_PRO' } as const;
  return render(
    <CheckoutDialog
      {...(base as CheckoutDialogProps)}
      {...(props as object)}
      onClose={onClose}
      onSuccess={onSuccess}
    />,
  );
}

async function startWaiting(props?: Partial<CheckoutDialogProps>) {
  show(props);
  fireEvent.click(screen.getByRole('button', { name: 'Satın Al' }));
  await tick(0);
  expect(screen.getByText('Ödemeniz Bekleniyor...')).toBeTruthy();
}

describe('the wait', () => {
  test('counts down from 5:00 to 0:01 and times out at the 300th tick', async () => {
    await startWaiting();
    expect(screen.getByText('5:00 kalan')).toBeTruthy();
    expect(listeners()).toEqual([1, 1]);
    await tick(7_000);
    expect(screen.getByText('4:53 kalan')).toBeTruthy();
    await tick(292_000);
    expect(screen.getByText('0:01 kalan')).toBeTruthy();
    await tick(1_000);
    expect(screen.getByText('Zaman Aşımı')).toBeTruthy();
    expect(listeners()).toEqual([0, 0]);
    fireEvent.click(screen.getByText('Close'));
    await tick(10_000);
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(onSuccess).not.toHaveBeenCalled();
  });

  test('the 300,000 ms guard ends the wait by itself', () => {
    const intervals = vi.spyOn(globalThis, 'setInterval').mockImplementation(() => 0 as never);
    const onEnd = vi.fn();
    startCheckoutWait({ pollPlan: null, poll: vi.fn(), onTick: vi.fn(), onEnd });
    intervals.mockRestore();
    vi.advanceTimersByTime(299_999);
    expect(onEnd).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(onEnd).toHaveBeenCalledWith('timeout');
  });

  test('polls of FREE, another tier, none or a failure keep waiting; the tier ends it', async () => {
    polls = [
      { status: 200, data: { plan: 'FREE' } },
      { status: 200, data: { plan: 'ORBELS' } },
      { status: 200, data: {} },
      { status: 500 },
      'network',
      { status: 200, data: { plan: 'ORBELS_PRO' } },
    ];
    await startWaiting();
    await tick(25_000);
    expect(screen.getByText('Ödemeniz Bekleniyor...')).toBeTruthy();
    expect(server.paths().filter((p) => p === 'GET /subscription/me')).toHaveLength(5);
    expect(useSubscriptionStore.getState().plan).toBe('FREE');
    await tick(5_000);
    expect(screen.getByText('Ödeme Başarılı!')).toBeTruthy();
    expect(screen.getByText('Orbels Pro aboneliğiniz aktifleştirildi!')).toBeTruthy();
    // No realtime notice came: the page's plan follows the confirmed poll.
    expect(useSubscriptionStore.getState().plan).toBe('ORBELS_PRO');
    expect(listeners()).toEqual([0, 0]);
    await tick(2_499);
    expect(onSuccess).not.toHaveBeenCalled();
    await tick(1);
    expect(onSuccess).toHaveBeenCalledTimes(1);
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(onSuccess.mock.invocationCallOrder[0]).toBeLessThan(
      onClose.mock.invocationCallOrder[0]!,
    );
  });

  test('a package is not polled and ends only by its own success event', async () => {
    await startWaiting({ type: 'velm', packageId: 'velm_100' });
    act(() => socket.receive('payment:success', { type: 'velm', velmAmount: 1000 }));
    act(() => socket.receive('payment:success', { type: 'subscription', planKey: 'ORBELS' }));
    act(() =>
      socket.receive('payment:success', { type: 'velm', velmAmount: 100, checkoutId: 'other' }),
    );
    await tick(60_000);
    expect(screen.getByText('Ödemeniz Bekleniyor...')).toBeTruthy();
    expect(server.paths()).toEqual(['POST /payments/checkout']);
    act(() =>
      socket.receive('payment:success', { type: 'velm', velmAmount: 100, checkoutId: 'c1' }),
    );
    expect(screen.getByText('100 Velm hesabınıza eklendi!')).toBeTruthy();
    expect(listeners()).toEqual([0, 0]);
  });

  test.each([
    [{ reason: 'x', checkoutId: 'other' }, false],
    [{ type: 'velm', velmAmount: 100 }, false],
    [{ type: 'subscription', planKey: 'ORBELS' }, false],
    [{ type: 'subscription', planKey: 'ORBELS_PRO', checkoutId: 'c1' }, true],
    [{ reason: 'Kart reddedildi' }, true],
    [undefined, true],
  ])('"payment:failed" %j ends the wait: %s', async (payload, ends) => {
    await startWaiting();
    act(() => socket.receive('payment:failed', payload));
    expect(screen.queryByText('Ödeme Başarısız') !== null).toBe(ends);
    expect(listeners()).toEqual(ends ? [0, 0] : [1, 1]);
  });

  test('closed in "success", it calls nothing back later', async () => {
    await startWaiting();
    act(() =>
      socket.receive('payment:success', {
        type: 'subscription',
        planKey: 'ORBELS_PRO',
        checkoutId: 'c1',
      }),
    );
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    expect(onClose).toHaveBeenCalledTimes(1);
    await tick(10_000);
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(onSuccess).not.toHaveBeenCalled();
  });

  test('mounted twice over as in development, it still waits and ends once', async () => {
    render(
      <StrictMode>
        <CheckoutDialog type="velm" packageId="velm_500" onClose={onClose} onSuccess={onSuccess} />
      </StrictMode>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Satın Al' }));
    await tick(0);
    expect(listeners()).toEqual([1, 1]);
    act(() =>
      socket.receive('payment:success', { type: 'velm', velmAmount: 500, checkoutId: 'c1' }),
    );
    await tick(2_500);
    expect([onSuccess.mock.calls.length, onClose.mock.calls.length]).toEqual([1, 1]);
  });

  test('unmounted while waiting, it leaves no timer or listener behind', async () => {
    const view = show();
    fireEvent.click(screen.getByRole('button', { name: 'Satın Al' }));
    await tick(0);
    view.unmount();
    expect(listeners()).toEqual([0, 0]);
    expect(vi.getTimerCount()).toBe(0);
    expect(onClose).not.toHaveBeenCalled();
  });
});

describe('opening the payment page', () => {
  test('opens the address in a new tab, loses its opener and remembers the checkout', async () => {
    const opened = { opener: window } as unknown as Window;
    open.mockReturnValue(opened);
    await startWaiting();
    expect(server.seen[0]).toMatchObject({
      path: '/payments/checkout',
      body: { type: 'subscription', planKey: 'ORBELS_PRO' },
    });
    expect(open).toHaveBeenCalledWith(`${ORIGIN}/checkout/c1`, '_blank');
    expect(opened.opener).toBeNull();
    expect(
      takeStartedCheckout({ type: 'subscription', planKey: 'ORBELS_PRO', checkoutId: 'c1' }),
    ).toBeTruthy();
  });

  test.each([
    ['no address', { status: 200, data: { checkoutId: 'c1' } }, 'Ödeme sayfası oluşturulamadı'],
    [
      'an address elsewhere',
      { status: 200, data: { checkoutUrl: 'https://pay.example.com/c1' } },
      'Ödeme sayfası oluşturulamadı',
    ],
    [
      'a relative address',
      { status: 200, data: { checkoutUrl: '/checkout/c1' } },
      'Ödeme sayfası oluşturulamadı',
    ],
    ['a refusal', { status: 409, data: { message: 'Plan zaten aktif' } }, 'Plan zaten aktif'],
    ['no answer', 'network', 'Ödeme sayfası oluşturulamadı'],
  ] as const)('%s starts no wait and gives the buttons back', async (_name, answer, text) => {
    checkoutAnswer = answer;
    show();
    fireEvent.click(screen.getByRole('button', { name: 'Satın Al' }));
    await tick(0);
    expect(toasts()).toEqual([['error', text]]);
    expect(open).not.toHaveBeenCalled();
    expect(screen.getByRole('button', { name: 'Satın Al' }).hasAttribute('disabled')).toBe(false);
    expect(screen.getByRole('button', { name: 'Cancel' }).hasAttribute('disabled')).toBe(false);
    expect(listeners()).toEqual([0, 0]);
  });

  test('a blocked popup starts no wait', async () => {
    open.mockReturnValue(null);
    show();
    fireEvent.click(screen.getByRole('button', { name: 'Satın Al' }));
    await tick(0);
    expect(toasts()).toEqual([['error', 'Ödeme sayfası oluşturulamadı']]);
    expect(screen.getByRole('button', { name: 'Satın Al' })).toBeTruthy();
    expect(vi.getTimerCount()).toBe(1); // only the toast's own timer
  });

  test('shows what is sold: a package with its price, a tier by the month', () => {
    const view = show({ type: 'velm', packageId: 'velm_500' });
    expect(screen.getByRole('heading', { name: '500 Velm' })).toBeTruthy();
    expect(screen.getAllByText('₺112.50')).toHaveLength(3);
    view.unmount();
    show();
    expect(screen.getByRole('heading', { name: 'Orbels Pro' })).toBeTruthy();
    expect(screen.getByText('/ ay')).toBeTruthy();
    expect(screen.getAllByText(/₺119\.99/)).toHaveLength(3);
  });
});
