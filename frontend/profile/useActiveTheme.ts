import { useSettingsStore } from '../shell/preferences/useSettingsStore';
import { getTheme, type ThemeRecord } from './themes';

/**
 * The viewer's equipped theme, the one source of every theme decoration (popover bar, modal
 * corner and extra image, banner silhouettes, backdrops): the preference `activeThemeId`.
 */
export const useActiveTheme = (): ThemeRecord | null =>
  getTheme(useSettingsStore((s) => s.activeThemeId));
