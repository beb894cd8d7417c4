import type { ReactNode } from 'react';
import type { Attachment } from '../chat/useChatInputStore';
import type { QualityLimits } from './types';

/** A message of the voice channel's chat, as the chat panel draws it. */
export interface VoiceChatMessage {
  id: string;
  userId: string;
  content: string;
  createdAt: string;
}

/** The voice channel's chat: messages, older pages, sending, typing. */
export interface VoiceChat {
  messages: VoiceChatMessage[];
  hasMore: boolean;
  loadMore: () => void;
  send: (text: string, attachments: Attachment[]) => void | Promise<void>;
  upload: (file: File, onProgress: (percent: number) => void) => Promise<Attachment>;
  typing: () => void;
  deleteMessage: (messageId: string) => void;
  /** Names of the users typing now. */
  typingUsers: string[];
}

export interface RenderedMessage {
  message: VoiceChatMessage;
  compact: boolean;
  authorName: string;
  authorAvatarUrl: string | null;
  onDelete: () => void;
}

export interface FriendState {
  isFriend: boolean;
  /** The own user has asked this user. */
  outgoingPending: boolean;
  /** This user has asked the own user. */
  incomingPending: boolean;
}

/**
 * What the voice screens use from areas built after them (profiles, friends, direct messages,
 * reports, chat, screen share). Each area registers its part once from its own folder; until
 * then the defaults offer nothing, and the screens leave the matching controls out.
 */
export interface VoiceLinks {
  openProfile?: (userId: string) => void;
  openReport?: (target: { targetType: 'USER'; targetId: string; targetName: string }) => void;
  friendState?: (userId: string) => FriendState;
  /** Sends a friend request by user name and keeps the answer among the pending requests. */
  sendFriendRequest?: (username: string) => Promise<unknown>;
  useChannelChat?: (channelId: string) => VoiceChat;
  renderMessage?: (props: RenderedMessage) => ReactNode;
  /** The shares of the room, watched in the voice view; `onBack` returns to the participants. */
  renderScreenShareView?: (props: { onBack: () => void }) => ReactNode;
  /** The own running share, with its stop button. */
  renderOwnSharePreview?: (props: { onStop: () => void }) => ReactNode;
  /** Starts or stops a screen share in the room, within the channel's limits. */
  toggleScreenShare?: (
    limits: Required<Pick<QualityLimits, 'maxScreenWidth' | 'maxScreenHeight' | 'maxScreenFps'>>,
  ) => void;
}

export const voiceLinks: VoiceLinks = {};

/** Registers some of the links; answers the function that takes them back. */
export function registerVoiceLinks(partial: VoiceLinks): () => void {
  Object.assign(voiceLinks, partial);
  return () => {
    for (const key of Object.keys(partial) as (keyof VoiceLinks)[]) {
      if (voiceLinks[key] === partial[key]) delete voiceLinks[key];
    }
  };
}
