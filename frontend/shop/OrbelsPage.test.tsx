import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { fakeApi, type FakeOutcome } from '../session/testAdapter';
import { DialogHost } from '../shell/feedback/DialogHost';
import { useToastStore } from '../shell/feedback/useToastStore';
import { canReactivate } from './orbels/ActivePlanBanner';
import { OrbelsPage } from './OrbelsPage';
import { useSubscriptionStore } from './useSubscriptionStore';

let server: ReturnType<typeof fakeApi>;
let subscription: Record<string, unknown>;
let answers: Record<string, FakeOutcome>;

beforeEach(() => {
  useSubscriptionStore.getState().reset();
  useToastStore.setState({ toasts: [] });
  subscription = { plan: 'FREE' };
  answers = {};
  server = fakeApi((request) => {
    if (request.path === '/subscription/me') return { status: 200, data: subscription };
    return answers[`${request.method} ${request.path}`] ?? { status: 404 };
  });
});
afterEach(() => server.restore());

const toasts = () => useToastStore.getState().toasts.map((t) => [t.type, t.message]);
const card = (name: string) => within(screen.getByRole('article', { name }));

async function showPage() {
  render(
    <>
      <OrbelsPage />
      <DialogHost />
    </>,
  );
  await act(async () => {});
  await screen.findByRole('article', { name: 'Orbels' });
}

describe('the tier cards', () => {
  test('on FREE every card checks out', async () => {
    await showPage();
    for (const name of ['Orbels', 'Orbels Pro', 'Orbels Ultra']) {
      const button = card(name).getByRole('button');
      expect(button.textContent).toBe('Subscribe');
      fireEvent.click(button);
      const dialog = await screen.findByRole('dialog', { name }, { timeout: 15_000 });
      expect(within(dialog).getByRole('button', { name: 'Satın Al' })).toBeTruthy();
      fireEvent.click(within(dialog).getByRole('button', { name: 'Cancel' }));
      expect(screen.queryByRole('dialog')).toBeNull();
    }
  });

  test('on Orbels Pro, Ultra upgrades, Orbels downgrades and Pro is the current plan', async () => {
    subscription = { plan: 'ORBELS_PRO', currentPeriodEnd: '2031-05-01T12:00:00.000Z' };
    await showPage();
    const current = card('Orbels Pro').getByRole('button');
    expect([current.textContent, current.hasAttribute('disabled')]).toEqual(['Current Plan', true]);
    expect(card('Orbels Pro').getByText('Active Plan')).toBeTruthy();

    fireEvent.click(card('Orbels Ultra').getByRole('button', { name: 'Yükselt' }));
    let dialog = screen.getByRole('dialog', { name: 'Plan Yükseltme' });
    expect(dialog.textContent).toContain("Planınız Orbels Pro'dan Orbels Ultra'a yükseltilecek.");
    expect(dialog.textContent).toContain('Yeni fiyat: ₺199.99/ay');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Vazgeç' }));

    fireEvent.click(card('Orbels').getByRole('button', { name: 'Düşür' }));
    dialog = screen.getByRole('dialog', { name: 'Plan Düşürme' });
    expect(dialog.textContent).toContain("Planınız Orbels Pro'dan Orbels'a düşürülecek.");
    expect(dialog.textContent).toContain(
      'Değişiklik mevcut dönem sonunda (01.05.2031) geçerli olacak.',
    );
    expect(dialog.textContent).toContain('Bu tarihe kadar Orbels Pro avantajlarınız devam edecek.');
  });

  test('every card waits while the store loads', async () => {
    await showPage();
    act(() => useSubscriptionStore.setState({ loading: true }));
    for (const name of ['Orbels', 'Orbels Pro', 'Orbels Ultra']) {
      expect(card(name).getByRole('button').hasAttribute('disabled')).toBe(true);
    }
  });
});

