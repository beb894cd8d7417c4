import type { Message } from '../chat/types';
import { copyText } from '../shell/clipboard';
import { useT } from '../shell/i18n/useT';
import { ContextMenu, type MenuItem } from '../shell/ui/ContextMenu';
import { toast } from '../shell/feedback/useToastStore';

export interface DmMessageMenuProps {
  message: Message;
  own: boolean;
  x: number;
  y: number;
  onDelete: (message: Message) => void;
  onClose: () => void;
}

/** The menu of a DM message: copy its text or id; delete one's own. */
export function DmMessageMenu({ message, own, x, y, onDelete, onClose }: DmMessageMenuProps) {
  const t = useT();
  const copy = (text: string) => async () => {
    if (text !== '' && (await copyText(text))) toast.success(t('common.copied', 'Copied!'));
  };
  const items: MenuItem[] = [
    {
      label: t('contextMenu.copyText'),
      hidden: !message.content,
      onClick: () => void copy(message.content)(),
    },
    {
      label: t('contextMenu.copyMessageId', 'Copy Message ID'),
      onClick: () => void copy(message.id)(),
    },
    {
      label: t('contextMenu.deleteMessage', 'Delete Message'),
      danger: true,
      separator: true,
      hidden: !own,
      onClick: () => onDelete(message),
    },
  ];
  return <ContextMenu x={x} y={y} items={items} onClose={onClose} />;
}
