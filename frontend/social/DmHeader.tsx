import type { ReactNode } from 'react';
import type { DmChannel } from '../chat/types';
import { DecoratedAvatar } from '../profile/DecoratedAvatar';
import { useT } from '../shell/i18n/useT';
import { Tooltip } from '../shell/ui/Tooltip';
import { dmHeaderTitle, isGroupDm, otherMembers } from './dmNames';
import { UserPlusIcon } from './socialIcons';

export interface DmHeaderProps {
  channel: DmChannel;
  meId: string | undefined;
  /** The call button (the direct-calls area supplies its action). */
  callButton: ReactNode;
  addOpen: boolean;
  onToggleAdd: () => void;
}

/** The conversation's title, the call button and the add-member button. */
export function DmHeader({ channel, meId, callButton, addOpen, onToggleAdd }: DmHeaderProps) {
  const t = useT();
  const others = otherMembers(channel, meId);
  const isGroup = isGroupDm(channel);
  const single = !isGroup ? others[0] : undefined;
  const addLabel = t('groupDm.addMember', 'Add Member');
  const title = dmHeaderTitle(channel, meId);
  return (
    <header className="dm-header">
      {single && (
        <DecoratedAvatar
          src={single.avatarUrl}
          alt={title}
          size="sm"
          decoration={single.activeAvatarDecoration}
        />
      )}
      <h2 className="dm-header__title">{title}</h2>
      {isGroup && (
        <span className="dm-header__members">
          {t('groupDm.members', 'Members ({{count}})', { count: channel.members.length })}
        </span>
      )}
      <span className="dm-header__spacer" />
      {callButton}
      <Tooltip content={addLabel}>
        <button
          type="button"
          className="icon-button dm-header__button"
          aria-label={addLabel}
          aria-expanded={addOpen}
          onClick={onToggleAdd}
        >
          <UserPlusIcon size={18} />
        </button>
      </Tooltip>
    </header>
  );
}
