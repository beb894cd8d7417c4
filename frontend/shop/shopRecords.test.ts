import { describe, expect, it } from 'vitest';
import { v } from '../shell/records/check';
import { boostStatusSchema } from './boost/boostRecords';
import { inventoryEntrySchema, shopAnswers, shopBundleSchema } from './shopRecords';
import {
  checkoutAnswerSchema,
  planChangeResultSchema,
  subscribeResultSchema,
  subscriptionSchema,
} from './subscriptionRecords';

const read = <S extends v.GenericSchema>(schema: S, value: unknown) => {
  const result = v.safeParse(schema, value);
  return result.success ? result.output : 'dropped';
};
const item = { id: 'i', type: 'THEME', name: 'Dusk' };

describe('shop records', () => {
  it.each<[string, v.GenericSchema, unknown, unknown]>([
    [
      'an item list keeps the items that pass',
      shopAnswers.items,
      [item, null, { id: 'x' }],
      [{ id: 'i', rarity: 'COMMON' }],
    ],
    [
      'an entry with its item id',
      inventoryEntrySchema,
      { id: 'e', itemId: 'i' },
      { itemId: 'i', item: null },
    ],
    [
      'an entry with a malformed item',
      inventoryEntrySchema,
      { id: 'e', itemId: 'i', item: 5 },
      { item: null },
    ],
    [
      'a thin bundle',
      shopBundleSchema,
      { id: 'b', name: 'Set' },
      { items: null, velmPrice: null, discountPercent: null },
    ],
    [
      'a bundle discount past 100',
      shopBundleSchema,
      { id: 'b', name: 'S', discountPercent: 400 },
      { discountPercent: 100 },
    ],
    [
      'a discount of the wrong type',
      shopAnswers.discount,
      { discountPercent: '15' },
      { discountPercent: null },
    ],
    ['a negative balance', shopAnswers.balance, { balance: -5 }, { balance: 0 }],
    [
      'decorations of the wrong type',
      shopAnswers.serverDecorations,
      { background: 'x' },
      { background: null, channelFrame: null },
    ],
  ])('%s', (_, schema, value, expected) => {
    expect(read(schema, value)).toMatchObject(expected as object);
  });

  it.each<[string, v.GenericSchema, unknown]>([
    ['an item list that is an object', shopAnswers.items, { items: [] }],
    ['an entry without an item id or item', inventoryEntrySchema, { id: 'e' }],
    ['a bundle without an id', shopBundleSchema, { name: 'Set' }],
    ['a balance that is a text', shopAnswers.balance, '100'],
    ['an item list past its bound', shopAnswers.items, Array(5001).fill(item)],
  ])('%s is dropped', (_, schema, value) => {
    expect(read(schema, value)).toBe('dropped');
  });
});

describe('boost status', () => {
  it.each<[unknown, unknown]>([
    [{}, { level: 0, boostCount: 0, boosters: [] }],
    [
      { level: 9, boostCount: -1 },
      { level: 3, boostCount: 0 },
    ],
    [{ level: 2.6 }, { level: 3 }],
    [
      { boosters: [{ userId: 'u' }, { username: 'x' }] },
      { boosters: [{ userId: 'u', username: '', count: 0 }] },
    ],
  ])('%j', (value, expected) => {
    expect(read(boostStatusSchema, value)).toMatchObject(expected as object);
  });
});

describe('subscription records', () => {
  it.each<[string, v.GenericSchema, unknown, unknown]>([
    ['no plan', subscriptionSchema, {}, { plan: null, expiresAt: null, cancelAtPeriodEnd: false }],
    ['an unknown plan', subscriptionSchema, { plan: 'GOLD' }, { plan: null }],
    [
      'a date that is no date',
      subscriptionSchema,
      { plan: 'ORBELS', expiresAt: 'soon' },
      { plan: 'ORBELS', expiresAt: null },
    ],
    [
      'a broken pending change',
      subscriptionSchema,
      { pendingPlanChange: { newPlan: 'X' } },
      { pendingPlanChange: null },
    ],
    [
      'a thin upgrade',
      planChangeResultSchema,
      { isUpgrade: true },
      { isUpgrade: true, newPlan: null },
    ],
    [
      'a checkout without an address',
      checkoutAnswerSchema,
      { checkoutUrl: 5 },
      { checkoutUrl: undefined },
    ],
  ])('%s', (_, schema, value, expected) => {
    expect(read(schema, value)).toMatchObject(expected as object);
  });

  it.each<[string, v.GenericSchema, unknown]>([
    ['a downgrade without a date', planChangeResultSchema, { isUpgrade: false, newPlan: 'ORBELS' }],
    [
      'a change without isUpgrade',
      planChangeResultSchema,
      { newPlan: 'ORBELS', effectiveDate: '2031-01-01' },
    ],
    ['a subscribe without a plan', subscribeResultSchema, { expiresAt: null }],
    ['a subscription that is a text', subscriptionSchema, 'ORBELS'],
  ])('%s is dropped', (_, schema, value) => {
    expect(read(schema, value)).toBe('dropped');
  });
});
