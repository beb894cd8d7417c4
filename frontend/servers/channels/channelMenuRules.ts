import { isVoiceChannelType, type Channel } from '../types';
import type { ServerRights } from '../useServerRights';

export interface ChannelMenuContext {
  rights: ServerRights;
  /** The voice channel the user is connected to, if any. */
  voiceChannelId: string | null;
  hasMergeAction: boolean;
}

/**
 * Which items of a channel's menu a user gets. Each follows its own rule, so the menu may open
 * for a member who only holds the merge right: shaping the channel needs `manage_channels`,
 * deleting it is the owner's.
 */
export function channelMenuRules(channel: Channel, ctx: ChannelMenuContext) {
  const shape = ctx.rights.has('manage_channels');
  return {
    edit: shape,
    colours: shape,
    icon: shape,
    merge:
      isVoiceChannelType(channel.type) &&
      !!ctx.voiceChannelId &&
      ctx.rights.has('voice_merge') &&
      ctx.hasMergeAction,
    editPost: shape && channel.type === 'BOARD',
    delete: ctx.rights.isOwner,
  };
}

/** Whether any item would show, so a menu is worth opening at all. */
export const anyChannelMenuItem = (channel: Channel, ctx: ChannelMenuContext) =>
  Object.values(channelMenuRules(channel, ctx)).some(Boolean);
