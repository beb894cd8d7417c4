import { useEffect, useLayoutEffect, useRef } from 'react';
import { showConfirm } from '../../shell/feedback/useDialogStore';
import { useT } from '../../shell/i18n/useT';
import { CloseIcon } from '../../shell/ui/icons';
import { memberName, useVoiceMembers } from '../serverView';
import { voiceLinks, type RenderedMessage, type VoiceChat } from '../voiceLinks';
import { isCompact } from './layout';

const NEAR_EDGE_PX = 100;

function PlainMessage({ message, compact, authorName }: RenderedMessage) {
  return (
    <div className="voice-chat__message" data-compact={compact || undefined}>
      {!compact && <span className="voice-chat__author">{authorName}</span>}
      <span>{message.content}</span>
    </div>
  );
}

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
  const { messages, hasMore, loadMore } = chat;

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
      if (el.scrollTop <= NEAR_EDGE_PX && hasMore) loadMore();
    };
    el.addEventListener('scroll', onScroll);
    return () => el.removeEventListener('scroll', onScroll);
  }, [hasMore, loadMore]);

  const remove = async (messageId: string) => {
    if (await showConfirm(t('chat.deleteConfirm'), t('chat.deleteConfirm')))
      chat.deleteMessage(messageId);
  };
  const render = voiceLinks.renderMessage ?? PlainMessage;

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
          <button type="button" className="voice-chat__more" onClick={loadMore}>
            {t('chat.loadMore')}
          </button>
        )}
        {messages.length === 0 ? (
          <p className="voice-chat__empty">{t('chat.noMessages', 'No messages yet')}</p>
        ) : (
          messages.map((message, index) => {
            const member = members.find((m) => m.userId === message.userId);
            return (
              <div key={message.id}>
                {render({
                  message,
                  compact: isCompact(messages[index - 1], message),
                  authorName: member ? memberName(member) : 'User',
                  authorAvatarUrl: member?.user?.avatarUrl ?? null,
                  onDelete: () => void remove(message.id),
                })}
              </div>
            );
          })
        )}
      </div>
      {chat.typingUsers.length > 0 && (
        <p className="voice-chat__typing" role="status">
          {chat.typingUsers.join(', ')}
        </p>
      )}
    </section>
  );
}
