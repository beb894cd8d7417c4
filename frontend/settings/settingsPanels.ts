import { lazy, type ComponentType, type LazyExoticComponent } from 'react';
import type { SettingsPanelProps } from './panels/panelProps';
import type { SettingsTabKey } from './settingsTabs';

type Panel = LazyExoticComponent<ComponentType<SettingsPanelProps>>;

/** A panel fetched the first time its tab is shown. */
function panel<M>(load: () => Promise<M>, pick: (module: M) => ComponentType<SettingsPanelProps>) {
  return lazy(() => load().then((m) => ({ default: pick(m) })));
}

const comingSoon = panel(
  () => import('./panels/ComingSoonPanel'),
  (m) => m.ComingSoonPanel,
);

/** The panel of every tab. */
export const SETTINGS_PANELS: Readonly<Record<SettingsTabKey, Panel>> = {
  myAccount: panel(
    () => import('./panels/AccountSettings'),
    (m) => m.AccountSettings,
  ),
  profile: comingSoon,
  contentSocial: panel(
    () => import('./panels/ContentSocialSettings'),
    (m) => m.ContentSocialSettings,
  ),
  dataPrivacy: panel(
    () => import('./panels/DataPrivacySettings'),
    (m) => m.DataPrivacySettings,
  ),
  familyCenter: comingSoon,
  authorizedApps: panel(
    () => import('./panels/AuthorizedAppsSettings'),
    (m) => m.AuthorizedAppsSettings,
  ),
  devices: panel(
    () => import('./panels/SessionsSettings'),
    (m) => m.SessionsSettings,
  ),
  connections: panel(
    () => import('./panels/ConnectionsSettings'),
    (m) => m.ConnectionsSettings,
  ),
  notifications: panel(
    () => import('./panels/NotificationSettings'),
    (m) => m.NotificationSettings,
  ),
  orbels: panel(
    () => import('./panels/OrbelsPlanSettings'),
    (m) => m.OrbelsPlanSettings,
  ),
  serverBoost: panel(
    () => import('./panels/ServerBoostSettings'),
    (m) => m.ServerBoostSettings,
  ),
  subscriptions: panel(
    () => import('./panels/SubscriptionsSettings'),
    (m) => m.SubscriptionsSettings,
  ),
  giftInventory: comingSoon,
  billing: comingSoon,
  appearance: panel(
    () => import('./panels/AppearanceSettings'),
    (m) => m.AppearanceSettings,
  ),
  accessibility: panel(
    () => import('./panels/AccessibilitySettings'),
    (m) => m.AccessibilitySettings,
  ),
  audio: panel(
    () => import('./panels/VoiceVideoSettings'),
    (m) => m.VoiceVideoSettings,
  ),
  chat: panel(
    () => import('./panels/ChatSettings'),
    (m) => m.ChatSettings,
  ),
  hotkeys: panel(
    () => import('./panels/KeybindSettings'),
    (m) => m.KeybindSettings,
  ),
  language: panel(
    () => import('./panels/LanguageSettings'),
    (m) => m.LanguageSettings,
  ),
  platformSettings: panel(
    () => import('./panels/PlatformSettings'),
    (m) => m.PlatformSettings,
  ),
  streamerMode: comingSoon,
  advanced: panel(
    () => import('./panels/AdvancedSettings'),
    (m) => m.AdvancedSettings,
  ),
  activityPrivacy: panel(
    () => import('./panels/ActivityPrivacySettings'),
    (m) => m.ActivityPrivacySettings,
  ),
  registeredGames: comingSoon,
};
