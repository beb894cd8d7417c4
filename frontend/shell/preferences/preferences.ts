import { DEFAULT_KEYBINDINGS, type Keybindings } from '../hotkeys/keybindings';
import { isSupportedLanguage } from '../i18n/i18n';

export const SETTINGS_STORAGE_KEY = 'brivan_settings';

export const THEMES = ['dark', 'midnight', 'amoled'] as const;
export const ACCENT_COLORS = ['purple', 'blue', 'green', 'red', 'orange', 'pink', 'cyan'] as const;
export const COLOR_PALETTES = [
  'default',
  'ocean',
  'forest',
  'rose',
  'sunset',
  'lavender',
  'golden',
] as const;
export const FONT_SIZES = ['small', 'normal', 'large'] as const;

export type Theme = (typeof THEMES)[number];
export type AccentColor = (typeof ACCENT_COLORS)[number];
export type ColorPalette = (typeof COLOR_PALETTES)[number];
export type FontSize = (typeof FONT_SIZES)[number];

export interface RecentVoiceChannel {
  channelId: string;
  channelName: string;
  serverId: string;
}

/** The colours of an equipped cosmetic theme, each a CSS colour. */
export interface ThemeColors {
  bgPrimary?: string;
  bgSecondary?: string;
  bgTertiary?: string;
  accent?: string;
  accentHover?: string;
  textPrimary?: string;
  textSecondary?: string;
  border?: string;
}

export type ChannelCardPrefs = Record<string, Record<string, unknown>>;

export interface Preferences {
  audioInputDevice: string;
  audioOutputDevice: string;
  inputVolume: number;
  outputVolume: number;
  pushToTalkKey: string;
  pushToTalkEnabled: boolean;
  theme: Theme;
  accentColor: AccentColor;
  colorPalette: ColorPalette;
  fontSize: FontSize;
  compactMode: boolean;
  desktopNotifications: boolean;
  soundEnabled: boolean;
  notificationVolume: number;
  notifyOnMessage: boolean;
  notifyOnDm: boolean;
  notifyOnMention: boolean;
  notifyOnFriendRequest: boolean;
  notifyOnMatchFound: boolean;
  aiNoiseFilterEnabled: boolean;
  voiceFocusEnabled: boolean;
  noiseSuppressionEnabled: boolean;
  deepFilterLevel: number;
  language: string;
  muteOnJoin: boolean;
  showOnlineStatus: boolean;
  allowDmFromNonFriends: boolean;
  sidebarNavOrder: string[];
  sidebarServerOrder: string[];
  channelCardPrefs: ChannelCardPrefs;
  keybindings: Keybindings;
  disableDecorationAnimations: boolean;
  favoriteServerIds: string[];
  recentVoiceChannel: RecentVoiceChannel | null;
  activeThemeId: string | null;
  activeThemeConfig: ThemeColors | null;
}

/** The stored object: every field optional, plus the flag set once the user picked a language. */
export type StoredPreferences = Partial<Preferences> & { _languageChosen?: boolean };

export function defaultPreferences(): Preferences {
  return {
    audioInputDevice: 'default',
    audioOutputDevice: 'default',
    inputVolume: 100,
    outputVolume: 100,
    pushToTalkKey: 'KeyV',
    pushToTalkEnabled: false,
    theme: 'dark',
    accentColor: 'purple',
    colorPalette: 'default',
    fontSize: 'normal',
    compactMode: false,
    desktopNotifications: true,
    soundEnabled: true,
    notificationVolume: 100,
    notifyOnMessage: true,
    notifyOnDm: true,
    notifyOnMention: true,
    notifyOnFriendRequest: true,
    notifyOnMatchFound: true,
    aiNoiseFilterEnabled: true,
    voiceFocusEnabled: true,
    noiseSuppressionEnabled: true,
    deepFilterLevel: 60,
    language: 'en',
    muteOnJoin: false,
    showOnlineStatus: true,
    allowDmFromNonFriends: true,
    sidebarNavOrder: [],
    sidebarServerOrder: [],
    channelCardPrefs: {},
    keybindings: { ...DEFAULT_KEYBINDINGS },
    disableDecorationAnimations: false,
    favoriteServerIds: [],
    recentVoiceChannel: null,
    activeThemeId: null,
    activeThemeConfig: null,
  };
}

function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** Reads the stored preferences; an absent key, unreadable JSON or a non-object gives {}. */
export function loadSettings(): StoredPreferences {
  try {
    const raw = localStorage.getItem(SETTINGS_STORAGE_KEY);
    if (!raw) return {};
    const parsed: unknown = JSON.parse(raw);
    return isPlainObject(parsed) ? parsed : {};
  } catch {
    return {};
  }
}

/** Re-reads the stored object, merges the fields over it and writes it back; failures are ignored. */
export function saveSettings(partial: StoredPreferences): void {
  try {
    localStorage.setItem(SETTINGS_STORAGE_KEY, JSON.stringify({ ...loadSettings(), ...partial }));
  } catch {
    // Storage full or unavailable: the store keeps the value for this page's life.
  }
}

/**
 * Reads one stored field: the value when it has the field's type and range, with every part of
 * it checked down to its leaves, else undefined (the default then applies to that field alone).
 */
type FieldReader = (value: unknown) => unknown;

const MAX_TEXT = 512;

const isText = (value: unknown): value is string =>
  typeof value === 'string' && value !== '' && value.length <= MAX_TEXT;

const text: FieldReader = (value) => (isText(value) ? value : undefined);

const flag: FieldReader = (value) => (typeof value === 'boolean' ? value : undefined);

const numberIn =
  (min: number, max: number): FieldReader =>
  (value) =>
    typeof value === 'number' && Number.isFinite(value) && value >= min && value <= max
      ? value
      : undefined;

