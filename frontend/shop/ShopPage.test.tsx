import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { dispatchSocketEvent } from '../realtime/socketHandlers';
import { deferred, fakeApi, type FakeAnswer, type FakeOutcome } from '../session/testAdapter';
import type { User } from '../session/types';
import { useAuthStore } from '../session/useAuthStore';
import { useToastStore } from '../shell/feedback/useToastStore';
import { renderAt } from '../test/render';
import { ShopPage } from './ShopPage';
import type { CosmeticItem } from './shopTypes';
import { useSubscriptionStore } from './useSubscriptionStore';
import { composeApp } from '../shell/composition';

// The payment events reach the page's stores through the composition, as in the app.
composeApp();

const item = (id: string, type: string, name: string, velmPrice = 100): CosmeticItem => ({
  id,
  type,
  name,
  rarity: 'COMMON',
  velmPrice,
});

const ITEMS = [
  item('plate', 'NAME_PLATE', 'Flame Plate'),
  item('theme', 'THEME', 'Dusk Theme'),
  item('bg', 'SERVER_BACKGROUND', 'Sky'),
];
const BUNDLE = {
  id: 'b1',
  name: 'Frost Set',
  description: 'Cold things.',
  discountPercent: 20,
  velmPrice: 400,
  items: [
    { itemId: 'plate', item: { name: 'Flame Plate' } },
    { id: 'x', name: 'Loose' },
    { id: 'y' },
  ],
};

let server: ReturnType<typeof fakeApi>;
let answers: Record<string, () => FakeAnswer>;
let inventory: unknown[];
let balance: number;

beforeEach(() => {
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
  useAuthStore.setState({ user: { id: 'u1', username: 'me', avatarUrl: null } as unknown as User });
  useSubscriptionStore.getState().reset();
  useToastStore.setState({ toasts: [] });
  inventory = [];
  balance = 1000;
  answers = {
    'GET /shop/items': () => ({ status: 200, data: ITEMS }),
    'GET /shop/bundles': () => ({ status: 200, data: [BUNDLE] }),
    'GET /shop/inventory': () => ({ status: 200, data: inventory }),
    'GET /velm/balance': () => ({ status: 200, data: { balance } }),
    'GET /shop/discount': () => ({ status: 200, data: {} }),
    'GET /subscription/me': () => ({ status: 200, data: { plan: 'ORBELS' } }),
    'GET /auth/me': () => ({ status: 200, data: { id: 'u1' } }),
  };
  server = fakeApi((request) => {
    const answer = answers[`${request.method} ${request.path}`];
    return answer ? answer() : { status: 200, data: {} };
  });
});
afterEach(() => server.restore());

async function showShop(path = '/shop') {
  const view = renderAt(<ShopPage />, path);
  await act(async () => {});
  return view;
}

const cardNames = () =>
  screen
    .queryAllByRole('listitem')
    .map((cell) => within(cell).getByRole('button').getAttribute('aria-label'));
const toasts = () => useToastStore.getState().toasts.map((t) => [t.type, t.message]);

