import type { SettingsTabKey } from '../settingsTabs';

/** What the dialog lends every panel. */
export interface SettingsPanelProps {
  /** Shows another tab of the dialog. */
  onSelectTab: (tab: SettingsTabKey) => void;
  /**
   * Closes the dialog, then goes to a page of the app (the dialog would hide it otherwise). With
   * `comeBack`, that page's way back reopens the dialog at the tab the user left.
   */
  onLeave: (path: string, options?: { comeBack?: boolean }) => void;
}
