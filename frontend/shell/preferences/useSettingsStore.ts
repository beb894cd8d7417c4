import { create } from 'zustand';
import { DEFAULT_KEYBINDINGS } from '../hotkeys/keybindings';
import { changeLanguage, isSupportedLanguage } from '../i18n/i18n';
import {
  applyAccentColor,
  applyColorPalette,
  applyFontSize,
  applyTheme,
  applyThemeConfig,
} from './appearance';
import {
  bootPreferences,
  saveSettings,
  type AccentColor,
  type ColorPalette,
  type FontSize,
  type Preferences,
  type RecentVoiceChannel,
  type Theme,
  type ThemeColors,
} from './preferences';

type Setter<K extends keyof Preferences> = (value: Preferences[K]) => void;

export interface SettingsState extends Preferences {
  showSettingsModal: boolean;
  /** The section the settings dialog opens at (a settings tab key); null for the first. */
  settingsTab: string | null;
  setAudioInput: Setter<'audioInputDevice'>;
  setAudioOutput: Setter<'audioOutputDevice'>;
  setInputVolume: Setter<'inputVolume'>;
  setOutputVolume: Setter<'outputVolume'>;
  setPushToTalkKey: Setter<'pushToTalkKey'>;
  setPushToTalkEnabled: Setter<'pushToTalkEnabled'>;
  setCompactMode: Setter<'compactMode'>;
  setDesktopNotifications: Setter<'desktopNotifications'>;
  setSoundEnabled: Setter<'soundEnabled'>;
  setNotificationVolume: Setter<'notificationVolume'>;
  setNotifyOnMessage: Setter<'notifyOnMessage'>;
  setNotifyOnDm: Setter<'notifyOnDm'>;
  setNotifyOnMention: Setter<'notifyOnMention'>;
  setNotifyOnFriendRequest: Setter<'notifyOnFriendRequest'>;
  setNotifyOnMatchFound: Setter<'notifyOnMatchFound'>;
  setAiNoiseFilterEnabled: Setter<'aiNoiseFilterEnabled'>;
  setVoiceFocusEnabled: Setter<'voiceFocusEnabled'>;
  setNoiseSuppressionEnabled: Setter<'noiseSuppressionEnabled'>;
  setDeepFilterLevel: Setter<'deepFilterLevel'>;
  setMuteOnJoin: Setter<'muteOnJoin'>;
  setShowOnlineStatus: Setter<'showOnlineStatus'>;
  setAllowDmFromNonFriends: Setter<'allowDmFromNonFriends'>;
  setSidebarNavOrder: Setter<'sidebarNavOrder'>;
  setSidebarServerOrder: Setter<'sidebarServerOrder'>;
  setDisableDecorationAnimations: Setter<'disableDecorationAnimations'>;
  setRecentVoiceChannel: (channel: RecentVoiceChannel | null) => void;
  setTheme: (theme: Theme) => void;
  setAccentColor: (accent: AccentColor) => void;
  setColorPalette: (palette: ColorPalette) => void;
  setFontSize: (size: FontSize) => void;
  setLanguage: (code: string) => void;
  setKeybinding: (action: string, binding: string) => void;
  resetKeybindings: () => void;
  setChannelCardPref: (channelId: string, partial: Record<string, unknown>) => void;
  removeChannelCardPref: (channelId: string) => void;
  toggleFavoriteServer: (serverId: string) => void;
  applyThemeFromConfig: (themeId: string, colors: ThemeColors) => void;
  clearActiveTheme: () => void;
  /** Opens the settings dialog (at `tab` when given) or closes it. */
  setShowSettingsModal: (open: boolean, tab?: string) => void;
}

