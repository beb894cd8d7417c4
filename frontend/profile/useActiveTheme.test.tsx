import { screen } from '@testing-library/react';
import { afterEach, describe, expect, test } from 'vitest';
import { useAuthStore } from '../session/useAuthStore';
import { fakeApi } from '../session/testAdapter';
import { SettingsModal } from '../settings/SettingsModal';
import { useSettingsStore } from '../shell/preferences/useSettingsStore';
import { renderAt } from '../test/render';
import { THEMES } from './themes';
import { UserProfilePopover } from './UserProfilePopover';
import { ProfileModalSidebar } from './views/ProfileModalSidebar';

const SEEDED = THEMES[0]!.id;
const me = { id: 'u-me', email: 'me@b.test', username: 'me', displayName: 'Me', avatarUrl: null };
const profile = { id: 'u-b', username: 'bora', displayName: 'Bora', createdAt: '' };

/** The theme decorations of the popover, the profile modal and the settings dialog. */
function drawn() {
  const server = fakeApi(() => 'network');
  const views = [
    renderAt(<UserProfilePopover userId="u-b" x={1} y={1} onClose={() => {}} />),
    renderAt(<ProfileModalSidebar profile={profile as never} music={{} as never} own />),
    renderAt(<SettingsModal onClose={() => {}} />),
  ];
  const found = {
    popoverBar: !!document.querySelector('.profile-popover__theme-bar'),
    modalExtra: !!document.querySelector('.profile-modal__extra'),
    settingsCorner: !!document.querySelector('.settings-modal__corner'),
  };
  views.forEach((view) => view.unmount());
  server.restore();
  return found;
}

afterEach(() => {
  useSettingsStore.setState({ activeThemeId: null });
  useAuthStore.setState({ user: null });
});

describe('the theme decorations follow the viewer’s equipped theme', () => {
  test.each([
    ['the preference names the theme', SEEDED, null, true],
    ['only the user record names it', null, SEEDED, false],
    ['the preference names an unknown theme', 'theme-x', SEEDED, false],
  ])('when %s', (_name, preference, record, shown) => {
    useSettingsStore.setState({ activeThemeId: preference });
    useAuthStore.setState({ user: { ...me, activeThemeId: record } });
    expect(drawn()).toEqual({ popoverBar: shown, modalExtra: shown, settingsCorner: shown });
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});
