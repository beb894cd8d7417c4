import { DEFAULT_KEYBINDINGS, type Keybindings } from '../hotkeys/keybindings';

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

type FieldKind =
  | { kind: 'number' }
  | { kind: 'boolean' }
  | { kind: 'text' }
  | { kind: 'choice'; values: readonly string[] }
  | { kind: 'list' }
  | { kind: 'object' }
  | { kind: 'nullableText' }
  | { kind: 'nullableObject' };

const FIELD_KINDS: Record<keyof Preferences, FieldKind> = {
  audioInputDevice: { kind: 'text' },
  audioOutputDevice: { kind: 'text' },
  inputVolume: { kind: 'number' },
  outputVolume: { kind: 'number' },
  pushToTalkKey: { kind: 'text' },
  pushToTalkEnabled: { kind: 'boolean' },
  theme: { kind: 'choice', values: THEMES },
  accentColor: { kind: 'choice', values: ACCENT_COLORS },
  colorPalette: { kind: 'choice', values: COLOR_PALETTES },
  fontSize: { kind: 'choice', values: FONT_SIZES },
  compactMode: { kind: 'boolean' },
  desktopNotifications: { kind: 'boolean' },
  soundEnabled: { kind: 'boolean' },
  notificationVolume: { kind: 'number' },
  notifyOnMessage: { kind: 'boolean' },
  notifyOnDm: { kind: 'boolean' },
  notifyOnMention: { kind: 'boolean' },
  notifyOnFriendRequest: { kind: 'boolean' },
  notifyOnMatchFound: { kind: 'boolean' },
  aiNoiseFilterEnabled: { kind: 'boolean' },
  voiceFocusEnabled: { kind: 'boolean' },
  noiseSuppressionEnabled: { kind: 'boolean' },
  deepFilterLevel: { kind: 'number' },
  language: { kind: 'text' },
  muteOnJoin: { kind: 'boolean' },
  showOnlineStatus: { kind: 'boolean' },
  allowDmFromNonFriends: { kind: 'boolean' },
  sidebarNavOrder: { kind: 'list' },
  sidebarServerOrder: { kind: 'list' },
  channelCardPrefs: { kind: 'object' },
  keybindings: { kind: 'object' },
  disableDecorationAnimations: { kind: 'boolean' },
  favoriteServerIds: { kind: 'list' },
  recentVoiceChannel: { kind: 'nullableObject' },
  activeThemeId: { kind: 'nullableText' },
  activeThemeConfig: { kind: 'nullableObject' },
};

function accepts(kind: FieldKind, value: unknown): boolean {
  switch (kind.kind) {
    case 'number':
      return typeof value === 'number' && Number.isFinite(value);
    case 'boolean':
      return typeof value === 'boolean';
    case 'text':
    case 'nullableText':
      return typeof value === 'string' && value !== '';
    case 'choice':
      return typeof value === 'string' && kind.values.includes(value);
    case 'list':
      return Array.isArray(value);
    case 'object':
    case 'nullableObject':
      return isPlainObject(value);
  }
}

/**
 * The store's starting values. Numbers and booleans keep any stored value (0 and false
 * included); texts, lists and objects fall back to the default when empty, false or of the
 * wrong type. A stored keybindings object replaces the defaults as a whole.
 */
export function seedPreferences(stored: StoredPreferences): Preferences {
  const result = defaultPreferences();
  const target = result as unknown as Record<string, unknown>;
  for (const key of Object.keys(FIELD_KINDS) as (keyof Preferences)[]) {
    const value: unknown = stored[key];
    if (accepts(FIELD_KINDS[key], value)) {
      target[key] = Array.isArray(value)
        ? [...(value as unknown[])]
        : isPlainObject(value)
          ? { ...value }
          : value;
    }
  }
  return result;
}
