import clsx from 'clsx';
import type { MouseEvent } from 'react';
import { DecoratedAvatar } from '../profile/DecoratedAvatar';
import { DisplayName } from '../profile/DisplayName';
import { PLATED_NAME_CLASS, PlatedRow } from '../profile/PlatedRow';
import { isStreaming } from './memberGroups';
import { memberDisplayName, type ServerMember } from './types';

export interface MemberRowProps {
  member: ServerMember;
  /** The voice channel the member is in, for the members of the Active group. */
  voiceChannel?: string;
  offline?: boolean;
  onOpen: (member: ServerMember, event: MouseEvent) => void;
  onMenu: (member: ServerMember, event: MouseEvent) => void;
}

/** One member: avatar, name and the lines that say what they are doing. */
export function MemberRow({
  member,
  voiceChannel,
  offline = false,
  onOpen,
  onMenu,
}: MemberRowProps) {
  const user = member.user;
  if (!user) return null;
  const name = memberDisplayName(member);
  const activity = user.currentActivity;
  const second = voiceChannel ? (
    <span className="member-row__line">
      <span aria-hidden="true">🔊</span> {voiceChannel}
    </span>
  ) : activity ? (
    <span className="member-row__line">
      <span aria-hidden="true">🎮</span> {activity}
    </span>
  ) : user.customStatus ? (
    <span className="member-row__line member-row__line--custom">{user.customStatus}</span>
  ) : null;

  return (
    <PlatedRow
      as="div"
      plate={user.activeNamePlate}
      className={clsx('member-row', offline && 'member-row--offline')}
      data-user-id={member.userId}
      onClick={(event) => onOpen(member, event)}
      onContextMenu={(event) => {
        event.preventDefault();
        onMenu(member, event);
      }}
    >
      <span className="member-row__avatar">
        <DecoratedAvatar
          src={user.avatarUrl}
          alt={name}
          size="md"
          status={user.status ?? null}
          decoration={user.activeAvatarDecoration ?? null}
        />
      </span>
      <span className="member-row__text">
        <span className={clsx('member-row__name', PLATED_NAME_CLASS)}>
          <DisplayName
            name={name}
            className=""
            nameColor={user.activeNameColor ?? null}
            namePlate={user.activeNamePlate ?? null}
          />
        </span>
        {second}
        {voiceChannel && activity && (
          <span className="member-row__line">
            <span aria-hidden="true">🎮</span> {activity}
          </span>
        )}
      </span>
      {isStreaming(user.currentActivityDetails) && (
        <span className="member-row__live" role="img" aria-label="Live">
          ●
        </span>
      )}
    </PlatedRow>
  );
}