/** The user's preferences, seeded once from local storage and written back field by field. */
export const useSettingsStore = create<SettingsState>()((set, get) => {
  const field =
    <K extends keyof Preferences>(key: K): Setter<K> =>
    (value) => {
      set({ [key]: value } as Pick<Preferences, K>);
      saveSettings({ [key]: value });
    };

  return {
    ...bootPreferences().preferences,
    showSettingsModal: false,
    settingsTab: null,

    setAudioInput: field('audioInputDevice'),
    setAudioOutput: field('audioOutputDevice'),
    setInputVolume: field('inputVolume'),
    setOutputVolume: field('outputVolume'),
    setPushToTalkKey: field('pushToTalkKey'),
    setPushToTalkEnabled: field('pushToTalkEnabled'),
    setCompactMode: field('compactMode'),
    setDesktopNotifications: field('desktopNotifications'),
    setSoundEnabled: field('soundEnabled'),
    setNotificationVolume: field('notificationVolume'),
    setNotifyOnMessage: field('notifyOnMessage'),
    setNotifyOnDm: field('notifyOnDm'),
    setNotifyOnMention: field('notifyOnMention'),
    setNotifyOnFriendRequest: field('notifyOnFriendRequest'),
    setNotifyOnMatchFound: field('notifyOnMatchFound'),
    setAiNoiseFilterEnabled: field('aiNoiseFilterEnabled'),
    setVoiceFocusEnabled: field('voiceFocusEnabled'),
    setNoiseSuppressionEnabled: field('noiseSuppressionEnabled'),
    setDeepFilterLevel: field('deepFilterLevel'),
    setMuteOnJoin: field('muteOnJoin'),
    setShowOnlineStatus: field('showOnlineStatus'),
    setAllowDmFromNonFriends: field('allowDmFromNonFriends'),
    setSidebarNavOrder: field('sidebarNavOrder'),
    setSidebarServerOrder: field('sidebarServerOrder'),
    setDisableDecorationAnimations: field('disableDecorationAnimations'),
    setRecentVoiceChannel: field('recentVoiceChannel'),

    setTheme: (theme) => {
      field('theme')(theme);
      applyTheme(theme);
    },
    setAccentColor: (accent) => {
      field('accentColor')(accent);
      applyAccentColor(accent);
    },
    setColorPalette: (palette) => {
      field('colorPalette')(palette);
      applyColorPalette(palette);
    },
    setFontSize: (size) => {
      field('fontSize')(size);
      applyFontSize(size);
    },
    setLanguage: (code) => {
      if (!isSupportedLanguage(code)) return;
      set({ language: code });
      saveSettings({ language: code, _languageChosen: true });
      void changeLanguage(code).catch(() => {});
    },
    setKeybinding: (action, binding) => {
      const keybindings = { ...get().keybindings, [action]: binding };
      set({ keybindings });
      saveSettings({ keybindings });
    },
    resetKeybindings: () => {
      const keybindings = { ...DEFAULT_KEYBINDINGS };
      set({ keybindings });
      saveSettings({ keybindings });
    },
    setChannelCardPref: (channelId, partial) => {
      const channelCardPrefs = {
        ...get().channelCardPrefs,
        [channelId]: { ...get().channelCardPrefs[channelId], ...partial },
      };
      set({ channelCardPrefs });
      saveSettings({ channelCardPrefs });
    },
    removeChannelCardPref: (channelId) => {
      const { [channelId]: _removed, ...channelCardPrefs } = get().channelCardPrefs;
      set({ channelCardPrefs });
      saveSettings({ channelCardPrefs });
    },
    toggleFavoriteServer: (serverId) => {
      const current = get().favoriteServerIds;
      const favoriteServerIds = current.includes(serverId)
        ? current.filter((id) => id !== serverId)
        : [...current, serverId];
      set({ favoriteServerIds });
      saveSettings({ favoriteServerIds });
    },
    applyThemeFromConfig: (themeId, colors) => {
      applyThemeConfig(colors, themeId);
      set({ activeThemeId: themeId, activeThemeConfig: colors });
      saveSettings({ activeThemeId: themeId, activeThemeConfig: colors });
    },
    clearActiveTheme: () => {
      applyThemeConfig(null, null);
      set({ activeThemeId: null, activeThemeConfig: null });
      saveSettings({ activeThemeId: null, activeThemeConfig: null });
    },
    setShowSettingsModal: (open, tab) =>
      set({ showSettingsModal: open, settingsTab: open ? (tab ?? null) : null }),
  };
});

// The last voice channel belongs to the account that joined it, the theme shown to the account
// that wears it; the next one never sees either. Device preferences (language, text size,
// window, palette) stay.
/** What the settings hold of one account: the last voice channel and the worn theme. */
export function forgetAccountSettings(): void {
  const settings = useSettingsStore.getState();
  if (settings.recentVoiceChannel !== null) settings.setRecentVoiceChannel(null);
  if (settings.activeThemeId !== null || settings.activeThemeConfig !== null) {
    settings.clearActiveTheme();
  }
}
