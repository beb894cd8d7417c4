import clsx from 'clsx';
import { memo, useCallback, useDeferredValue, useEffect, useMemo, useRef, useState } from 'react';
import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { ArrowDownIcon } from './chatIcons';
import { DaySeparator } from './DaySeparator';
import { listRows, type ListRow as Row } from './messageGrouping';
import { MessageItem, type SenderDecorations } from './MessageItem';
import { MessageSkeletons } from './MessageSkeletons';
import type { Message } from './types';
import { useSenderEntries } from './useSenderEntries';
import { WindowedLog, type WindowedLogHandle } from './WindowedLog';

/** A request to show one held message; a new object asks again for the same message. */
export interface JumpRequest {
  messageId: string;
}

export interface MessageListProps {
  channelName: string;
  messages: readonly Message[];
  hasMore: boolean;
  loadMore: () => void;
  /** Whether the user may pin and unpin here (manage messages). */
  canPin?: boolean;
  /** The first page could not be loaded: said plainly, with a new try. */
  loadFailed?: boolean;
  onRetry?: () => void;
  onReply: (id: string) => void;
  onEdit: (id: string, text: string) => void;
  onDelete: (id: string) => void;
  onReaction: (id: string, emoji: string) => void;
  onPin: (id: string) => void;
  onUnpin: (id: string) => void;
  jump?: JumpRequest | null;
}

/** How long a jumped-to message stays marked. */
const TARGET_MS = 1600;

type RowHandlers = Pick<
  MessageListProps,
  'onReply' | 'onEdit' | 'onDelete' | 'onReaction' | 'onPin' | 'onUnpin'
> & { onJumpTo: (id: string) => void };

interface ListRowProps {
  message: Message;
  newDay: boolean;
  compact: boolean;
  targeted: boolean;
  canPin: boolean;
  senderName?: string;
  senderAvatar?: string | null;
  senderDecorations?: SenderDecorations;
  handlers: RowHandlers;
}

/** One row of the list; unchanged rows are not redrawn when a message comes or goes. */
const ListRow = memo(
  function ListRow({
    message,
    newDay,
    compact,
    targeted,
    canPin,
    handlers,
    ...sender
  }: ListRowProps) {
    return (
      <div className={clsx('message-list__row', targeted && 'message-list__row--target')}>
        {newDay && <DaySeparator time={message.createdAt} />}
        <MessageItem
          message={message}
          isCompact={compact}
          showPinButton={canPin}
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
    a.targeted === b.targeted &&
    a.canPin === b.canPin &&
    a.senderName === b.senderName &&
    a.senderAvatar === b.senderAvatar &&
    a.senderDecorations === b.senderDecorations &&
    (Object.keys(a.handlers) as (keyof RowHandlers)[]).every(
      (k) => a.handlers[k] === b.handlers[k],
    ),
);

const rowKey = (row: Row) => row.message.id;

/** A first guess of a row's height before it is measured. */
function estimateRow({ message, newDay, compact }: Row) {
  let height = compact ? 24 : 50;
  if (newDay) height += 36;
  if (message.replyTo) height += 20;
  if (message.attachments?.length) height += 160;
  return height;
}

/** The channel's messages, oldest first, grouped by author and separated by day. */
export function MessageList({
  channelName,
  messages,
  hasMore,
  loadMore,
  canPin = false,
  loadFailed = false,
  onRetry,
  jump,
  onReply,
  onEdit,
  onDelete,
  onReaction,
  onPin,
  onUnpin,
}: MessageListProps) {
  const t = useT();
  const log = useRef<WindowedLogHandle>(null);
  // A fast stream of messages redraws the list at a lower priority, skipping states the
  // next message has already replaced, so typing and scrolling stay smooth.
  const shown = useDeferredValue(messages);
  const senders = useSenderEntries(shown);
  const rows = useMemo(() => listRows(shown), [shown]);
  const [target, setTarget] = useState<string | null>(null);

  const jumpTo = useCallback((messageId: string) => {
    if (!log.current?.jumpTo(messageId)) return;
    setTarget(messageId);
  }, []);
  useEffect(() => {
    if (jump) jumpTo(jump.messageId);
  }, [jump, jumpTo]);
  useEffect(() => {
    if (!target) return;
    const timer = setTimeout(() => setTarget(null), TARGET_MS);
    return () => clearTimeout(timer);
  }, [target]);

  const handlers = useMemo<RowHandlers>(
    () => ({ onReply, onEdit, onDelete, onReaction, onPin, onUnpin, onJumpTo: jumpTo }),
    [onReply, onEdit, onDelete, onReaction, onPin, onUnpin, jumpTo],
  );

  const renderRow = useCallback(
    ({ message, newDay, compact }: Row) => {
      const sender = senders.get(message.userId);
      return (
        <ListRow
          message={message}
          newDay={newDay}
          compact={compact}
          targeted={message.id === target}
          canPin={canPin}
          senderName={sender?.name}
          senderAvatar={sender?.avatar}
          senderDecorations={sender?.decorations}
          handlers={handlers}
        />
      );
    },
    [senders, target, handlers, canPin],
  );

  return (
    <div className="message-list-wrap">
      <WindowedLog
        handle={log}
        className="message-list"
        items={rows}
        itemKey={rowKey}
        estimateSize={estimateRow}
        renderItem={renderRow}
        hasMore={hasMore}
        loadMore={loadMore}
        before={
          <>
            {shown.length === 0 && loadFailed && (
              <div className="message-list__failed" role="alert">
                <span>{t('chat.historyLoadFailed')}</span>
                <Button variant="secondary" size="sm" onClick={onRetry}>
                  {t('errors.retry')}
                </Button>
              </div>
            )}
            {shown.length === 0 && hasMore && !loadFailed && <MessageSkeletons />}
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
          </>
        }
        renderJump={(scrollToEnd) => (
          <button
            type="button"
            className="message-list__jump"
            aria-label={t('chat.jumpToLatest')}
            onClick={scrollToEnd}
          >
            <ArrowDownIcon size={18} />
          </button>
        )}
      />
    </div>
  );
}
