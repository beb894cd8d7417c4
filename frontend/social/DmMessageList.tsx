import { useCallback, useMemo, useState, type MouseEvent } from 'react';
import type { DmChannel, Message } from '../chat/types';
import { WindowedLog } from '../chat/WindowedLog';
import { useAuthStore } from '../session/useAuthStore';
import { useT } from '../shell/i18n/useT';
import { dmAuthor, DmMessageRow } from './DmMessageRow';
import { DmMessageMenu } from './DmMessageMenu';
import '../chat/chat.css';

export interface DmMessageListProps {
  channel: DmChannel;
  messages: readonly Message[];
  hasMore: boolean;
  loadMore: () => void;
  onDelete: (message: Message) => void;
}

const COMPACT_WINDOW_MS = 300_000;

/** A row is compact when the previous message has the same author and is under 5 minutes older. */
export function isCompactAfter(previous: Message | undefined, message: Message): boolean {
  if (!previous || previous.userId !== message.userId) return false;
  const gap = Date.parse(message.createdAt) - Date.parse(previous.createdAt);
  return Number.isFinite(gap) && gap >= 0 && gap < COMPACT_WINDOW_MS;
}

type Menu = { message: Message; x: number; y: number };

const messageKey = (message: Message) => message.id;

/** The conversation's messages, oldest first, following new ones while read to the bottom. */
export function DmMessageList({
  channel,
  messages,
  hasMore,
  loadMore,
  onDelete,
}: DmMessageListProps) {
  const t = useT();
  const me = useAuthStore((s) => s.user);
  const [menu, setMenu] = useState<Menu | null>(null);

  const openMenu = useCallback((message: Message, event: MouseEvent) => {
    event.preventDefault();
    setMenu({ message, x: event.clientX, y: event.clientY });
  }, []);

  const you = t('chat.you', 'You');
  const estimate = useCallback(
    (message: Message, index: number) => (isCompactAfter(messages[index - 1], message) ? 30 : 56),
    [messages],
  );
  const renderRow = useMemo(() => {
    const meRecord = { ...(me ?? {}), id: me?.id };
    return (message: Message, index: number) => (
      <DmMessageRow
        message={message}
        compact={isCompactAfter(messages[index - 1], message)}
        author={dmAuthor(
          message,
          channel.members.find((m) => m.userId === message.userId),
          meRecord,
          you,
        )}
        onMenu={openMenu}
      />
    );
  }, [messages, channel.members, me, you, openMenu]);

  return (
    <>
      <WindowedLog
        className="dm-list-scroll"
        rowClassName="dm-list__row"
        items={messages}
        itemKey={messageKey}
        estimateSize={estimate}
        renderItem={renderRow}
        hasMore={hasMore}
        loadMore={loadMore}
        before={
          messages.length === 0 && !hasMore ? (
            <p className="chat-empty">
              {t('chat.noMessages', 'No messages yet. Start the conversation!')}
            </p>
          ) : (
            messages.length > 0 &&
            hasMore && (
              <button type="button" className="message-list__more" onClick={loadMore}>
                {t('chat.loadMore')}
              </button>
            )
          )
        }
      />
      {menu && (
        <DmMessageMenu
          message={menu.message}
          own={menu.message.userId === me?.id}
          x={menu.x}
          y={menu.y}
          onDelete={onDelete}
          onClose={() => setMenu(null)}
        />
      )}
    </>
  );
}
