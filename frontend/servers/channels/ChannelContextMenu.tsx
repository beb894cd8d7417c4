import { useState } from 'react';
import { showConfirm } from '../../shell/feedback/useDialogStore';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { ContextMenu, type MenuItem } from '../../shell/ui/ContextMenu';
import { useVoiceStore } from '../../voice/useVoiceStore';
import type { Channel } from '../types';
import { useServerRights } from '../useServerRights';
import { deleteChannel, setChannelIcon } from './channelActions';
import { channelMenuRules } from './channelMenuRules';
import { ChannelIconGrid } from './ChannelIconGrid';

export type ColourTarget = 'card' | 'text';

export interface ChannelContextMenuProps {
  channel: Channel;
  x: number;
  y: number;
  onClose: () => void;
  onEditChannel: (channel: Channel) => void;
  onPickColor: (target: ColourTarget, channelId: string) => void;
  onEditPost?: (channel: Channel) => void;
  onMerge?: () => void;
}

/** The menu of a channel card: edit, colours, icon, voice merge, board post and delete. */
export function ChannelContextMenu({
  channel,
  x,
  y,
  onClose,
  onEditChannel,
  onPickColor,
  onEditPost,
  onMerge,
}: ChannelContextMenuProps) {
  const t = useT();
  const [iconsOpen, setIconsOpen] = useState(false);
  const rights = useServerRights(channel.serverId);
  const voiceChannelId = useVoiceStore((s) => s.activeVoiceChannelId);
  const rules = channelMenuRules(channel, { rights, voiceChannelId, hasMergeAction: !!onMerge });

  const chooseIcon = async (icon: string | null) => {
    try {
      await setChannelIcon(channel, icon);
      toast.success(t('common.success'));
    } catch {
      toast.error(t('common.error'));
    }
    onClose();
  };
  const askDelete = async () => {
    const yes = await showConfirm(
      t('server.deleteChannel', 'Kanalı Sil'),
      t('server.confirmDeleteChannel', `"${channel.name}" kanalını silmek istediğine emin misin?`),
    );
    if (yes) await deleteChannel(channel);
  };

  const items: MenuItem[] = [
    {
      label: t('server.editChannel', 'Kanalı Düzenle'),
      hidden: !rules.edit,
      onClick: () => onEditChannel(channel),
    },
    {
      label: t('server.cardColor', 'Kart Rengi'),
      hidden: !rules.colours,
      onClick: () => onPickColor('card', channel.id),
    },
    {
      label: t('server.textColor', 'Yazı Rengi'),
      hidden: !rules.colours,
      onClick: () => onPickColor('text', channel.id),
    },
    {
      label: t('server.changeIcon', 'Simge Değiştir'),
      hidden: !rules.icon,
      keepOpen: true,
      onClick: () => setIconsOpen((open) => !open),
    },
    { label: t('voiceMerge.title'), hidden: !rules.merge, onClick: () => onMerge?.() },
    {
      label: t('server.editPost', 'İçeriği Düzenle'),
      hidden: !rules.editPost || !onEditPost,
      onClick: () => onEditPost?.(channel),
    },
    { separator: true },
    {
      label: t('server.deleteChannel', 'Kanalı Sil'),
      danger: true,
      hidden: !rules.delete,
      onClick: () => void askDelete(),
    },
  ];

  return (
    <ContextMenu x={x} y={y} items={items} onClose={onClose}>
      {iconsOpen && (
        <ChannelIconGrid hasIcon={!!channel.icon} onChoose={(icon) => void chooseIcon(icon)} />
      )}
    </ContextMenu>
  );
}
