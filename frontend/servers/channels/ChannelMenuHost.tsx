import { Suspense, useState } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { serverService } from '../serverService';
import type { Channel } from '../types';
import { useServerStore } from '../useServerStore';
import type { ColourTarget } from './ChannelContextMenu';
import {
  ChannelContextMenu,
  ChannelSettingsModal,
  ColorPalettePopup,
  VoiceMergeDialog,
} from './lazyChannelParts';

export interface ChannelMenuAt {
  channelId: string;
  x: number;
  y: number;
}

export interface ChannelMenuHostProps {
  menu: ChannelMenuAt | null;
  onCloseMenu: () => void;
  /** Opens the post editor of a board channel. */
  onEditPost?: (channel: Channel) => void;
}

/** What a channel's menu opens: the menu itself, the colour popup, the settings and the merge. */
export function ChannelMenuHost({ menu, onCloseMenu, onEditPost }: ChannelMenuHostProps) {
  const t = useT();
  const channels = useServerStore((s) => s.channels);
  const voiceChannelId = useVoiceStore((s) => s.activeVoiceChannelId);
  const [editing, setEditing] = useState<Channel | null>(null);
  const [palette, setPalette] = useState<(ChannelMenuAt & { target: ColourTarget }) | null>(null);
  const [merging, setMerging] = useState(false);
  const menuChannel = menu && channels.find((c) => c.id === menu.channelId);
  const paletteChannel = palette && channels.find((c) => c.id === palette.channelId);

  const pickColour = async (channel: Channel, target: ColourTarget, colour: string | null) => {
    const field = target === 'card' ? 'cardColor' : 'textColor';
    setPalette(null);
    try {
      await serverService.updateChannel(channel.serverId, channel.id, { [field]: colour });
      useServerStore.getState().updateChannel(channel.id, { [field]: colour });
    } catch {
      toast.error(t('common.error'));
    }
  };

  return (
    <Suspense fallback={null}>
      {menu && menuChannel && (
        <ChannelContextMenu
          channel={menuChannel}
          x={menu.x}
          y={menu.y}
          onClose={onCloseMenu}
          onEditChannel={setEditing}
          onPickColor={(target, channelId) => setPalette({ ...menu, channelId, target })}
          onMerge={() => setMerging(true)}
          onEditPost={onEditPost}
        />
      )}
      {palette && paletteChannel && (
        <ColorPalettePopup
          x={palette.x}
          y={palette.y}
          current={palette.target === 'card' ? paletteChannel.cardColor : paletteChannel.textColor}
          onSelect={(colour) => void pickColour(paletteChannel, palette.target, colour)}
          onClose={() => setPalette(null)}
        />
      )}
      {editing && (
        <ChannelSettingsModal
          open
          onClose={() => setEditing(null)}
          channelId={editing.id}
          channelName={editing.name}
          channelTopic={editing.topic}
          serverId={editing.serverId}
        />
      )}
      {merging && voiceChannelId && (
        <VoiceMergeDialog onClose={() => setMerging(false)} sourceChannelId={voiceChannelId} />
      )}
    </Suspense>
  );
}
