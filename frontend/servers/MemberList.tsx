import { useState, type MouseEvent, type ReactNode } from 'react';
import { ChunkedList } from '../shell/ui/ChunkedList';
import { UserProfilePopover } from '../profile/UserProfilePopover';
import { useAuthStore } from '../session/useAuthStore';
import { useT } from '../shell/i18n/useT';
import { MemberContextMenu } from '../social/MemberContextMenu';
import { groupMembers, voiceMap } from './memberGroups';
import { MemberRow } from './MemberRow';
import { memberDisplayName, type ServerMember } from './types';
import { useServerStore } from './useServerStore';
import './servers.css';

type Popup =
  | { kind: 'menu'; member: ServerMember; x: number; y: number }
  | { kind: 'profile'; userId: string; x: number; y: number };

// A member row without a second line; taller rows are measured once shown.
const ROW_HEIGHT = 52;

function Group({
  title,
  members,
  row,
}: {
  title: string;
  members: ServerMember[];
  row: (member: ServerMember) => ReactNode;
}) {
  return (
    <section className="member-list__group" aria-label={title}>
      <h3 className="member-list__group-title">
        {title} <span className="member-list__count">{members.length}</span>
      </h3>
      <ChunkedList
        className="member-list__rows"
        items={members}
        renderItem={row}
        estimatedRowHeight={ROW_HEIGHT}
      />
    </section>
  );
}

/** The members of the selected server: in voice, online and offline, each group shown when filled. */
export function MemberList() {
  const t = useT();
  const members = useServerStore((s) => s.members);
  const channels = useServerStore((s) => s.channels);
  const participants = useServerStore((s) => s.voiceChannelParticipants);
  const ownerId = useServerStore((s) => s.servers.find((x) => x.id === s.activeServerId)?.ownerId);
  const meId = useAuthStore((s) => s.user?.id);
  const [popup, setPopup] = useState<Popup | null>(null);

  const voice = voiceMap(participants, channels);
  const groups = groupMembers(members, voice);
  const open = (member: ServerMember, event: MouseEvent) =>
    setPopup({ kind: 'profile', userId: member.userId, x: event.clientX, y: event.clientY });
  const menu = (member: ServerMember, event: MouseEvent) =>
    setPopup({ kind: 'menu', member, x: event.clientX, y: event.clientY });
  const row = (member: ServerMember, extra: { voiceChannel?: string; offline?: boolean } = {}) => (
    <MemberRow key={member.id} member={member} onOpen={open} onMenu={menu} {...extra} />
  );

  return (
    <div className="member-list">
      <header className="member-list__header">
        <h2 className="member-list__title">{t('memberList.title', 'Members')}</h2>
        <span className="member-list__count">{groups.active.length + groups.online.length}</span>
      </header>
      {groups.active.length > 0 && (
        <Group
          title={t('memberList.active', 'Active')}
          members={groups.active}
          row={(m) => row(m, { voiceChannel: voice.get(m.userId) })}
        />
      )}
      {groups.online.length > 0 && (
        <Group title={t('memberList.online')} members={groups.online} row={(m) => row(m)} />
      )}
      {groups.offline.length > 0 && (
        <Group
          title={t('memberList.offline')}
          members={groups.offline}
          row={(m) => row(m, { offline: true })}
        />
      )}
      {popup?.kind === 'profile' && (
        <UserProfilePopover
          userId={popup.userId}
          x={popup.x}
          y={popup.y}
          onClose={() => setPopup(null)}
        />
      )}
      {popup?.kind === 'menu' && (
        <MemberContextMenu
          userId={popup.member.userId}
          username={popup.member.user?.username ?? ''}
          displayName={memberDisplayName(popup.member)}
          isServerOwner={!!meId && ownerId === meId}
          targetIsOwner={popup.member.userId === ownerId}
          x={popup.x}
          y={popup.y}
          onClose={() => setPopup(null)}
        />
      )}
    </div>
  );
}
