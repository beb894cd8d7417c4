import { WindowedLog } from '../../chat/WindowedLog';
import { showConfirm } from '../../shell/feedback/useDialogStore';
import { useT } from '../../shell/i18n/useT';
import { CloseIcon } from '../../shell/ui/icons';
import { memberName, useVoiceMembers } from '../serverView';
import {
  voiceLinks,
  type RenderedMessage,
  type VoiceChat,
  type VoiceChatMessage,
} from '../voiceLinks';
import { isCompact } from './layout';

const messageKey = (message: VoiceChatMessage) => message.id;
const estimate = () => 40;

function PlainMessage({ message, compact, authorName }: RenderedMessage) {
  return (
    <div className="voice-chat__message" data-compact={compact || undefined}>
      {!compact && <span className="voice-chat__author">{authorName}</span>}
      <span className="voice-chat__text">{message.content}</span>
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
  const { messages, hasMore, loadMore } = chat;

  const remove = async (messageId: string) => {
    if (await showConfirm(t('chat.deleteConfirm'), t('chat.deleteConfirm')))
      chat.deleteMessage(messageId);
  };
  const render = voiceLinks.renderMessage ?? PlainMessage;
  const renderRow = (message: VoiceChatMessage, index: number) => {
    const member = members.find((m) => m.userId === message.userId);
    return render({
      message,
      compact: isCompact(messages[index - 1], message),
      authorName: member ? memberName(member) : 'User',
      authorAvatarUrl: member?.user?.avatarUrl ?? null,
      onDelete: () => void remove(message.id),
    });
  };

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
      {messages.length === 0 ? (
        <div className="voice-chat__list">
          {hasMore && (
            <button type="button" className="voice-chat__more" onClick={loadMore}>
              {t('chat.loadMore')}
            </button>
          )}
          <p className="voice-chat__empty">{t('chat.noMessages', 'No messages yet')}</p>
        </div>
      ) : (
        <WindowedLog
          className="voice-chat__list"
          items={messages}
          itemKey={messageKey}
          estimateSize={estimate}
          renderItem={renderRow}
          hasMore={hasMore}
          loadMore={loadMore}
          before={
            hasMore && (
              <button type="button" className="voice-chat__more" onClick={loadMore}>
                {t('chat.loadMore')}
              </button>
            )
          }
        />
      )}
      {chat.typingUsers.length > 0 && (
        <p className="voice-chat__typing" role="status">
          {chat.typingUsers.join(', ')}
        </p>
      )}
    </section>
  );
}
