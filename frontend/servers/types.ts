import type { CosmeticItem, User, UserStatus } from '../session/types';

/** A server the user belongs to, as the API answers it. */
export interface Server {
  id: string;
  name: string;
  description?: string | null;
  /** A media path or address of the icon; without one the first letter of the name is drawn. */
  iconUrl?: string | null;
  ownerId: string;
  /** The server's standing invite code. */
  inviteCode?: string | null;
  memberCount: number;
  isPublic?: boolean;
  boostLevel?: number;
  boostCount?: number;
  customBackgroundUrl?: string | null;
  /** Size of the dashboard background in percent, 50-200 (100 when absent). */
  customBackgroundSize?: number | null;
  activeBackgroundId?: string | null;
  activeChannelFrameId?: string | null;
  createdAt: string;
}

export type RolePermissionKey =
  | 'manage_server'
  | 'manage_channels'
  | 'manage_roles'
  | 'kick_members'
  | 'ban_members'
  | 'mention_everyone'
  | 'read_messages'
  | 'send_messages'
  | 'manage_messages'
  | 'attach_files'
  | 'use_reactions'
  | 'connect_voice'
  | 'speak_voice'
  | 'share_screen'
  | 'voice_merge';

export interface Role {
  id: string;
  name: string;
  color: string;
  position: number;
  permissions: Partial<Record<RolePermissionKey, boolean>>;
  /** The server's default role: not renamed, not deleted, not offered for assignment. */
  isDefault?: boolean;
}

/** The part of a user record a member list carries. */
export type MemberUser = Pick<User, 'id' | 'username'> &
  Partial<Pick<User, 'displayName' | 'avatarUrl' | 'customStatus'>> & {
    status?: UserStatus;
    currentActivity?: string | null;
    currentActivityDetails?: string | null;
    activeAvatarDecoration?: CosmeticItem | null;
    activeNameColor?: CosmeticItem | null;
    activeNamePlate?: CosmeticItem | null;
    activeChatBubble?: CosmeticItem | null;
  };

export interface ServerMember {
  /** The membership id (role assignment paths use it). */
  id: string;
  userId: string;
  nickname?: string | null;
  user?: MemberUser;
  roles: Role[];
}

export interface Category {
  id: string;
  name: string;
  color?: string | null;
  position: number;
}

export type ChannelType = 'TEXT' | 'VOICE' | 'VIDEO' | 'ANNOUNCEMENT' | 'BOARD';

export const CHANNEL_TYPES: readonly ChannelType[] = [
  'TEXT',
  'VOICE',
  'VIDEO',
  'ANNOUNCEMENT',
  'BOARD',
];

/** True for the channels joined as a media room. */
export const isVoiceChannelType = (type: ChannelType | undefined): boolean =>
  type === 'VOICE' || type === 'VIDEO';

export interface Channel {
  id: string;
  serverId: string;
  name: string;
  type: ChannelType;
  topic?: string | null;
  /** An emoji shown instead of the type icon. */
  icon?: string | null;
  categoryId?: string | null;
  category?: Category | null;
  position: number;
  /** 1-based fixed cell of the dashboard card; absent or null for automatic placement. */
  gridRow?: number | null;
  gridCol?: number | null;
  /** Columns the card spans, 1-9 (3 when absent). */
  colSpan?: number | null;
  minHeight?: number | null;
  cardColor?: string | null;
  textColor?: string | null;
  frameEffect?: string | null;
}

/** One item of a channel reorder: the position, and each other field only when present. */
export interface ChannelReorderItem {
  id: string;
  position: number;
  categoryId?: string | null;
  gridRow?: number | null;
  gridCol?: number | null;
  colSpan?: number | null;
  minHeight?: number | null;
}

export type OverrideValue = 'ALLOW' | 'DENY' | null;

