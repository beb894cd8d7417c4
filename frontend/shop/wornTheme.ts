import { useEffect } from 'react';
import { loadOwnedThemes } from '../settings/appearance/ownedThemes';
import { useAuthStore } from '../session/useAuthStore';
import type { ThemeColors } from '../shell/preferences/preferences';
import { useSettingsStore } from '../shell/preferences/useSettingsStore';
import { shopService } from './shopService';

// The theme is an item the account owns and wears (its record's `activeThemeId`); the app puts
// the worn one's colours over the palette. Wearing from the shop or from Appearance goes through
// the account, so both read the same theme as worn.

/** Puts a theme's colours over the app, or none for `null` (the palette's own). */
export function showTheme(id: string | null, colors?: ThemeColors): void {
  const settings = useSettingsStore.getState();
  if (id !== null) settings.applyThemeFromConfig(id, colors ?? {});
  else if (settings.activeThemeId !== null || settings.activeThemeConfig !== null) {
    settings.clearActiveTheme();
  }
}

/** Wears an owned theme on the account and shows it. Fails as the API call fails. */
export async function wearTheme(id: string, colors: ThemeColors | undefined): Promise<void> {
  await shopService.equipItem('THEME', id);
  showTheme(id, colors);
  void useAuthStore.getState().refreshMe();
}

/** Takes the account's theme off and shows the palette's own colours. */
export async function takeOffTheme(): Promise<void> {
  await shopService.unequipItem('THEME');
  showTheme(null);
  void useAuthStore.getState().refreshMe();
}

/**
 * Keeps the app's theme on the one the signed-in account wears: at sign-in (on any device), and
 * whenever the account's record names another. A theme that cannot be read stays as shown.
 */
export function useWornTheme(): void {
  const worn = useAuthStore((s) => (s.isAuthenticated ? s.user?.activeThemeId : undefined));
  useEffect(() => {
    // A record that does not say (a sign-in answer without the field) changes nothing.
    if (worn === undefined || worn === useSettingsStore.getState().activeThemeId) return;
    if (worn === null) {
      showTheme(null);
      return;
    }
    let live = true;
    loadOwnedThemes()
      .then((themes) => {
        const theme = themes.find((owned) => owned.id === worn);
        if (live && theme) showTheme(theme.id, theme.colors);
      })
      .catch(() => {
        /* unreadable: the theme shown stays */
      });
    return () => {
      live = false;
    };
  }, [worn]);
}
