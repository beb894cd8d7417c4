import clsx from 'clsx';
import type { ReactNode } from 'react';
import { useT } from '../shell/i18n/useT';
import { Tooltip } from '../shell/ui/Tooltip';
import { EditIcon, PinIcon, ReplyIcon, TrashIcon } from './chatIcons';
import { QUICK_REACTIONS } from './quickReactions';
import { TwemojiImage } from './TwemojiImage';

export interface MessageActionsProps {
  messageId: string;
  isOwn: boolean;
  isPinned: boolean;
  showPinButton: boolean;
  onReaction: (id: string, emoji: string) => void;
  onReply: (id: string) => void;
  onEdit: () => void;
  onDelete: (id: string) => void;
  onPin: (id: string) => void;
  onUnpin: (id: string) => void;
}

function ActionButton({
  label,
  onClick,
  children,
  danger = false,
}: {
  label: string;
  onClick: () => void;
  children: ReactNode;
  danger?: boolean;
}) {
  return (
    <Tooltip content={label}>
      <button
        type="button"
        className={clsx(
          'icon-button message-actions__button',
          danger && 'message-actions__button--danger',
        )}
        aria-label={label}
        onClick={onClick}
      >
        {children}
      </button>
    </Tooltip>
  );
}

/** The hover bar of a message: quick reactions, reply, pin, and edit and delete of one's own. */
export function MessageActions({
  messageId,
  isOwn,
  isPinned,
  showPinButton,
  onReaction,
  onReply,
  onEdit,
  onDelete,
  onPin,
  onUnpin,
}: MessageActionsProps) {
  const t = useT();
  return (
    <div className="message-actions">
      {QUICK_REACTIONS.map((emoji) => (
        <ActionButton key={emoji} label={emoji} onClick={() => onReaction(messageId, emoji)}>
          <TwemojiImage emoji={emoji} size={18} />
        </ActionButton>
      ))}
      <ActionButton label={t('contextMenu.reply')} onClick={() => onReply(messageId)}>
        <ReplyIcon />
      </ActionButton>
      {showPinButton && (
        <ActionButton
          label={isPinned ? t('pinning.unpin') : t('pinning.pin')}
          onClick={() => (isPinned ? onUnpin(messageId) : onPin(messageId))}
        >
          <PinIcon fill={isPinned ? 'currentColor' : 'none'} />
        </ActionButton>
      )}
      {isOwn && (
        <>
          <ActionButton label={t('common.edit')} onClick={onEdit}>
            <EditIcon />
          </ActionButton>
          <ActionButton label={t('common.delete')} onClick={() => onDelete(messageId)} danger>
            <TrashIcon />
          </ActionButton>
        </>
      )}
    </div>
  );
}