export type OverrideKey =
  | 'readMessages'
  | 'sendMessages'
  | 'attachFiles'
  | 'useReactions'
  | 'mentionEveryone'
  | 'manageMessages'
  | 'connectVoice'
  | 'speakVoice'
  | 'shareScreen';

export type ChannelPermissionOverride = { roleId: string } & Record<OverrideKey, OverrideValue>;

/** What GET "/invites/{code}" tells about an invite. */
export interface InviteInfo {
  /** False for an invite that no longer works. */
  valid: boolean;
  code: string;
  server: Pick<Server, 'id' | 'name' | 'description' | 'iconUrl' | 'memberCount'>;
}

/** An invite of a server; the client reads only `code`. */
export interface Invite {
  code: string;
  [field: string]: unknown;
}

export type InviteExpiry = '1h' | '24h' | '7d' | 'never';

export interface PermissionGroup {
  id: 'server' | 'membership' | 'text' | 'voice';
  titleKey: string;
  title: string;
  permissions: ReadonlyArray<{
    key: RolePermissionKey;
    labelKey: string;
    label: string;
    descriptionKey: string;
  }>;
}

const entry = (key: RolePermissionKey, name: string, label: string) => ({
  key,
  labelKey: `permissions.${name}`,
  label,
  descriptionKey: `permissions.desc.${name}`,
});

/** The role permission keys in the order and groups they are shown in. */
export const PERMISSION_GROUPS: readonly PermissionGroup[] = [
  {
    id: 'server',
    titleKey: 'permissions.categoryServer',
    title: 'General Server Permissions',
    permissions: [
      entry('manage_server', 'manageServer', 'Manage Server'),
      entry('manage_channels', 'manageChannels', 'Manage Channels'),
      entry('manage_roles', 'manageRoles', 'Manage Roles'),
    ],
  },
  {
    id: 'membership',
    titleKey: 'permissions.categoryMembership',
    title: 'Membership Permissions',
    permissions: [
      entry('kick_members', 'kickMembers', 'Kick Members'),
      entry('ban_members', 'banMembers', 'Ban Members'),
      entry('mention_everyone', 'mentionEveryone', 'Mention @everyone'),
    ],
  },
  {
    id: 'text',
    titleKey: 'permissions.categoryText',
    title: 'Text Channel Permissions',
    permissions: [
      entry('read_messages', 'readMessages', 'Read Messages'),
      entry('send_messages', 'sendMessages', 'Send Messages'),
      entry('manage_messages', 'manageMessages', 'Manage Messages'),
      entry('attach_files', 'attachFiles', 'Attach Files'),
      entry('use_reactions', 'useReactions', 'Use Reactions'),
    ],
  },
  {
    id: 'voice',
    titleKey: 'permissions.categoryVoice',
    title: 'Voice Channel Permissions',
    permissions: [
      entry('connect_voice', 'connectVoice', 'Connect to Voice'),
      entry('speak_voice', 'speakVoice', 'Speak in Voice'),
      entry('share_screen', 'shareScreen', 'Share Screen'),
      entry('voice_merge', 'voiceMerge', 'Merge Voice Channels'),
    ],
  },
];

/**
 * Whether a user holds a role permission on a server: the owner holds every key, anyone else
 * through a role that maps the key to true. It only decides which controls are offered; the API
 * enforces the real rights.
 */
export function hasServerPermission(
  server: Pick<Server, 'ownerId'> | undefined,
  member: Pick<ServerMember, 'roles'> | undefined,
  userId: string | undefined,
  key: RolePermissionKey,
): boolean {
  if (!server || !userId) return false;
  if (server.ownerId === userId) return true;
  return member?.roles.some((role) => role.permissions[key] === true) ?? false;
}

/** The name a member is shown by: nickname, display name, user name, else "User". */
export function memberDisplayName(member: Pick<ServerMember, 'nickname' | 'user'>): string {
  return member.nickname || member.user?.displayName || member.user?.username || 'User';
}
