import type { TranslationKey } from '../../shell/i18n/useT';
import type { ChannelType, OverrideKey } from '../types';

/** Label of each channel kind: "channel." and the label name. */
export const CHANNEL_KIND_LABELS: Readonly<Record<ChannelType, { key: string; label: string }>> = {
  TEXT: { key: 'channel.textChannel', label: 'Text Channel' },
  VOICE: { key: 'channel.voiceChannel', label: 'Voice Channel' },
  VIDEO: { key: 'channel.videoChannel', label: 'Video Channel' },
  ANNOUNCEMENT: { key: 'channel.announcement', label: 'Announcement' },
  BOARD: { key: 'channel.boardChannel', label: 'Board' },
};

/** The kinds offered when creating a channel; video channels are made elsewhere. */
export const CREATABLE_CHANNEL_TYPES: readonly ChannelType[] = [
  'TEXT',
  'VOICE',
  'ANNOUNCEMENT',
  'BOARD',
];

export const CHANNEL_NAME_MAX = 100;
export const CHANNEL_TOPIC_MAX = 500;
export const CATEGORY_NAME_MAX = 100;

/** The emoji a channel may show instead of its type icon, in the order of the grid. */
export const CHANNEL_ICON_EMOJIS: readonly string[] = [
  '🎮',
  '🎯',
  '🏆',
  '⚡',
  '🔥',
  '💎',
  '🎵',
  '📢',
  '💬',
  '🎲',
  '🎪',
  '🎨',
  '📋',
  '📊',
  '🔔',
  '💡',
  '🌟',
  '🎭',
  '🎬',
  '🎤',
  '📸',
  '🎧',
  '🛡️',
  '⚔️',
  '🏅',
  '🎁',
  '📝',
  '🔧',
  '🌐',
  '💻',
  '📱',
  '🤖',
];

/** Card accent and name colours. */
export const CARD_COLORS: readonly string[] = [
  '#6c5ce7',
  '#00b894',
  '#e17055',
  '#0984e3',
  '#fdcb6e',
  '#e84393',
  '#00cec9',
  '#ff7675',
  '#a29bfe',
];

export const CATEGORY_COLORS: readonly string[] = [
  '#5865F2',
  '#57F287',
  '#FEE75C',
  '#EB459E',
  '#ED4245',
  '#F47B67',
  '#E67E22',
  '#1ABC9C',
  '#3498DB',
  '#9B59B6',
  '#E91E63',
  '#607D8B',
];

export type OverrideGroup = 'general' | 'text' | 'voice';

export interface ChannelPermission {
  key: OverrideKey;
  group: OverrideGroup;
  labelKey: TranslationKey;
  descriptionKey: TranslationKey;
}

const override = (key: OverrideKey, group: OverrideGroup): ChannelPermission => ({
  key,
  group,
  labelKey: `permissions.${key}` as TranslationKey,
  descriptionKey: `permissions.desc.${key}` as TranslationKey,
});

/** The nine per-channel override keys; labels are those of the matching role permissions. */
export const CHANNEL_PERMISSIONS: readonly ChannelPermission[] = [
  override('readMessages', 'text'),
  override('sendMessages', 'text'),
  override('attachFiles', 'text'),
  override('useReactions', 'text'),
  override('mentionEveryone', 'text'),
  override('manageMessages', 'general'),
  override('connectVoice', 'voice'),
  override('speakVoice', 'voice'),
  override('shareScreen', 'voice'),
];

/** The groups of the override editor, in the order they are shown. */
export const OVERRIDE_GROUPS: ReadonlyArray<{ id: OverrideGroup; titleKey: TranslationKey }> = [
  { id: 'general', titleKey: 'permissions.categoryGeneral' },
  { id: 'text', titleKey: 'permissions.categoryText' },
  { id: 'voice', titleKey: 'permissions.categoryVoice' },
];
