import { useCallback, useEffect, useLayoutEffect, useRef } from 'react';
import { MessageItem } from '../../chat/MessageItem';
import { TypingIndicator } from '../../chat/TypingIndicator';
import type { useChat } from '../../chat/useChat';
import { showConfirm } from '../../shell/feedback/useDialogStore';
import { useT } from '../../shell/i18n/useT';
import { CloseIcon } from '../../shell/ui/icons';
import { memberName, useVoiceMembers } from '../serverView';
import { isCompact } from './layout';
import '../../chat/chat.css';

const NEAR_EDGE_PX = 100;
const nothing = () => {};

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
  const list = useRef<HTMLDivElement>(null);
  const following = useRef(true);
  const { messages, hasMore, loadMore, deleteMessage } = chat;

  // Follow new messages while the reader is near the bottom.
  useLayoutEffect(() => {
    const el = list.current;
    if (el && following.current) el.scrollTop = el.scrollHeight;
  }, [messages.length]);

  useEffect(() => {
    const el = list.current;
    if (!el) return;
    const onScroll = () => {
      following.current = el.scrollHeight - el.scrollTop - el.clientHeight <= NEAR_EDGE_PX;
      if (el.scrollTop <= NEAR_EDGE_PX && hasMore) void loadMore();
    };
    el.addEventListener('scroll', onScroll);
    return () => el.removeEventListener('scroll', onScroll);
  }, [hasMore, loadMore]);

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
      <div className="voice-chat__list" ref={list}>
        {hasMore && (
          <button type="button" className="voice-chat__more" onClick={() => void loadMore()}>
            {t('chat.loadMore')}
          </button>
        )}
        {messages.length === 0 ? (
          <p className="voice-chat__empty">{t('chat.noMessages', 'No messages yet')}</p>
        ) : (
          messages.map((message, index) => {
            const member = members.find((m) => m.userId === message.userId);
            return (
              <MessageItem
                key={message.id}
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
          })
        )}
      </div>
      <TypingIndicator usernames={chat.typingUsers} />
    </section>
  );
}
