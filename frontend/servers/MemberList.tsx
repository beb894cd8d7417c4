import { useMemo, useState, type MouseEvent, type ReactNode } from 'react';
import { UserProfilePopover } from '../profile/UserProfilePopover';
import { useAuthStore } from '../session/useAuthStore';
import { useT } from '../shell/i18n/useT';
import { Spinner } from '../shell/ui/Spinner';
import { WindowedList } from '../shell/ui/WindowedList';
import { MemberContextMenu } from '../social/MemberContextMenu';
import { ListLoadFailed } from './ListLoadFailed';
import { groupMembers, voiceMap } from './memberGroups';
import { MemberRow } from './MemberRow';
import { memberDisplayName, type ServerMember } from './types';
import { useServerStore } from './useServerStore';
import './servers.css';

type Popup =
  | { kind: 'menu'; member: ServerMember; x: number; y: number }
  | { kind: 'profile'; userId: string; x: number; y: number };

// A member row without a second line, and one with it; every row is measured once shown.
const ROW_HEIGHT = 52;
const ROW_WITH_LINE_HEIGHT = 64;

const memberKey = (member: ServerMember) => member.id;
const estimateMember = (member: ServerMember) =>
  member.user?.currentActivity || member.user?.customStatus ? ROW_WITH_LINE_HEIGHT : ROW_HEIGHT;

function Group({
  title,
  lang,
  members,
  row,
  scroller,
  layoutKey,
  onHeight,
}: {
  title: string;
  /** The title's own language, where it is a fixed text (its capitals follow that language). */
  lang?: string;
  members: ServerMember[];
  row: (member: ServerMember) => ReactNode;
  scroller: HTMLElement | null;
  layoutKey: unknown;
  onHeight: (height: number) => void;
}) {
  return (
    <section className="member-list__group" aria-label={title}>
      <h3 className="member-list__group-title" lang={lang}>
        {title} <span className="member-list__count">{members.length}</span>
      </h3>
      <WindowedList
        scroller={scroller}
        className="member-list__rows"
        items={members}
        itemKey={memberKey}
        estimateSize={estimateMember}
        renderItem={row}
        layoutKey={layoutKey}
        onHeight={onHeight}
      />
    </section>
  );
}

/** The members of the selected server: in voice, online and offline, each group shown when filled. */
export function MemberList() {
  const t = useT();
  const members = useServerStore((s) => s.members);
  const loading = useServerStore((s) => s.membersLoading);
  const failed = useServerStore((s) => s.failedLists.includes('members'));
  const channels = useServerStore((s) => s.channels);
  const participants = useServerStore((s) => s.voiceChannelParticipants);
  const ownerId = useServerStore((s) => s.servers.find((x) => x.id === s.activeServerId)?.ownerId);
  const meId = useAuthStore((s) => s.user?.id);
  const [popup, setPopup] = useState<Popup | null>(null);
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);
  // The groups share the scroller: when one changes height, the ones below it move.
  const [heights, setHeights] = useState({ active: 0, online: 0, offline: 0 });
  const told = useMemo(() => {
    const of = (group: keyof typeof heights) => (height: number) =>
      setHeights((now) => (now[group] === height ? now : { ...now, [group]: height }));
    return { active: of('active'), online: of('online'), offline: of('offline') };
  }, []);

  // A failed load with no member held: a count of 0 would say the server has nobody.
  const unknown = loading || (failed && members.length === 0);
  const voice = voiceMap(participants, channels);
  const groups = groupMembers(members, voice);
  const open = (member: ServerMember, event: MouseEvent) =>
    setPopup({ kind: 'profile', userId: member.userId, x: event.clientX, y: event.clientY });
  const menu = (member: ServerMember, event: MouseEvent) =>
    setPopup({ kind: 'menu', member, x: event.clientX, y: event.clientY });
  const row = (member: ServerMember, extra: { voiceChannel?: string; offline?: boolean } = {}) => (
    <MemberRow member={member} onOpen={open} onMenu={menu} {...extra} />
  );

  return (
    <div className="member-list" ref={setScroller}>
      <header className="member-list__header">
        <h2 className="member-list__title">{t('memberList.title', 'Members')}</h2>
        {!unknown && (
          <span className="member-list__count">{groups.active.length + groups.online.length}</span>
        )}
      </header>
      {loading && (
        <p className="member-list__loading" role="status">
          <Spinner size={14} />
          <span>{t('common.loading')}</span>
        </p>
      )}
      {!loading && failed && members.length === 0 && (
        <ListLoadFailed text={t('memberList.loadFailed', 'The members could not be loaded.')} />
      )}
      {groups.active.length > 0 && (
        <Group
          title={t('memberList.active', 'Active')}
          lang="en"
          members={groups.active}
          row={(m) => row(m, { voiceChannel: voice.get(m.userId) })}
          scroller={scroller}
          layoutKey={0}
          onHeight={told.active}
        />
      )}
      {groups.online.length > 0 && (
        <Group
          title={t('memberList.online')}
          members={groups.online}
          row={(m) => row(m)}
          scroller={scroller}
          layoutKey={heights.active}
          onHeight={told.online}
        />
      )}
      {groups.offline.length > 0 && (
        <Group
          title={t('memberList.offline')}
          members={groups.offline}
          row={(m) => row(m, { offline: true })}
          scroller={scroller}
          layoutKey={`${heights.active} ${heights.online}`}
          onHeight={told.offline}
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
