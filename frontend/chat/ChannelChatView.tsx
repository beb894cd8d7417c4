import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { isVoiceChannelType } from '../servers/types';
import { useServerRights } from '../servers/useServerRights';
import { useServerStore } from '../servers/useServerStore';
import { useT } from '../shell/i18n/useT';
import { ChannelHeader } from './ChannelHeader';
import { ChannelVoiceSlot } from './ChannelVoiceSlot';
import { MessageList, type JumpRequest } from './MessageList';
import { PinnedMessagesPanel } from './PinnedMessagesPanel';
import { TypingIndicator } from './TypingIndicator';
import { useChannelActions } from './useChannelActions';
import { useChat } from './useChat';
import { registerChatProps, useChatInputStore } from './useChatInputStore';
import { useSenderEntries } from './useSenderEntries';
import './chat.css';

/** The screen of the open channel: its messages and typing line, or the voice branch. */
export function ChannelChatView() {
  const t = useT();
  const channel = useServerStore((s) => s.channels.find((c) => c.id === s.activeChannelId));
  const chat = useChat();
  const [pinsOpen, setPinsOpen] = useState(false);
  const [jump, setJump] = useState<JumpRequest | null>(null);
  const senders = useSenderEntries(chat.messages);
  const sendersRef = useRef(senders);
  useLayoutEffect(() => {
    sendersRef.current = senders;
  }, [senders]);
  const senderOf = useCallback((userId: string) => sendersRef.current.get(userId), []);
  const actions = useChannelActions(chat, senderOf);
  const isText = !!channel && !isVoiceChannelType(channel.type);
  const rights = useServerRights(channel?.serverId ?? '');
  const canPin = rights.has('manage_messages');

  const { sendMessage, uploadFile, handleTyping, loadMore: loadOlder } = chat;
  const loadMore = useCallback(() => void loadOlder(), [loadOlder]);
  const channelId = isText ? channel.id : undefined;
  const channelName = channel?.name;
  const serverId = channel?.serverId;
  useEffect(() => {
    if (!channelId) return;
    return registerChatProps({
      onSend: async (text, attachments) => {
        const reply = useChatInputStore.getState().replyTo;
        await sendMessage(text, reply?.id, attachments);
        useChatInputStore.getState().setReplyTo(null);
      },
      onUploadFile: uploadFile,
      onTyping: handleTyping,
      placeholder: channelName || 'channel',
      channelId,
      serverId,
      draftKey: `channel:${channelId}`,
    });
  }, [channelId, channelName, serverId, sendMessage, uploadFile, handleTyping]);

  if (!channel) return <div className="chat-empty">{t('chat.selectChannel')}</div>;
  if (!isText) return <ChannelVoiceSlot channelId={channel.id} channelName={channel.name} />;

  return (
    <div className="channel-chat">
      <ChannelHeader
        name={channel.name}
        topic={channel.topic}
        pinsOpen={pinsOpen}
        onTogglePins={() => setPinsOpen((open) => !open)}
      />
      <div className="channel-chat__body">
        <div className="channel-chat__column">
          <MessageList
            channelName={channel.name}
            messages={chat.messages}
            hasMore={chat.hasMore}
            loadMore={loadMore}
            canPin={canPin}
            loadFailed={chat.loadFailed}
            onRetry={chat.retryFirstPage}
            jump={jump}
            {...actions}
          />
          <TypingIndicator usernames={chat.typingUsers} />
        </div>
        <PinnedMessagesPanel
          channelId={channel.id}
          isOpen={pinsOpen}
          onClose={() => setPinsOpen(false)}
          onJump={(messageId) => setJump({ messageId })}
          canUnpin={canPin}
        />
      </div>
    </div>
  );
}
