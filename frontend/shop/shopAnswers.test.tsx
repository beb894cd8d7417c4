// Thin and malformed answers of the shop's endpoints: the page shows its grid, its empty state or
// its failure text, never an error.
import { act, fireEvent, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { fakeApi, type FakeOutcome } from '../session/testAdapter';
import type { User } from '../session/types';
import { useAuthStore } from '../session/useAuthStore';
import { renderAt } from '../test/render';
import { ShopPage } from './ShopPage';
import { useSubscriptionStore } from './useSubscriptionStore';

const ok = (data: unknown): FakeOutcome => ({ status: 200, data });
const nested = (depth: number): unknown => (depth === 0 ? {} : { a: nested(depth - 1) });

let answers: Record<string, FakeOutcome>;
let server: ReturnType<typeof fakeApi>;

beforeEach(() => {
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  useAuthStore.setState({ user: { id: 'u1', username: 'me', avatarUrl: null } as unknown as User });
  useSubscriptionStore.getState().reset();
  answers = {
    'GET /shop/items': ok([
      { id: 'plate', type: 'NAME_PLATE', name: 'Flame Plate', rarity: 'RARE' },
    ]),
    'GET /shop/bundles': ok([]),
    'GET /shop/inventory': ok([]),
    'GET /velm/balance': ok({ balance: 50 }),
    'GET /shop/discount': ok({}),
    'GET /subscription/me': ok({}),
  };
  server = fakeApi((r) => answers[`${r.method} ${r.path}`] ?? ok({}));
});
afterEach(() => {
  server.restore();
  vi.restoreAllMocks();
});

async function showShop(path = '/shop') {
  renderAt(<ShopPage />, path);
  await act(async () => {});
}

const cards = () => [...document.querySelectorAll('.shop-card')];

describe('a catalogue that fails as a whole shows the failure text', () => {
  test.each<[string, string, unknown]>([
    ['items as an object', 'GET /shop/items', { items: [] }],
    ['items as a text', 'GET /shop/items', 'Flame Plate'],
    ['items as deep nesting', 'GET /shop/items', nested(100)],
    ['items as 20,000 nulls', 'GET /shop/items', Array.from({ length: 20_000 }, () => null)],
    ['bundles as null', 'GET /shop/bundles', null],
    ['inventory as a number', 'GET /shop/inventory', 7],
    ['the balance as a text', 'GET /velm/balance', 'many'],
    ['the discount as a 1 MB text', 'GET /shop/discount', 'x'.repeat(1_000_000)],
  ])('%s', async (_, route, data) => {
    answers[route] = ok(data);
    await showShop();
    expect(screen.getByRole('alert').textContent).toContain('Try again');
  });
});

describe('thin records are shown with their defaults; broken ones are left out', () => {
  test('items without a rarity, a price or a type of their own', async () => {
    answers['GET /shop/items'] = ok([
      { id: 'a', type: 'NAME_PLATE', name: 'Bare' },
      { id: 'b', type: 'NAME_PLATE', name: 'Odd', rarity: 'MYTHIC', velmPrice: 'free' },
      { id: 'c', type: 'NAME_PLATE', name: { en: 'x' } },
      { id: 'd', type: 'NAME_PLATE', name: 'Objects', rarity: {}, description: [], styleConfig: 5 },
      null,
      { name: 'No id' },
    ]);
    await showShop();
    expect(cards()).toHaveLength(3);
    expect(screen.getAllByText('YAYGIN')).toHaveLength(2);
    expect(screen.getByText('shop.rarity.mythic')).toBeTruthy();
    expect(screen.getAllByText('— Velm')).toHaveLength(3);
  });

  test('an item dialog of a thin item offers the Velm shortcut', async () => {
    answers['GET /shop/items'] = ok([{ id: 'a', type: 'NAME_PLATE', name: 'Bare' }]);
    await showShop();
    fireEvent.click(screen.getByRole('button', { name: /Bare/ }));
    expect(
      await screen.findByRole('button', { name: 'Yetersiz Velm — Velm Satin Al' }),
    ).toBeTruthy();
  });

  test('a discount outside 0 to 100 is brought into it', async () => {
    answers['GET /shop/items'] = ok([
      { id: 'a', type: 'NAME_PLATE', name: 'Bare', velmPrice: 100 },
    ]);
    answers['GET /shop/discount'] = ok({ discountPercent: 1e308 });
    await showShop();
    expect(document.querySelector('.shop-price__now')?.textContent).toBe('0 Velm');
  });

  test('bundles without entries or prices, and entries without names', async () => {
    answers['GET /shop/bundles'] = ok([
      { id: 'b1', name: 'Thin' },
      { id: 'b2', name: 'Odd', items: [null, { id: 'x' }, { name: {} }], discountPercent: -4 },
      { name: 'No id' },
    ]);
    await showShop('/shop?category=BUNDLES');
    expect(screen.getAllByRole('article')).toHaveLength(2);
    expect(screen.getAllByText('-0%')).toHaveLength(2);
    expect(screen.getAllByText('Item')).toHaveLength(2);
  });

  test('inventory entries without an item id or item are skipped', async () => {
    answers['GET /shop/inventory'] = ok([
      { id: 'e1' },
      { id: 'e2', itemId: 'plate' },
      { id: 'e3', item: { id: 'gone', type: 'THEME', name: 'Dusk', rarity: 'EPIC' } },
      { id: 'e4', item: 'plate' },
      { itemId: 'plate' },
    ]);
    await showShop('/shop?category=INVENTORY');
    expect(screen.getByRole('button', { name: /All \(2\)/ })).toBeTruthy();
    expect(cards()).toHaveLength(1);
  });

  test('an empty catalogue shows its empty state', async () => {
    answers['GET /shop/items'] = ok([null, 'x', {}]);
    await showShop();
    expect(screen.getByText('No items found')).toBeTruthy();
  });
});
