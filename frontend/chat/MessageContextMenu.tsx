import { copyText } from '../shell/clipboard';
import { useT } from '../shell/i18n/useT';
import { ContextMenu, type MenuItem } from '../shell/ui/ContextMenu';
import { CopyIcon, EditIcon, ReplyIcon, TrashIcon } from './chatIcons';
import type { Message } from './types';

export interface MessageContextMenuProps {
  message: Message;
  isOwn: boolean;
  onReply: () => void;
  onEdit: () => void;
  onDelete: () => void;
  x: number;
  y: number;
  onClose: () => void;
}

/** The right-click menu of a message: reply and copy for all, edit and delete for one's own. */
export function MessageContextMenu({
  message,
  isOwn,
  onReply,
  onEdit,
  onDelete,
  x,
  y,
  onClose,
}: MessageContextMenuProps) {
  const t = useT();
  const items: MenuItem[] = [
    { label: t('contextMenu.reply'), icon: <ReplyIcon />, onClick: onReply },
    {
      label: t('contextMenu.copyText'),
      icon: <CopyIcon />,
      // A refused copy shows nothing and changes nothing.
      onClick: () => void copyText(message.content ?? '').catch(() => false),
    },
    { separator: true },
    { label: t('contextMenu.edit'), icon: <EditIcon />, onClick: onEdit, hidden: !isOwn },
    {
      label: t('contextMenu.delete'),
      icon: <TrashIcon />,
      onClick: onDelete,
      danger: true,
      hidden: !isOwn,
    },
  ];
  return <ContextMenu x={x} y={y} items={items} onClose={onClose} />;
}
