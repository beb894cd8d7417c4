import { act } from '@testing-library/react';
import { beforeEach, describe, expect, test, vi } from 'vitest';
import { DEFAULT_KEYBINDINGS } from '../hotkeys/keybindings';
import { applyStoredAppearance } from './appearance';
import {
  loadSettings,
  seedPreferences,
  type Preferences,
  type StoredPreferences,
} from './preferences';
import { useSettingsStore } from './useSettingsStore';

const root = document.documentElement;
const stored = () =>
  JSON.parse(localStorage.getItem('brivan_settings') ?? 'null') as StoredPreferences | null;

beforeEach(() => {
  useSettingsStore.setState(seedPreferences({}));
  for (const a of ['data-theme', 'data-accent', 'data-palette', 'data-font-size', 'style'])
    root.removeAttribute(a);
});

describe('seeding', () => {
  test.each([
    ['a stored 0 volume is kept', { inputVolume: 0 }, 'inputVolume', 0],
    ['a stored false is kept', { soundEnabled: false }, 'soundEnabled', false],
    ['a null number takes the default', { inputVolume: null }, 'inputVolume', 100],
    ['an empty theme is dark', { theme: '' }, 'theme', 'dark'],
    ['an unknown theme is dark', { theme: 'neon' }, 'theme', 'dark'],
    ['an empty device id is default', { audioInputDevice: '' }, 'audioInputDevice', 'default'],
    ['a number stored as text is not a number', { deepFilterLevel: '80' }, 'deepFilterLevel', 60],
    ['a list of the wrong type is empty', { favoriteServerIds: 'abc' }, 'favoriteServerIds', []],
    ['a stored list is kept', { favoriteServerIds: ['a', 'b'] }, 'favoriteServerIds', ['a', 'b']],
  ])('%s', (_name, input, field, expected) => {
    expect(
      seedPreferences(input as unknown as StoredPreferences)[field as keyof Preferences],
    ).toEqual(expected);
  });

  test('stored key bindings replace the defaults as a whole', () => {
    expect(seedPreferences({ keybindings: { search: 'Ctrl+P' } }).keybindings).toEqual({
      search: 'Ctrl+P',
    });
    expect(seedPreferences({}).keybindings).toEqual(DEFAULT_KEYBINDINGS);
    expect(seedPreferences({}).keybindings).not.toBe(DEFAULT_KEYBINDINGS);
  });

  test.each(['not json', '[1,2]', '"text"', 'null'])(
    'unreadable storage %s reads as empty',
    (raw) => {
      localStorage.setItem('brivan_settings', raw);
      expect(loadSettings()).toEqual({});
    },
  );
});

describe('setters', () => {
  test('two setters in a row both reach storage, beside fields stored by others', () => {
    localStorage.setItem(
      'brivan_settings',
      JSON.stringify({ _languageChosen: true, language: 'de' }),
    );
    const s = useSettingsStore.getState();
    s.setInputVolume(0);
    s.setMuteOnJoin(true);
    expect(stored()).toEqual({
      _languageChosen: true,
      language: 'de',
      inputVolume: 0,
      muteOnJoin: true,
    });
    expect(useSettingsStore.getState()).toMatchObject({ inputVolume: 0, muteOnJoin: true });
  });

  test('a failed write keeps the new value in the store', () => {
    const full = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('QuotaExceededError');
    });
    useSettingsStore.getState().setCompactMode(true);
    full.mockRestore();
    expect(useSettingsStore.getState().compactMode).toBe(true);
  });

  test('toggling a favourite twice restores the list; a new one goes last', () => {
    useSettingsStore.setState({ favoriteServerIds: ['a', 'b'] });
    const { toggleFavoriteServer } = useSettingsStore.getState();
    toggleFavoriteServer('c');
    expect(useSettingsStore.getState().favoriteServerIds).toEqual(['a', 'b', 'c']);
    toggleFavoriteServer('c');
    expect(useSettingsStore.getState().favoriteServerIds).toEqual(['a', 'b']);
    expect(stored()?.favoriteServerIds).toEqual(['a', 'b']);
  });

  test('key bindings and channel card preferences store their whole object', () => {
    const s = useSettingsStore.getState();
    s.setKeybinding('search', 'Ctrl+J');
    s.setChannelCardPref('c1', { size: 'lg' });
    s.setChannelCardPref('c1', { pinned: true });
    s.setChannelCardPref('c2', { size: 'sm' });
    s.removeChannelCardPref('c2');
    expect(stored()?.keybindings).toEqual({ ...DEFAULT_KEYBINDINGS, search: 'Ctrl+J' });
    expect(stored()?.channelCardPrefs).toEqual({ c1: { size: 'lg', pinned: true } });
    s.resetKeybindings();
    expect(stored()?.keybindings).toEqual(DEFAULT_KEYBINDINGS);
  });
});

describe('appearance', () => {
  test('theme, accent, palette and size switch root attributes; palette "default" removes its own', () => {
    const s = useSettingsStore.getState();
    act(() => {
      s.setTheme('midnight');
      s.setAccentColor('cyan');
      s.setFontSize('large');
      s.setColorPalette('ocean');
    });
    expect([
      root.dataset.theme,
      root.dataset.accent,
      root.dataset.fontSize,
      root.dataset.palette,
    ]).toEqual(['midnight', 'cyan', 'large', 'ocean']);
    act(() => s.setColorPalette('default'));
    expect(root.hasAttribute('data-palette')).toBe(false);
    expect(stored()?.colorPalette).toBe('default');
  });

  test('a cosmetic theme sets its colours inline; clearing removes them all', () => {
    const s = useSettingsStore.getState();
    s.applyThemeFromConfig('t1', { bgPrimary: '#111111', accent: '#ff0000' });
    expect(root.style.getPropertyValue('--bg-primary')).toBe('#111111');
    expect(root.style.getPropertyValue('--accent-primary')).toBe('#ff0000');
    expect(stored()).toMatchObject({
      activeThemeId: 't1',
      activeThemeConfig: { bgPrimary: '#111111' },
    });
    s.clearActiveTheme();
    expect(root.getAttribute('style') ?? '').toBe('');
    expect(stored()).toMatchObject({ activeThemeId: null, activeThemeConfig: null });
  });

  test('the stored appearance is applied at load, with defaults for unknown values', () => {
    applyStoredAppearance({
      theme: 'amoled',
      accentColor: 'mauve' as never,
      colorPalette: 'default',
      activeThemeConfig: { border: '#123456' },
    });
    expect(root.dataset.theme).toBe('amoled');
    expect(root.dataset.accent).toBe('purple');
    expect(root.dataset.fontSize).toBe('normal');
    expect(root.hasAttribute('data-palette')).toBe(false);
    expect(root.style.getPropertyValue('--border')).toBe('#123456');
  });
});
