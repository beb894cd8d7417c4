import { expect, test } from 'vitest';
import { composerPlaceholder } from './BottomBarCenter';

test.each([
  [{ placeholder: 'general', channelId: 'c1' }, '# general'],
  [{ placeholder: 'Mira' }, '@ Mira'],
  [{ placeholder: '', channelId: 'c1' }, undefined],
  [{}, undefined],
])('the composer placeholder of %o is %s', (props, expected) => {
  expect(composerPlaceholder(props)).toBe(expected);
});
