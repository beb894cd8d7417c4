import { useCallback, useEffect, useMemo, useState, type MouseEvent } from 'react';
import type { DmChannel } from '../chat/types';
import { useMessageStore } from '../chat/useMessageStore';
import { useAuthStore } from '../session/useAuthStore';
import { useT } from '../shell/i18n/useT';
import { Tooltip } from '../shell/ui/Tooltip';
import { DmContextMenu } from './DmContextMenu';
import { DmListEntry } from './DmListEntry';
import { otherMembers, sortDmChannels } from './dmNames';
import { GroupDmDialog } from './GroupDmDialog';
import { reloadDmChannels } from './socialEvents';
import { PlusIcon } from './socialIcons';
import './dmList.css';

export interface DmListProps {
  onSelect: (channelId: string) => void;
}

type Menu = { channelId: string; x: number; y: number };

/** The user's direct conversations, newest first, with group creation. */
export function DmList({ onSelect }: DmListProps) {
  const t = useT();
  const meId = useAuthStore((s) => s.user?.id);
  const channels = useMessageStore((s) => s.dmChannels);
  const unread = useMessageStore((s) => s.dmUnreadCounts);
  const activeId = useMessageStore((s) => s.activeDmChannelId);
  const [menu, setMenu] = useState<Menu | null>(null);
  const [groupOpen, setGroupOpen] = useState(false);
  const sorted = useMemo(() => sortDmChannels(channels), [channels]);
  const menuChannel = menu && channels.find((c) => c.id === menu.channelId);

  useEffect(() => {
    void reloadDmChannels();
  }, []);

  const openMenu = useCallback(
    (channel: DmChannel, event: MouseEvent) => {
      event.preventDefault();
      if (otherMembers(channel, meId).length > 0)
        setMenu({ channelId: channel.id, x: event.clientX, y: event.clientY });
    },
    [meId],
  );

  const createLabel = t('groupDm.createGroup', 'Create Group DM');
  return (
    <nav className="dm-list" aria-label={t('nav.directMessages', 'Direct Messages')}>
      <header className="dm-list__header">
        <span>{t('nav.directMessages', 'Direct Messages')}</span>
        <Tooltip content={createLabel}>
          <button
            type="button"
            className="dm-list__create"
            aria-label={createLabel}
            onClick={() => setGroupOpen(true)}
          >
            <PlusIcon size={16} />
          </button>
        </Tooltip>
      </header>
      {sorted.length === 0 ? (
        <p className="dm-list__empty">{t('chat.noDmChannels', 'No direct messages yet')}</p>
      ) : (
        <ul className="dm-list__entries">
          {sorted.map((channel) => (
            <DmListEntry
              key={channel.id}
              channel={channel}
              meId={meId}
              unread={unread[channel.id] ?? 0}
              active={channel.id === activeId}
              onSelect={onSelect}
              onMenu={openMenu}
            />
          ))}
        </ul>
      )}
      {menuChannel && menu && (
        <DmContextMenu
          channel={menuChannel}
          meId={meId}
          x={menu.x}
          y={menu.y}
          onClose={() => setMenu(null)}
        />
      )}
      {groupOpen && <GroupDmDialog onClose={() => setGroupOpen(false)} />}
    </nav>
  );
}
