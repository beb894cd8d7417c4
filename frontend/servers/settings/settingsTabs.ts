import type { ServerRights } from '../useServerRights';

export type SettingsTabKey =
  | 'overview'
  | 'boost'
  | 'decorations'
  | 'emojis'
  | 'members'
  | 'roles'
  | 'invites'
  | 'bans'
  | 'delete';

export interface SettingsTab {
  key: SettingsTabKey;
  labelKey: string;
  /** Who sees the tab. */
  shown: (rights: ServerRights) => boolean;
  danger?: boolean;
}

export interface SettingsTabGroup {
  /** "server" titles the group with the server's name; null leaves it untitled. */
  title: 'server' | 'serverSettings.peopleCategory' | null;
  tabs: SettingsTab[];
}

const everyone = () => true;
const manageServer = (r: ServerRights) => r.has('manage_server');

/** The side bar of the server settings: groups, tabs in order, and the rights that show them. */
export const SETTINGS_TAB_GROUPS: readonly SettingsTabGroup[] = [
  {
    title: 'server',
    tabs: [
      { key: 'overview', labelKey: 'serverSettings.overview', shown: everyone },
      { key: 'boost', labelKey: 'serverSettings.boostTab', shown: everyone },
      { key: 'decorations', labelKey: 'serverSettings.decorations', shown: manageServer },
      { key: 'emojis', labelKey: 'serverSettings.emojis', shown: manageServer },
    ],
  },
  {
    title: 'serverSettings.peopleCategory',
    tabs: [
      { key: 'members', labelKey: 'serverSettings.members', shown: everyone },
      { key: 'roles', labelKey: 'serverSettings.roles', shown: (r) => r.has('manage_roles') },
      { key: 'invites', labelKey: 'serverSettings.invites', shown: everyone },
      { key: 'bans', labelKey: 'serverSettings.bans', shown: (r) => r.has('ban_members') },
    ],
  },
  {
    title: null,
    tabs: [
      { key: 'delete', labelKey: 'server.deleteServer', shown: (r) => r.isOwner, danger: true },
    ],
  },
];

/** The tabs the rights show, in side-bar order. */
export function visibleTabs(rights: ServerRights): SettingsTabKey[] {
  return SETTINGS_TAB_GROUPS.flatMap((g) =>
    g.tabs.filter((t) => t.shown(rights)).map((t) => t.key),
  );
}

/** Role colours; the first is the colour of a new role. */
export const ROLE_COLORS: readonly string[] = [
  '#99AAB5',
  '#1ABC9C',
  '#2ECC71',
  '#3498DB',
  '#9B59B6',
  '#E91E63',
  '#F1C40F',
  '#E67E22',
  '#E74C3C',
  '#95A5A6',
  '#607D8B',
  '#11806A',
  '#1F8B4C',
  '#206694',
  '#71368A',
  '#AD1457',
  '#C27C0E',
  '#A84300',
  '#992D22',
  '#979C9F',
];

export const ROLE_NAME_MAX = 50;
export const SERVER_NAME_MAX = 100;
export const SERVER_DESCRIPTION_MAX = 500;
