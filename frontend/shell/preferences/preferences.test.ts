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

  // Each stored field in a wrong shape falls back to its own default; every other field of the
  // same stored object is kept.
  const KEPT = { theme: 'midnight', inputVolume: 0, favoriteServerIds: ['s1'] } as const;
  test.each<[string, unknown, unknown]>([
    ['audioInputDevice', 42, 'default'],
    ['audioOutputDevice', { id: 'x' }, 'default'],
    ['inputVolume', 201, 100],
    ['outputVolume', -1, 100],
    ['pushToTalkKey', ['KeyV'], 'KeyV'],
    ['pushToTalkEnabled', 'yes', false],
    ['accentColor', 7, 'purple'],
    ['colorPalette', 'neon', 'default'],
    ['fontSize', { size: 'large' }, 'normal'],
    ['compactMode', 1, false],
    ['desktopNotifications', null, true],
    ['soundEnabled', 'false', true],
    ['notificationVolume', 150, 100],
    ['notificationVolume', Number.NaN, 100],
    ['notifyOnMessage', {}, true],
    ['notifyOnDm', [], true],
    ['notifyOnMention', 0, true],
    ['notifyOnFriendRequest', 'on', true],
    ['notifyOnMatchFound', 1, true],
    ['aiNoiseFilterEnabled', 'true', true],
    ['voiceFocusEnabled', null, true],
    ['noiseSuppressionEnabled', 0, true],
    ['deepFilterLevel', 1e9, 60],
    ['language', 'xx', 'en'],
    ['language', { code: 'tr' }, 'en'],
    ['muteOnJoin', 'true', false],
    ['showOnlineStatus', 0, true],
    ['allowDmFromNonFriends', [], true],
    ['sidebarNavOrder', { a: 1 }, []],
    ['sidebarServerOrder', [1, null, 's2', { id: 's3' }], ['s2']],
    ['channelCardPrefs', ['c1'], {}],
    ['channelCardPrefs', { c1: 'big', c2: { size: 'lg' } }, { c2: { size: 'lg' } }],
    ['keybindings', 'Ctrl+K', { ...DEFAULT_KEYBINDINGS }],
    ['keybindings', { search: 5 }, { search: 'Ctrl+K' }],
    ['keybindings', { toggleMute: 'Alt+M', custom: {} }, { toggleMute: 'Alt+M' }],
    ['disableDecorationAnimations', 'no', false],
    ['recentVoiceChannel', { channelId: 'c', channelName: { a: 1 }, serverId: 's' }, null],
    ['recentVoiceChannel', 'c1', null],
    ['activeThemeId', 12, null],
    ['activeThemeConfig', 'dark', null],
    [
      'activeThemeConfig',
      { bgPrimary: '#101010', accent: 'url(https://tracker.example/x.png)', border: 3 },
      { bgPrimary: '#101010' },
    ],
  ])('a stored %s of %j falls back alone, to %j', (field, value, expected) => {
    const seeded = seedPreferences({ ...KEPT, [field]: value } as unknown as StoredPreferences);
    expect(seeded[field as keyof Preferences]).toEqual(expected);
    if (!(field in KEPT)) expect(seeded).toMatchObject(KEPT);
  });

  test('a stored object of wrong shapes breaks neither the hotkeys nor the first render', () => {
    const wrong = {
      keybindings: { search: 5, toggleMute: null },
      recentVoiceChannel: { channelName: { a: 1 } },
      favoriteServerIds: [{}],
      activeThemeConfig: { bgPrimary: 7 },
    };
    localStorage.setItem('brivan_settings', JSON.stringify(wrong));
    const seeded = seedPreferences(loadSettings());
    expect(seeded.keybindings).toEqual({ search: 'Ctrl+K', toggleMute: 'Ctrl+Shift+M' });
    expect(seeded.recentVoiceChannel).toBeNull();
    expect(seeded.favoriteServerIds).toEqual([]);
    expect(seeded.activeThemeConfig).toBeNull();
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
    applyStoredAppearance(
      seedPreferences({
        theme: 'amoled',
        accentColor: 'mauve' as never,
        colorPalette: 'default',
        activeThemeConfig: { border: '#123456' },
      }),
    );
    expect(root.dataset.theme).toBe('amoled');
    expect(root.dataset.accent).toBe('purple');
    expect(root.dataset.fontSize).toBe('normal');
    expect(root.hasAttribute('data-palette')).toBe(false);
    expect(root.style.getPropertyValue('--border')).toBe('#123456');
  });
});
