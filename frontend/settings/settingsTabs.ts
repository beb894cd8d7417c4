export type SettingsTabKey =
  | 'myAccount'
  | 'profile'
  | 'contentSocial'
  | 'dataPrivacy'
  | 'familyCenter'
  | 'authorizedApps'
  | 'devices'
  | 'connections'
  | 'notifications'
  | 'orbels'
  | 'serverBoost'
  | 'subscriptions'
  | 'giftInventory'
  | 'billing'
  | 'appearance'
  | 'accessibility'
  | 'audio'
  | 'chat'
  | 'hotkeys'
  | 'language'
  | 'platformSettings'
  | 'streamerMode'
  | 'advanced'
  | 'activityPrivacy'
  | 'registeredGames';

export interface SettingsTab {
  key: SettingsTabKey;
  labelKey: `settings.tabs.${SettingsTabKey}`;
  comingSoon?: boolean;
}

export interface SettingsTabGroup {
  labelKey: string;
  tabs: readonly SettingsTab[];
}

const tab = (key: SettingsTabKey, comingSoon?: true): SettingsTab =>
  comingSoon
    ? { key, labelKey: `settings.tabs.${key}`, comingSoon }
    : { key, labelKey: `settings.tabs.${key}` };

/** The dialog's navigation: four groups, each with its tabs in the order shown. */
export const SETTINGS_TABS: readonly SettingsTabGroup[] = [
  {
    labelKey: 'settings.cat.userSettings',
    tabs: [
      tab('myAccount'),
      tab('profile', true),
      tab('contentSocial'),
      tab('dataPrivacy'),
      tab('familyCenter', true),
      tab('authorizedApps'),
      tab('devices'),
      tab('connections'),
      tab('notifications'),
    ],
  },
  {
    labelKey: 'settings.cat.billing',
    tabs: [
      tab('orbels'),
      tab('serverBoost'),
      tab('subscriptions'),
      tab('giftInventory', true),
      tab('billing', true),
    ],
  },
  {
    labelKey: 'settings.cat.appSettings',
    tabs: [
      tab('appearance'),
      tab('accessibility'),
      tab('audio'),
      tab('chat'),
      tab('hotkeys'),
      tab('language'),
      tab('platformSettings'),
      tab('streamerMode', true),
      tab('advanced'),
    ],
  },
  {
    labelKey: 'settings.cat.activitySettings',
    tabs: [tab('activityPrivacy'), tab('registeredGames', true)],
  },
];

/** The tab a dialog opens on. */
export const FIRST_SETTINGS_TAB: SettingsTabKey = 'myAccount';

export function findSettingsTab(key: SettingsTabKey): SettingsTab | undefined {
  for (const group of SETTINGS_TABS) {
    const found = group.tabs.find((t) => t.key === key);
    if (found) return found;
  }
  return undefined;
}

/** The history state of a page left from the settings, whose way back reopens them at `settingsTab`. */
export interface SettingsReturn {
  settingsTab: SettingsTabKey;
}

/** The tab to reopen the settings at when leaving a page with history state `state`, if any. */
export function settingsReturnTab(state: unknown): SettingsTabKey | null {
  if (typeof state !== 'object' || state === null) return null;
  const tab = (state as Partial<SettingsReturn>).settingsTab;
  return typeof tab === 'string' && findSettingsTab(tab) ? tab : null;
}