describe('changing and cancelling', () => {
  test('a downgrade is confirmed, then shows as the pending banner until called off', async () => {
    subscription = { plan: 'ORBELS_ULTRA', currentPeriodEnd: '2031-05-01T12:00:00.000Z' };
    answers['POST /payments/subscription/change'] = {
      status: 200,
      data: { isUpgrade: false, newPlan: 'ORBELS', effectiveDate: '2031-05-01' },
    };
    await showPage();
    fireEvent.click(card('Orbels').getByRole('button', { name: 'Düşür' }));
    subscription = {
      ...subscription,
      pendingPlanChange: { newPlan: 'ORBELS', effectiveDate: '2031-05-01' },
    };
    fireEvent.click(screen.getByRole('button', { name: 'Devam Et' }));
    await screen.findByText(/tarihinde/);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(toasts()).toEqual([['success', "Planınız 01.05.2031 tarihinde Orbels'a düşürülecek."]]);
    expect(screen.getByText(/tarihinde/).closest('p')?.textContent).toBe(
      "Planınız 01.05.2031 tarihinde Orbels'a düşürülecek.",
    );

    answers['POST /payments/subscription/cancel-change'] = { status: 200, data: {} };
    subscription = { plan: 'ORBELS_ULTRA', currentPeriodEnd: '2031-05-01T12:00:00.000Z' };
    fireEvent.click(screen.getByRole('button', { name: 'Düşürmeyi İptal Et' }));
    await waitFor(() =>
      expect(screen.queryByRole('button', { name: 'Düşürmeyi İptal Et' })).toBeNull(),
    );
    expect(toasts()).toContainEqual(['success', 'Plan düşürme işlemi iptal edildi.']);
  });

  test('cancelling with a downgrade pending shows the cancelled plan and no downgrade banner', async () => {
    subscription = {
      plan: 'ORBELS_ULTRA',
      currentPeriodEnd: '2031-05-01T12:00:00.000Z',
      pendingPlanChange: { newPlan: 'ORBELS', effectiveDate: '2031-05-01' },
    };
    answers['POST /subscription/cancel'] = { status: 200, data: {} };
    await showPage();
    expect(screen.getByRole('button', { name: 'Düşürmeyi İptal Et' })).toBeTruthy();
    const reads = server.paths().filter((p) => p === 'GET /subscription/me').length;
    // The API drops the waiting downgrade with the cancellation.
    subscription = { plan: 'ORBELS_ULTRA', cancelAtPeriodEnd: true, pendingPlanChange: null };
    fireEvent.click(screen.getByRole('button', { name: 'Cancel Subscription' }));
    await waitFor(() =>
      expect(server.paths().filter((p) => p === 'GET /subscription/me')).toHaveLength(reads + 1),
    );
    await act(async () => {});
    expect(screen.queryByRole('button', { name: 'Düşürmeyi İptal Et' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Cancel Subscription' })).toBeNull();
    expect(screen.getByText('Aboneliğiniz dönem sonunda sona erecek.')).toBeTruthy();
  });

  test('an upgrade says so; a failed change keeps the dialog open', async () => {
    subscription = { plan: 'ORBELS' };
    answers['POST /payments/subscription/change'] = { status: 500 };
    await showPage();
    fireEvent.click(card('Orbels Ultra').getByRole('button', { name: 'Yükselt' }));
    fireEvent.click(screen.getByRole('button', { name: 'Devam Et' }));
    await act(async () => {});
    expect(toasts()).toEqual([['error', 'Plan değişikliği başarısız oldu.']]);
    expect(screen.getByRole('dialog', { name: 'Plan Yükseltme' })).toBeTruthy();

    answers['POST /payments/subscription/change'] = {
      status: 200,
      data: { isUpgrade: true, newPlan: 'ORBELS_ULTRA', effectiveDate: '2031-01-01' },
    };
    fireEvent.click(screen.getByRole('button', { name: 'Devam Et' }));
    await act(async () => {});
    expect(toasts()).toContainEqual(['success', "Planınız Orbels Ultra'a yükseltildi!"]);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  test('cancelling runs at once and silently; the end date and reactivation follow', async () => {
    subscription = { plan: 'ORBELS', currentPeriodEnd: '2031-05-01T12:00:00.000Z' };
    answers['POST /subscription/cancel'] = { status: 200, data: {} };
    answers['POST /payments/subscription/reactivate'] = { status: 200, data: {} };
    await showPage();
    subscription = { ...subscription, cancelAtPeriodEnd: true };
    fireEvent.click(screen.getByRole('button', { name: 'Cancel Subscription' }));
    const reactivate = await screen.findByRole('button', { name: 'Aboneliği Yeniden Başlat' });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.getByText(/sona erecek/).textContent?.trim()).toBe(
      'Aboneliğiniz 01.05.2031 tarihinde sona erecek.',
    );
    expect(toasts()).toEqual([]);

    subscription = { ...subscription, cancelAtPeriodEnd: false };
    fireEvent.click(reactivate);
    await screen.findByRole('button', { name: 'Cancel Subscription' });
    expect(server.paths()).toContain('POST /payments/subscription/reactivate');
    expect(useSubscriptionStore.getState()).toMatchObject({
      cancelAtPeriodEnd: false,
      status: 'active',
    });
    expect(screen.queryByText(/sona erecek/)).toBeNull();
    expect(toasts()).toEqual([]);
  });

  test('a refused cancel is swallowed and keeps the plan as it was', async () => {
    subscription = { plan: 'ORBELS' };
    answers['POST /subscription/cancel'] = { status: 500 };
    await showPage();
    fireEvent.click(screen.getByRole('button', { name: 'Cancel Subscription' }));
    await waitFor(() => expect(server.paths()).toContain('POST /subscription/cancel'));
    await act(async () => {});
    expect(toasts()).toEqual([]);
    expect(screen.getByRole('button', { name: 'Cancel Subscription' })).toBeTruthy();
  });

  test.each([
    ['before the period ends', '2031-05-01T12:00:00.000Z', true],
    ['once it has ended', '2020-05-01T12:00:00.000Z', false],
    ['without a known end', null, true],
  ] as const)('a cancelled plan %s: reactivation offered %s', (_name, end, offered) => {
    expect(canReactivate(end, Date.parse('2026-01-01T00:00:00Z'))).toBe(offered);
  });
});

test('the comparison shows unlimited values and the FAQ opens one answer at a time', async () => {
  await showPage();
  const table = within(screen.getByRole('table'));
  expect(table.getByRole('row', { name: /Servers you own/ }).textContent).toBe(
    'Servers you own5101525',
  );
  expect(table.getByRole('row', { name: /Upload size/ }).textContent).toContain('100MB');
  const [payment, cancel] = screen.getAllByRole('button', { expanded: false });
  fireEvent.click(payment!);
  expect(screen.getByText(/secure payment page/)).toBeTruthy();
  fireEvent.click(cancel!);
  expect(screen.queryByText(/secure payment page/)).toBeNull();
  expect(screen.getByText(/not renewed/)).toBeTruthy();
  fireEvent.click(cancel!);
  expect(screen.queryByText(/not renewed/)).toBeNull();
});