describe('the shop page', () => {
  test.each([
    ['/shop', ['Flame Plate', 'Dusk Theme', 'Sky']],
    ['/shop?category=THEME', ['Dusk Theme']],
    ['/shop?category=SERVER_DECORATIONS', ['Sky']],
    ['/shop?category=HATS', []],
  ])('%s shows %j', async (path, names) => {
    await showShop(path);
    expect(cardNames()).toEqual(names);
    if (names.length === 0) expect(screen.getByText('No items found')).toBeTruthy();
  });

  test('the shown balance follows a Velm payment without reloading the shop', async () => {
    await showShop();
    const shown = () => screen.getByLabelText('Velm Balance').textContent;
    expect(shown()).toContain((1000).toLocaleString());
    const loads = server.paths().filter((p) => p === 'GET /shop/items').length;
    balance = 1500;
    act(() => dispatchSocketEvent('payment:success', { type: 'velm', velmAmount: 500 }));
    await waitFor(() => expect(shown()).toContain((1500).toLocaleString()));
    expect(server.paths().filter((p) => p === 'GET /shop/items')).toHaveLength(loads);
  });

  test('the search matches the trimmed text', async () => {
    await showShop();
    fireEvent.change(screen.getByRole('searchbox'), { target: { value: '  flame ' } });
    expect(cardNames()).toEqual(['Flame Plate']);
  });

  test('the subscription is read with the data, so exclusive items know the plan', async () => {
    await showShop();
    expect(server.paths()).toContain('GET /subscription/me');
    expect(useSubscriptionStore.getState().plan).toBe('ORBELS');
  });

  test('a failed first load offers a retry instead of an empty shop', async () => {
    answers['GET /shop/bundles'] = () => ({ status: 500 });
    await showShop();
    expect(screen.queryByText('No items found')).toBeNull();
    const alert = screen.getByRole('alert');
    expect(alert.textContent).toContain('The shop could not be loaded.');
    answers['GET /shop/bundles'] = () => ({ status: 200, data: [] });
    fireEvent.click(within(alert).getByRole('button', { name: 'Try again' }));
    await act(async () => {});
    expect(cardNames()).toEqual(['Flame Plate', 'Dusk Theme', 'Sky']);
  });

  test('only the latest load is kept: a slow earlier answer never brings old data back', async () => {
    inventory = [{ id: 'e1', itemId: 'plate', item: ITEMS[0] }];
    await showShop();
    fireEvent.click(screen.getByRole('button', { name: 'Flame Plate' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Flame Plate' }));
    // The first reload (after equipping) waits for an inventory from before the change.
    const slow = deferred<FakeOutcome>();
    answers['GET /shop/inventory'] = () => slow.promise;
    answers['GET /auth/me'] = () => ({
      status: 200,
      data: { id: 'u1', username: 'me', activeNamePlateId: 'plate' },
    });
    fireEvent.click(dialog.getByRole('button', { name: 'Equip' }));
    await act(async () => {});
    // The second reload (after removing) answers first, with the newer inventory.
    inventory = [...inventory, { id: 'e2', itemId: 'theme', item: ITEMS[1] }];
    answers['GET /shop/inventory'] = () => ({ status: 200, data: inventory });
    fireEvent.click(dialog.getByRole('button', { name: 'Unequip' }));
    await act(async () => {});
    slow.resolve({ status: 200, data: [] });
    await act(async () => {});
    fireEvent.click(dialog.getByRole('button', { name: 'Close' }));
    fireEvent.click(screen.getByRole('button', { name: 'My Inventory' }));
    expect(cardNames()).toEqual(['Flame Plate', 'Dusk Theme']);
    expect(screen.getAllByRole('button', { pressed: true }).map((b) => b.textContent)).toEqual([
      'All (2)',
    ]);
  });

  test('the inventory chip stays chosen through the reload after equipping', async () => {
    inventory = [
      { id: 'e1', itemId: 'plate', item: ITEMS[0] },
      { id: 'e2', itemId: 'theme', item: ITEMS[1] },
    ];
    await showShop('/shop?category=INVENTORY');
    fireEvent.click(screen.getByRole('button', { name: 'Name Plates (1)' }));
    expect(cardNames()).toEqual(['Flame Plate']);
    fireEvent.click(screen.getByRole('button', { name: 'Flame Plate' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Flame Plate' }));
    fireEvent.click(dialog.getByRole('button', { name: 'Equip' }));
    await waitFor(() => expect(toasts()).toEqual([['success', 'Decoration applied']]));
    await act(async () => {});
    expect(server.paths().filter((p) => p === 'GET /shop/inventory')).toHaveLength(2);
    fireEvent.click(dialog.getByRole('button', { name: 'Close' }));
    expect(screen.getAllByRole('button', { pressed: true }).map((b) => b.textContent)).toEqual([
      'Name Plates (1)',
    ]);
    expect(cardNames()).toEqual(['Flame Plate']);
  });

  test('a bundle is bought like an item and the page loads again', async () => {
    await showShop('/shop?category=BUNDLES');
    const bundle = within(screen.getByRole('article', { name: 'Frost Set' }));
    expect(bundle.getAllByText(/Flame Plate|Loose|Item/).map((c) => c.textContent)).toEqual([
      'Flame Plate',
      'Loose',
      'Item',
    ]);
    expect(screen.queryByRole('searchbox')).toBeNull();
    balance = 600;
    fireEvent.click(bundle.getByRole('button', { name: 'Purchase' }));
    await act(async () => {});
    expect(server.paths()).toContain('POST /shop/purchase-bundle/b1');
    expect(toasts()).toEqual([['success', 'Item purchased successfully!']]);
    expect(screen.getByLabelText('Velm Balance').textContent).toContain('600');
  });

  test('a bundle the balance cannot pay for cannot be bought', async () => {
    balance = 100;
    await showShop('/shop?category=BUNDLES');
    const purchase = screen.getByRole('button', { name: 'Purchase' });
    expect(purchase.hasAttribute('disabled')).toBe(true);
  });

  test('"Yetersiz Velm" closes the dialog and scrolls to the packages', async () => {
    balance = 10;
    const scroll = vi.fn();
    Element.prototype.scrollIntoView = scroll;
    await showShop();
    fireEvent.click(screen.getByRole('button', { name: 'Flame Plate' }));
    fireEvent.click(screen.getByRole('button', { name: 'Yetersiz Velm — Velm Satin Al' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(scroll).toHaveBeenCalledWith({ behavior: 'smooth' });
    expect(document.getElementById('velm-packages-section')?.textContent).toContain('₺25.00');
  });
});
