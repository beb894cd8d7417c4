import { useCallback, useRef } from 'react';
import { useT } from '../shell/i18n/useT';
import { ArrowDownIcon } from './chatIcons';
import { DaySeparator } from './DaySeparator';
import { listRows } from './messageGrouping';
import { MessageItem } from './MessageItem';
import { MessageSkeletons } from './MessageSkeletons';
import type { Message } from './types';
import { useSenderEntries } from './useSenderEntries';
import { useStickToBottom } from './useStickToBottom';

export interface MessageListProps {
  channelName: string;
  messages: readonly Message[];
  hasMore: boolean;
  loadMore: () => void;
  onReply: (id: string) => void;
  onEdit: (id: string, text: string) => void;
  onDelete: (id: string) => void;
  onReaction: (id: string, emoji: string) => void;
  onPin: (id: string) => void;
  onUnpin: (id: string) => void;
}

const NEAR_TOP_PX = 100;

/** The channel's messages, oldest first, grouped by author and separated by day. */
export function MessageList({
  channelName,
  messages,
  hasMore,
  loadMore,
  ...handlers
}: MessageListProps) {
  const t = useT();
  const listRef = useRef<HTMLDivElement>(null);
  const senders = useSenderEntries(messages);
  const { onScroll, showJump, jumpToEnd } = useStickToBottom(listRef, messages);

  const handleScroll = useCallback(() => {
    onScroll();
    if (hasMore && (listRef.current?.scrollTop ?? Infinity) < NEAR_TOP_PX) loadMore();
  }, [onScroll, hasMore, loadMore]);

  return (
    <div className="message-list-wrap">
      <div className="message-list" ref={listRef} onScroll={handleScroll} role="log">
        {messages.length === 0 && hasMore && <MessageSkeletons />}
        {messages.length === 0 && !hasMore && (
          <div className="channel-welcome">
            <span className="channel-welcome__mark">#</span>
            <h3 className="channel-welcome__name">{channelName}</h3>
            <p>{t('chat.channelWelcome')}</p>
          </div>
        )}
        {messages.length > 0 && hasMore && (
          <button type="button" className="message-list__more" onClick={loadMore}>
            {t('chat.loadMore')}
          </button>
        )}
        {listRows(messages).map(({ message, newDay, compact }) => {
          const sender = senders.get(message.userId);
          return (
            <div key={message.id} className="message-list__row">
              {newDay && <DaySeparator time={message.createdAt} />}
              <MessageItem
                message={message}
                isCompact={compact}
                showPinButton
                senderName={sender?.name}
                senderAvatar={sender?.avatar}
                senderDecorations={sender?.decorations}
                {...handlers}
              />
            </div>
          );
        })}
      </div>
      {showJump && (
        <button
          type="button"
          className="message-list__jump"
          aria-label={t('chat.jumpToLatest')}
          onClick={jumpToEnd}
        >
          <ArrowDownIcon size={18} />
        </button>
      )}
    </div>
  );
}
