import { expect, test } from 'vitest';
import { ownedThemesOf } from './ownedThemes';

test('only owned THEME items count, once each, with only their real colours', () => {
  const theme = {
    id: 't1',
    type: 'THEME',
    name: 'Crimson',
    rarity: 'RARE',
    styleConfig: { bgPrimary: '#111', accent: 'red; background: url(x)' },
  };
  expect(
    ownedThemesOf([
      { id: 'e1', itemId: 't1', item: theme },
      { id: 'e2', itemId: 't1', item: theme },
      {
        id: 'e3',
        itemId: 'n1',
        item: { id: 'n1', type: 'NAME_COLOR', name: 'Gold', rarity: 'RARE' },
      },
      { id: 'e4', itemId: 'x' },
      null,
    ]),
  ).toEqual([{ id: 't1', name: 'Crimson', colors: { bgPrimary: '#111' } }]);
  expect(ownedThemesOf({ items: [] })).toEqual([]);
});
