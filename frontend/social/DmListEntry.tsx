import clsx from 'clsx';
import { memo, type MouseEvent } from 'react';
import type { DmChannel } from '../chat/types';
import { previewLine } from '../chat/messagePreview';
import { DecoratedAvatar } from '../profile/DecoratedAvatar';
import { DisplayName } from '../profile/DisplayName';
import { dmListTitle, isGroupDm, otherMembers } from './dmNames';
import { UsersIcon } from './socialIcons';

export interface DmListEntryProps {
  channel: DmChannel;
  meId: string | undefined;
  unread: number;
  active: boolean;
  onSelect: (id: string) => void;
  onMenu: (channel: DmChannel, event: MouseEvent) => void;
}

/** One DM of the list: avatar or group badge, title, last line and unread count. */
export const DmListEntry = memo(function DmListEntry({
  channel,
  meId,
  unread,
  active,
  onSelect,
  onMenu,
}: DmListEntryProps) {
  const others = otherMembers(channel, meId);
  const first = others[0];
  const isGroup = isGroupDm(channel);
  const title = dmListTitle(channel, meId);
  return (
    <li>
      <button
        type="button"
        className={clsx('dm-entry', active && 'dm-entry--active', unread > 0 && 'dm-entry--unread')}
        aria-current={active ? 'true' : undefined}
        onClick={() => onSelect(channel.id)}
        onContextMenu={(event) => onMenu(channel, event)}
      >
        {isGroup ? (
          <span className="dm-entry__group" aria-hidden="true">
            <UsersIcon size={14} />
            {channel.members.length}
          </span>
        ) : (
          <DecoratedAvatar
            src={first?.avatarUrl}
            alt={title}
            size="sm"
            decoration={first?.activeAvatarDecoration}
          />
        )}
        <span className="dm-entry__text">
          <DisplayName
            name={title}
            nameColor={first?.activeNameColor}
            namePlate={first?.activeNamePlate}
            className="dm-entry__title"
          />
          {channel.lastMessage?.content && (
            <span className="dm-entry__last">{previewLine(channel.lastMessage.content)}</span>
          )}
        </span>
        {unread > 0 && (
          <span className="dm-entry__badge" aria-label={`${unread}`}>
            {unread > 99 ? '99+' : unread}
          </span>
        )}
      </button>
    </li>
  );
});