const choice =
  (values: readonly string[]): FieldReader =>
  (value) =>
    typeof value === 'string' && values.includes(value) ? value : undefined;

/** A list of texts; entries that are not texts are dropped, an empty result is the default. */
const textList: FieldReader = (value) => {
  if (!Array.isArray(value)) return undefined;
  const entries = value.filter(isText);
  return entries.length > 0 ? entries : undefined;
};

// A CSS colour as a theme stores it: a hex value, a colour function of numbers, or a name.
const CSS_COLOUR = /^(#[0-9a-f]{3,8}|(rgb|rgba|hsl|hsla)\([0-9.,%\s/+-]+\)|[a-z]+)$/i;

const THEME_COLOUR_FIELDS = [
  'bgPrimary',
  'bgSecondary',
  'bgTertiary',
  'accent',
  'accentHover',
  'textPrimary',
  'textSecondary',
  'border',
] as const satisfies ReadonlyArray<keyof ThemeColors>;

/** The colours of a cosmetic theme; a colour that is not one is dropped, the rest kept. */
export function readThemeColors(value: unknown): ThemeColors | undefined {
  if (!isPlainObject(value)) return undefined;
  const colors: ThemeColors = {};
  for (const field of THEME_COLOUR_FIELDS) {
    const colour = value[field];
    if (typeof colour === 'string' && colour.length <= 64 && CSS_COLOUR.test(colour.trim())) {
      colors[field] = colour.trim();
    }
  }
  return Object.keys(colors).length > 0 ? colors : undefined;
}

/**
 * Stored key bindings replace the defaults as a whole; a binding that is not a text falls back
 * to its action's default, or is dropped for an action that has none.
 */
const keybindings: FieldReader = (value) => {
  if (!isPlainObject(value)) return undefined;
  const result: Keybindings = {};
  const defaults: Readonly<Record<string, string>> = DEFAULT_KEYBINDINGS;
  for (const [action, binding] of Object.entries(value)) {
    if (typeof binding === 'string' && binding.length <= 64) result[action] = binding;
    else if (Object.hasOwn(defaults, action)) result[action] = defaults[action];
  }
  return Object.keys(result).length > 0 ? result : undefined;
};

/** Card preferences per channel: an entry that is not an object is dropped. */
const channelCardPrefs: FieldReader = (value) => {
  if (!isPlainObject(value)) return undefined;
  const result: ChannelCardPrefs = {};
  for (const [channelId, prefs] of Object.entries(value)) {
    if (isPlainObject(prefs)) result[channelId] = { ...prefs };
  }
  return Object.keys(result).length > 0 ? result : undefined;
};

/** The last voice channel: whole, with its three ids and name as texts, or none. */
const recentVoiceChannel: FieldReader = (value) => {
  if (!isPlainObject(value)) return undefined;
  const { channelId, channelName, serverId } = value;
  return isText(channelId) && isText(channelName) && isText(serverId)
    ? { channelId, channelName, serverId }
    : undefined;
};

const language: FieldReader = (value) => (isSupportedLanguage(value) ? value : undefined);

const FIELD_READERS: Record<keyof Preferences, FieldReader> = {
  audioInputDevice: text,
  audioOutputDevice: text,
  inputVolume: numberIn(0, 200),
  outputVolume: numberIn(0, 200),
  pushToTalkKey: text,
  pushToTalkEnabled: flag,
  theme: choice(THEMES),
  accentColor: choice(ACCENT_COLORS),
  colorPalette: choice(COLOR_PALETTES),
  fontSize: choice(FONT_SIZES),
  compactMode: flag,
  desktopNotifications: flag,
  soundEnabled: flag,
  notificationVolume: numberIn(0, 100),
  notifyOnMessage: flag,
  notifyOnDm: flag,
  notifyOnMention: flag,
  notifyOnFriendRequest: flag,
  notifyOnMatchFound: flag,
  aiNoiseFilterEnabled: flag,
  voiceFocusEnabled: flag,
  noiseSuppressionEnabled: flag,
  deepFilterLevel: numberIn(0, 100),
  language,
  muteOnJoin: flag,
  showOnlineStatus: flag,
  allowDmFromNonFriends: flag,
  sidebarNavOrder: textList,
  sidebarServerOrder: textList,
  channelCardPrefs,
  keybindings,
  disableDecorationAnimations: flag,
  favoriteServerIds: textList,
  recentVoiceChannel,
  activeThemeId: text,
  activeThemeConfig: readThemeColors,
};

/**
 * The store's starting values. Every stored field is checked against its type and range, down
 * to its leaves; a field that fails takes its default alone. Numbers and booleans keep any valid
 * stored value (0 and false included); texts, lists and objects fall back when empty. A stored
 * keybindings object replaces the defaults as a whole.
 */
export function seedPreferences(stored: StoredPreferences): Preferences {
  const result = defaultPreferences();
  const target = result as unknown as Record<string, unknown>;
  const source = stored as Record<string, unknown>;
  for (const key of Object.keys(FIELD_READERS) as (keyof Preferences)[]) {
    const value = FIELD_READERS[key](source[key]);
    if (value !== undefined) target[key] = value;
  }
  return result;
}

export interface BootPreferences {
  /** The stored object as read (the language choice reads its flag). */
  stored: StoredPreferences;
  /** Every field checked, with its default where the stored one fails. */
  preferences: Preferences;
}

let boot: BootPreferences | undefined;

/**
 * The preferences of this page load. Storage is read the first time only: the language, the
 * appearance and the settings store all start from that one read.
 */
export function bootPreferences(): BootPreferences {
  if (!boot) {
    const stored = loadSettings();
    boot = { stored, preferences: seedPreferences(stored) };
  }
  return boot;
}
