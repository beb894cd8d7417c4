import { describe, expect, test } from 'vitest';
import { matchesKeybinding } from './keybindings';

type Mods = Partial<Record<'ctrlKey' | 'metaKey' | 'shiftKey' | 'altKey', boolean>>;
const key = (k: string, code: string, mods: Mods = {}) => ({
  key: k,
  code,
  ctrlKey: false,
  metaKey: false,
  shiftKey: false,
  altKey: false,
  ...mods,
});

describe('matchesKeybinding', () => {
  test.each([
    ['Ctrl+K', key('k', 'KeyK', { ctrlKey: true }), true],
    ['Ctrl+K', key('k', 'KeyK', { metaKey: true }), true],
    ['Ctrl+K', key('K', 'KeyK', { ctrlKey: true, shiftKey: true }), false],
    ['Ctrl+K', key('k', 'KeyK', { ctrlKey: true, altKey: true }), false],
    ['Ctrl+K', key('k', 'KeyK'), false],
    ['cmd+k', key('k', 'KeyK', { metaKey: true }), true],
    ['Ctrl+Shift+M', key('M', 'KeyM', { ctrlKey: true, shiftKey: true }), true],
    ['Ctrl+Shift+M', key('m', 'KeyM', { ctrlKey: true }), false],
    // The physical key V, whatever letter the layout puts on it.
    ['KeyV', key('м', 'KeyV'), true],
    ['KeyV', key('V', 'KeyV', { shiftKey: true }), false],
    ['keyv', key('м', 'KeyV'), false],
    [' Alt + F4 ', key('F4', 'F4', { altKey: true }), true],
    ['', key('k', 'KeyK'), false],
    ['Ctrl+', key('k', 'KeyK', { ctrlKey: true }), false],
    // Neither a binding that is not a text nor an event without a key throws.
    [5, key('k', 'KeyK'), false],
    [{ key: 'K' }, key('k', 'KeyK'), false],
    ['KeyK', { ...key('k', 'KeyK'), key: undefined as unknown as string }, true],
  ])('%j against %j is %s', (binding, event, expected) => {
    expect(matchesKeybinding(event, binding)).toBe(expected);
  });
});
