import { act, renderHook, waitFor } from '@testing-library/react';
import { beforeEach, expect, test, vi } from 'vitest';
import { me } from '../session/sessionFixtures';
import { useAuthStore } from '../session/useAuthStore';
import { useSettingsStore } from '../shell/preferences/useSettingsStore';

const loadOwnedThemes = vi.hoisted(() => vi.fn());
vi.mock('../settings/appearance/ownedThemes', () => ({ loadOwnedThemes }));
const { useWornTheme } = await import('./wornTheme');

const accent = () => document.documentElement.style.getPropertyValue('--accent-primary');

beforeEach(() => {
  useSettingsStore.getState().clearActiveTheme();
  loadOwnedThemes.mockReset();
  loadOwnedThemes.mockResolvedValue([
    { id: 'theme-1', name: 'Crimson', colors: { accent: '#e30a17' } },
  ]);
});

test('the app shows the theme the signed-in account wears, and none once it wears none', async () => {
  act(() =>
    useAuthStore.setState({ isAuthenticated: true, user: { ...me, activeThemeId: 'theme-1' } }),
  );
  renderHook(() => useWornTheme());
  await waitFor(() => expect(useSettingsStore.getState().activeThemeId).toBe('theme-1'));
  expect(accent()).toBe('#e30a17');

  act(() => useAuthStore.setState({ user: { ...me, activeThemeId: null } }));
  await waitFor(() => expect(useSettingsStore.getState().activeThemeId).toBeNull());
  expect(accent()).toBe('');
});

test('a record that does not say, or a theme not owned, leaves the shown theme as it is', async () => {
  useSettingsStore.getState().applyThemeFromConfig('theme-1', { accent: '#e30a17' });
  act(() => useAuthStore.setState({ isAuthenticated: true, user: { ...me } }));
  const { rerender } = renderHook(() => useWornTheme());
  expect(useSettingsStore.getState().activeThemeId).toBe('theme-1');

  act(() => useAuthStore.setState({ user: { ...me, activeThemeId: 'theme-gone' } }));
  rerender();
  await waitFor(() => expect(loadOwnedThemes).toHaveBeenCalled());
  await act(() => Promise.resolve());
  expect(useSettingsStore.getState().activeThemeId).toBe('theme-1');
});
