import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import type { Server } from '../../servers/types';
import { useServerStore } from '../../servers/useServerStore';
import { deferred, fakeApi, type FakeAnswer } from '../../session/testAdapter';
import type { User } from '../../session/types';
import { useAuthStore } from '../../session/useAuthStore';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { useFriendStore } from '../../social/useFriendStore';
import type { SubscriptionPlan } from '../plans';
import type { CosmeticItem } from '../shopTypes';
import { useSubscriptionStore } from '../useSubscriptionStore';
import { ShopItemModal } from './ShopItemModal';

const item = (fields: Partial<CosmeticItem> = {}): CosmeticItem => ({
  id: 'plate',
  type: 'NAME_PLATE',
  name: 'Flame Plate',
  description: 'Hot.',
  rarity: 'EPIC',
  velmPrice: 999,
  ...fields,
});

let server: ReturnType<typeof fakeApi>;
let answer: (path: string) => FakeAnswer;
const onPurchased = vi.fn();
const onChanged = vi.fn();
const onOpenVelmShop = vi.fn();

beforeEach(() => {
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
  useAuthStore.setState({ user: { id: 'u1', username: 'me', avatarUrl: null } as unknown as User });
  useSubscriptionStore.setState({ plan: 'FREE' });
  useServerStore.setState({ servers: [] });
  useFriendStore.getState().reset();
  useToastStore.setState({ toasts: [] });
  onPurchased.mockReset();
  onChanged.mockReset();
  onOpenVelmShop.mockReset();
  answer = () => ({ status: 200, data: {} });
  server = fakeApi((request) => {
    if (request.path === '/friends')
      return { status: 200, data: [{ friend: { id: 'u2', username: 'ada' } }] };
    if (request.path === '/auth/me') return { status: 200, data: { id: 'u1' } };
    return answer(`${request.method} ${request.path}`);
  });
});
afterEach(() => server.restore());

interface Case {
  item?: Partial<CosmeticItem>;
  owned?: boolean;
  balance?: number;
  discount?: number;
  plan?: SubscriptionPlan;
  servers?: Array<Partial<Server>>;
  /** Equipped fields of the signed-in user. */
  wearing?: Partial<User>;
}

function show(c: Case = {}) {
  useSubscriptionStore.setState({ plan: c.plan ?? 'FREE' });
  useServerStore.setState({ servers: (c.servers ?? []) as Server[] });
  if (c.wearing) {
    const user = useAuthStore.getState().user;
    useAuthStore.setState({ user: { ...user, ...c.wearing } as User });
  }
  render(
    <ShopItemModal
      item={item(c.item)}
      owned={c.owned ?? false}
      balance={c.balance ?? 0}
      discount={c.discount ?? 0}
      onClose={() => {}}
      onPurchased={onPurchased}
      onChanged={onChanged}
      onOpenVelmShop={onOpenVelmShop}
    />,
  );
  return screen.getByRole('dialog', { name: item(c.item).name });
}

const buttons = (dialog: HTMLElement) =>
  within(dialog)
    .getAllByRole('button')
    .filter((b) => b.getAttribute('aria-label') !== 'Close')
    .map((b) => `${b.textContent}${b.hasAttribute('disabled') ? ' (disabled)' : ''}`);
const posts = () => server.seen.filter((r) => r.method === 'POST');
const toasts = () => useToastStore.getState().toasts.map((t) => [t.type, t.message]);

