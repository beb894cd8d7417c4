import { useCallback } from 'react';
import { MessageItem } from '../../chat/MessageItem';
import { TypingIndicator } from '../../chat/TypingIndicator';
import type { useChat } from '../../chat/useChat';
import type { Message } from '../../chat/types';
import { WindowedLog } from '../../chat/WindowedLog';
import { showConfirm } from '../../shell/feedback/useDialogStore';
import { useT } from '../../shell/i18n/useT';
import { CloseIcon } from '../../shell/ui/icons';
import { memberName, useVoiceMembers } from '../serverView';
import { isCompact } from './layout';
import '../../chat/chat.css';

const nothing = () => {};
const messageKey = (message: Message) => message.id;
const estimate = () => 40;

/** The chat of the voice channel, which is the open channel while the voice view shows. */
export type VoiceChat = ReturnType<typeof useChat>;

export interface VoiceChatPanelProps {
  chat: VoiceChat;
  onClose: () => void;
}

/** The voice channel's chat beside the room. */
export function VoiceChatPanel({ chat, onClose }: VoiceChatPanelProps) {
  const t = useT();
  const members = useVoiceMembers();
  const { messages, hasMore, loadMore, deleteMessage } = chat;

  const remove = useCallback(
    async (messageId: string) => {
      if (await showConfirm(t('chat.deleteConfirm'), t('chat.deleteConfirm')))
        await deleteMessage(messageId);
    },
    [deleteMessage, t],
  );

  return (
    <section className="voice-chat" aria-label="Sohbet">
      <button
        type="button"
        className="voice-chat__close"
        aria-label={t('common.close')}
        onClick={onClose}
      >
        <CloseIcon size={14} />
      </button>
      <WindowedLog
        className="voice-chat__list"
        items={messages}
        itemKey={messageKey}
        estimateSize={estimate}
        renderItem={(message, index) => {
          const member = members.find((m) => m.userId === message.userId);
          return (
            <MessageItem
              message={message}
              isCompact={isCompact(messages[index - 1], message)}
              senderName={member ? memberName(member) : 'User'}
              senderAvatar={member?.user?.avatarUrl ?? null}
              onReply={nothing}
              onEdit={(id, text) => void chat.editMessage(id, text)}
              onDelete={(id) => void remove(id)}
              onReaction={(id, emoji) => void chat.addReaction(id, emoji)}
            />
          );
        }}
        hasMore={hasMore}
        loadMore={() => void loadMore()}
        before={
          <>
            {hasMore && (
              <button type="button" className="voice-chat__more" onClick={() => void loadMore()}>
                {t('chat.loadMore')}
              </button>
            )}
            {messages.length === 0 && (
              <p className="voice-chat__empty">{t('chat.noMessages', 'No messages yet')}</p>
            )}
          </>
        }
      />
      <TypingIndicator usernames={chat.typingUsers} />
    </section>
  );
}
