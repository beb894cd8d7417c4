import { memo, useCallback, useDeferredValue, useMemo, useRef } from 'react';
import { useT } from '../shell/i18n/useT';
import { ArrowDownIcon } from './chatIcons';
import { DaySeparator } from './DaySeparator';
import { listRows } from './messageGrouping';
import { MessageItem, type SenderDecorations } from './MessageItem';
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

type RowHandlers = Pick<
  MessageListProps,
  'onReply' | 'onEdit' | 'onDelete' | 'onReaction' | 'onPin' | 'onUnpin'
>;

interface ListRowProps {
  message: Message;
  newDay: boolean;
  compact: boolean;
  senderName?: string;
  senderAvatar?: string | null;
  senderDecorations?: SenderDecorations;
  handlers: RowHandlers;
}

/** One row of the list; unchanged rows are not redrawn when a message comes or goes. */
const ListRow = memo(
  function ListRow({ message, newDay, compact, handlers, ...sender }: ListRowProps) {
    return (
      <div className="message-list__row">
        {newDay && <DaySeparator time={message.createdAt} />}
        <MessageItem
          message={message}
          isCompact={compact}
          showPinButton
          {...sender}
          {...handlers}
        />
      </div>
    );
  },
  (a, b) =>
    a.message === b.message &&
    a.newDay === b.newDay &&
    a.compact === b.compact &&
    a.senderName === b.senderName &&
    a.senderAvatar === b.senderAvatar &&
    a.senderDecorations === b.senderDecorations &&
    (Object.keys(a.handlers) as (keyof RowHandlers)[]).every(
      (k) => a.handlers[k] === b.handlers[k],
    ),
);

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
  // A fast stream of messages redraws the list at a lower priority, skipping states the
  // next message has already replaced, so typing and scrolling stay smooth.
  const shown = useDeferredValue(messages);
  const senders = useSenderEntries(shown);
  const rows = useMemo(() => listRows(shown), [shown]);
  const { onScroll, showJump, jumpToEnd } = useStickToBottom(listRef, shown);

  const handleScroll = useCallback(() => {
    onScroll();
    if (hasMore && (listRef.current?.scrollTop ?? Infinity) < NEAR_TOP_PX) loadMore();
  }, [onScroll, hasMore, loadMore]);

  return (
    <div className="message-list-wrap">
      <div className="message-list" ref={listRef} onScroll={handleScroll} role="log">
        {shown.length === 0 && hasMore && <MessageSkeletons />}
        {shown.length === 0 && !hasMore && (
          <div className="channel-welcome">
            <span className="channel-welcome__mark">#</span>
            <h3 className="channel-welcome__name">{channelName}</h3>
            <p>{t('chat.channelWelcome')}</p>
          </div>
        )}
        {shown.length > 0 && hasMore && (
          <button type="button" className="message-list__more" onClick={loadMore}>
            {t('chat.loadMore')}
          </button>
        )}
        {rows.map(({ message, newDay, compact }) => {
          const sender = senders.get(message.userId);
          return (
            <ListRow
              key={message.id}
              message={message}
              newDay={newDay}
              compact={compact}
              senderName={sender?.name}
              senderAvatar={sender?.avatar}
              senderDecorations={sender?.decorations}
              handlers={handlers}
            />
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
