import type { VoiceChat } from '../voiceLinks';
import { voiceLinks } from '../voiceLinks';

const NO_CHAT: VoiceChat = {
  messages: [],
  hasMore: false,
  loadMore: () => {},
  send: () => {},
  upload: () => Promise.reject(new Error('Uploads are not available')),
  typing: () => {},
  deleteMessage: () => {},
  typingUsers: [],
};

const useNoChat = (_channelId: string): VoiceChat => NO_CHAT;

/** The voice channel's chat, from the chat area once it has registered it. */
export function useChannelChat(channelId: string): VoiceChat {
  // The link is registered once, before any voice view mounts, so the hook order never changes.
  const useChat = voiceLinks.useChannelChat ?? useNoChat;
  return useChat(channelId);
}
