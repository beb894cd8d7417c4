import { describe, expect, test } from 'vitest';
import { bindingLabel, formatKeybinding, matchesKeybinding } from './keybindings';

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

test.each([
  ['KeyV', 'V'],
  ['Ctrl+Digit1', 'Ctrl+1'],
  ['Numpad5', '5'],
  ['Ctrl+Shift+M', 'Ctrl+Shift+M'],
  ['F5', 'F5'],
  ['Keyboard', 'Keyboard'],
])('the binding %s reads %s', (binding, label) => {
  expect(bindingLabel(binding)).toBe(label);
});

describe('formatKeybinding', () => {
  test.each([
    ['Shift alone', key('Shift', 'ShiftLeft', { shiftKey: true }), ''],
    ['Ctrl alone', key('Control', 'ControlRight', { ctrlKey: true }), ''],
    ['Meta alone', key('Meta', 'MetaLeft', { metaKey: true }), ''],
    ['Shift with K', key('K', 'KeyK', { shiftKey: true }), 'Shift+K'],
    ['Ctrl with F5', key('F5', 'F5', { ctrlKey: true }), 'Ctrl+F5'],
    ['Meta with X', key('x', 'KeyX', { metaKey: true }), 'Ctrl+X'],
    [
      'all three with M',
      key('M', 'KeyM', { ctrlKey: true, shiftKey: true, altKey: true }),
      'Ctrl+Shift+Alt+M',
    ],
    ['Space', key(' ', 'Space'), 'Space'],
    ['Ctrl with Space', key(' ', 'Space', { ctrlKey: true }), 'Ctrl+Space'],
    ['Shift with "+"', key('+', 'Equal', { shiftKey: true }), 'Shift+Equal'],
    ['"+" of the keypad', key('+', 'NumpadAdd'), 'NumpadAdd'],
    ['Enter', key('Enter', 'Enter'), 'Enter'],
    ['ArrowUp', key('ArrowUp', 'ArrowUp'), 'ArrowUp'],
    ['a letter of another script', key('м', 'KeyV'), 'М'],
  ])('%s gives %j, which matches the same press', (_name, event, expected) => {
    const binding = formatKeybinding(event);
    expect(binding).toBe(expected);
    if (binding !== '') expect(matchesKeybinding(event, binding)).toBe(true);
  });
});
