import { AnimatePresence, motion } from 'framer-motion';
import { useEffect, useState } from 'react';
import { useT } from '../shell/i18n/useT';
import { Avatar } from '../shell/ui/Avatar';
import { CloseIcon } from '../shell/ui/icons';
import { Spinner } from '../shell/ui/Spinner';
import { PinIcon } from './chatIcons';
import { formatPinTime } from './format';
import { messageService } from './messageService';
import { toastRefusal } from './pinRefusal';
import type { Message } from './types';
import { useLocale } from '../shell/i18n/useLocale';

export interface PinnedMessagesPanelProps {
  channelId: string;
  isOpen: boolean;
  onClose: () => void;
  /** Shows a pinned message in the channel's list. */
  onJump?: (messageId: string) => void;
  /** Whether the user may unpin (manage messages); without it the entries have no unpin button. */
  canUnpin?: boolean;
}

interface PinnedEntryProps {
  message: Message;
  /** Absent when the user may not unpin. */
  onUnpin?: () => void;
  onJump?: (messageId: string) => void;
}

function PinnedEntry({ message, onUnpin, onJump }: PinnedEntryProps) {
  const t = useT();
  const locale = useLocale();
  const name = message.user?.displayName || message.user?.username || 'Unknown';
  const count = message.attachments?.length ?? 0;
  return (
    <li className="pinned-entry">
      <div className="pinned-entry__head">
        <Avatar src={message.user?.avatarUrl} alt={name} size="xs" />
        <span className="pinned-entry__name">{name}</span>
        <time className="pinned-entry__time">{formatPinTime(message.createdAt, locale)}</time>
        {onUnpin && (
          <button
            type="button"
            className="icon-button pinned-entry__unpin"
            aria-label={t('pinning.unpin')}
            title={t('pinning.unpin')}
            onClick={onUnpin}
          >
            <CloseIcon size={12} />
          </button>
        )}
      </div>
      {onJump ? (
        <button
          type="button"
          className="pinned-entry__text pinned-entry__jump"
          title={t('pinning.jumpTo', 'Jump to message')}
          onClick={() => onJump(message.id)}
        >
          {message.content || `[${count} attachment(s)]`}
        </button>
      ) : (
        <p className="pinned-entry__text">{message.content || `[${count} attachment(s)]`}</p>
      )}
      {message.pinnedAt && (
        <span className="pinned-entry__pinned">
          <PinIcon size={10} fill="currentColor" /> {formatPinTime(message.pinnedAt, locale)}
        </span>
      )}
    </li>
  );
}

/** The list of one opening of the panel: a spinner until the pins are loaded. */
function PinnedList({
  channelId,
  onJump,
  canUnpin,
}: {
  channelId: string;
  onJump?: (messageId: string) => void;
  canUnpin: boolean;
}) {
  const t = useT();
  const [list, setList] = useState<Message[] | null>(null);

  useEffect(() => {
    let live = true;
    messageService.getPinnedMessages(channelId).then(
      (pins) => live && setList(Array.isArray(pins) ? pins : []),
      () => live && setList([]),
    );
    return () => {
      live = false;
    };
  }, [channelId]);

  const unpin = (id: string) =>
    messageService.unpinMessage(id).then(
      () => setList((l) => l && l.filter((m) => m.id !== id)),
      (error: unknown) => toastRefusal(error),
    );

  if (list === null)
    return (
      <div className="pinned-panel__loading">
        <Spinner size={20} />
      </div>
    );
  if (list.length === 0)
    return (
      <div className="pinned-panel__empty">
        <PinIcon size={28} />
        <p>{t('pinning.noPinnedMessages')}</p>
      </div>
    );
  return (
    <ul className="pinned-panel__list">
      {list.map((message) => (
        <PinnedEntry
          key={message.id}
          message={message}
          onUnpin={canUnpin ? () => void unpin(message.id) : undefined}
          onJump={onJump}
        />
      ))}
    </ul>
  );
}

/**
 * The side panel of a channel's pinned messages. Each opening (and each channel while open)
 * loads the pins afresh; pin events do not change an open panel.
 */
export function PinnedMessagesPanel({
  channelId,
  isOpen,
  onClose,
  onJump,
  canUnpin = false,
}: PinnedMessagesPanelProps) {
  const t = useT();
  return (
    <AnimatePresence>
      {isOpen && (
        <motion.aside
          className="pinned-panel"
          aria-label={t('pinning.pinnedMessages')}
          initial={{ x: 320, opacity: 0 }}
          animate={{ x: 0, opacity: 1 }}
          exit={{ x: 320, opacity: 0 }}
          transition={{ duration: 0.2 }}
        >
          <header className="pinned-panel__header">
            <h3>{t('pinning.pinnedMessages')}</h3>
            <button
              type="button"
              className="icon-button"
              aria-label={t('common.close')}
              onClick={onClose}
            >
              <CloseIcon size={14} />
            </button>
          </header>
          <PinnedList key={channelId} channelId={channelId} onJump={onJump} canUnpin={canUnpin} />
        </motion.aside>
      )}
    </AnimatePresence>
  );
}