describe('the item dialog', () => {
  test.each<[string, Case, string[]]>([
    ['15% off 999 costs 849', { balance: 900, discount: 15 }, ['849 Velm ile Satin Al', 'Gift']],
    ['849 is short of the full price', { balance: 900 }, ['Yetersiz Velm — Velm Satin Al']],
    [
      'an unpriced item is never affordable',
      { item: { velmPrice: null }, balance: 10_000 },
      ['Yetersiz Velm — Velm Satin Al'],
    ],
    [
      'subscribers-only on FREE is locked',
      { item: { isOrbelsExclusive: true }, balance: 5000 },
      ['Requires Orbels subscription (disabled)'],
    ],
    [
      'subscribers-only on a paid tier is for sale',
      { item: { isOrbelsExclusive: true }, balance: 5000, plan: 'ORBELS_PRO' },
      ['999 Velm ile Satin Al', 'Gift'],
    ],
    ['an owned user item not worn can be equipped', { owned: true }, ['Equip']],
    [
      'an equipped user item can be removed',
      { owned: true, wearing: { activeNamePlateId: 'plate' } },
      ['Unequip'],
    ],
    [
      'an equipped user item known by its record can be removed',
      { owned: true, wearing: { activeNamePlate: item() } },
      ['Unequip'],
    ],
    [
      'another item of the slot worn: this one can be equipped',
      { owned: true, wearing: { activeNamePlateId: 'other-plate' } },
      ['Equip'],
    ],
    [
      'an owned server item without an own server cannot be applied',
      {
        item: { type: 'SERVER_BACKGROUND' },
        owned: true,
        servers: [{ id: 's1', name: 'Theirs', ownerId: 'u9' }],
      },
      ['Apply to Server (disabled)', 'Remove Decoration (disabled)'],
    ],
  ])('%s', (_, c, expected) => {
    expect(buttons(show(c))).toEqual(expected);
  });

  test('the price, the discount and the balance in its colour', () => {
    const dialog = show({ balance: 900, discount: 15 });
    expect(within(dialog).getByText('-%15')).toBeTruthy();
    expect(within(dialog).getByText('849 Velm')).toBeTruthy();
    expect(within(dialog).getByText('900').className).toBe('shop-ok');
  });

  test('an unpriced item shows "—"', () => {
    const dialog = show({ item: { velmPrice: null }, balance: 10 });
    expect(within(dialog).getByText('— Velm')).toBeTruthy();
    expect(within(dialog).getByText('10').className).toBe('shop-short');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Yetersiz Velm — Velm Satin Al' }));
    expect(onOpenVelmShop).toHaveBeenCalledOnce();
  });

  test('a server item is applied to the chosen own server, and the dialog stays', async () => {
    const dialog = show({
      item: { id: 'bg', type: 'SERVER_BACKGROUND' },
      owned: true,
      servers: [
        { id: 's1', name: 'Mine', ownerId: 'u1' },
        { id: 's2', name: 'Theirs', ownerId: 'u9' },
      ],
    });
    const choice = within(dialog).getByRole('combobox');
    expect(
      within(choice)
        .getAllByRole('option')
        .map((o) => o.textContent),
    ).toEqual(['Choose Server', 'Mine']);
    fireEvent.change(choice, { target: { value: 's1' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Apply to Server' }));
    await act(async () => {});
    expect(posts().map((r) => [r.path, r.body])).toEqual([
      ['/shop/server/s1/equip', { type: 'SERVER_BACKGROUND', itemId: 'bg' }],
    ]);
    expect(onChanged).toHaveBeenCalledOnce();
    expect(toasts()).toEqual([['success', 'Decoration applied']]);
  });

  test('buying twice in a row sends one purchase', async () => {
    const held = deferred<{ status: number; data: unknown }>();
    answer = (key) =>
      key === 'POST /shop/purchase/plate' ? held.promise : { status: 200, data: {} };
    const dialog = show({ balance: 5000 });
    const buy = within(dialog).getByRole('button', { name: '999 Velm ile Satin Al' });
    fireEvent.click(buy);
    fireEvent.click(buy);
    expect(buy.hasAttribute('disabled')).toBe(true);
    held.resolve({ status: 200, data: {} });
    await act(async () => {});
    expect(posts().map((r) => r.path)).toEqual(['/shop/purchase/plate']);
    expect(toasts()).toEqual([['success', 'Item purchased successfully!']]);
    expect(onPurchased).toHaveBeenCalledOnce();
  });

  test("a refused purchase shows the server's reason and the buttons come back", async () => {
    answer = () => ({ status: 409, data: { message: 'You already own this item' } });
    const dialog = show({ balance: 5000 });
    fireEvent.click(within(dialog).getByRole('button', { name: '999 Velm ile Satin Al' }));
    await act(async () => {});
    expect(toasts()).toEqual([['error', 'You already own this item']]);
    expect(buttons(dialog)).toEqual(['999 Velm ile Satin Al', 'Gift']);
    expect(onPurchased).not.toHaveBeenCalled();
  });

  test.each([
    ['without a message the field is left out', '', { receiverId: 'u2' }],
    ['with a message it goes along', 'gg wp', { receiverId: 'u2', message: 'gg wp' }],
  ])('a gift %s', async (_, message, body) => {
    const dialog = show({ balance: 5000 });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Gift' }));
    const panel = within(dialog).getByRole('region', { name: 'Gift to Friend' });
    const send = within(panel).getByRole('button', { name: 'Send Gift' });
    expect(send.hasAttribute('disabled')).toBe(true);
    await within(panel).findByRole('option', { name: 'ada' });
    fireEvent.change(within(panel).getByRole('combobox'), { target: { value: 'u2' } });
    const field = within(panel).getByPlaceholderText('Gift Message (optional)');
    expect(field.getAttribute('maxlength')).toBe('200');
    fireEvent.change(field, { target: { value: message } });
    fireEvent.click(send);
    await act(async () => {});
    expect(posts().map((r) => [r.path, r.body])).toEqual([['/shop/gift/plate', body]]);
    expect(toasts()).toEqual([['success', 'Gift sent to ada!']]);
    expect(onPurchased).toHaveBeenCalledOnce();
  });
});
