import { useServerStore } from '../servers/useServerStore';
import { useT } from '../shell/i18n/useT';
import { ArrowLeftIcon, PinIcon, UsersIcon } from './chatIcons';

export interface ChannelHeaderProps {
  name: string;
  topic?: string | null;
  pinsOpen: boolean;
  onTogglePins: () => void;
}

/** The open channel's bar: back, name and topic, pins, member count and the member list switch. */
export function ChannelHeader({ name, topic, pinsOpen, onTogglePins }: ChannelHeaderProps) {
  const t = useT();
  const memberCount = useServerStore((s) => s.members.length);
  const showMembers = useServerStore((s) => s.showMemberList);
  return (
    <header className="channel-header">
      <button
        type="button"
        className="icon-button channel-header__button"
        aria-label={t('common.back')}
        onClick={() => useServerStore.getState().setActiveChannel(null)}
      >
        <ArrowLeftIcon size={18} />
      </button>
      <h2 className="channel-header__name"># {name}</h2>
      {topic && <span className="channel-header__topic">{topic}</span>}
      <span className="channel-header__spacer" />
      <button
        type="button"
        className="icon-button channel-header__button"
        aria-label={t('chat.pinnedToggle')}
        aria-pressed={pinsOpen}
        onClick={onTogglePins}
      >
        <PinIcon size={16} />
      </button>
      <span className="channel-header__members">
        <span className="channel-header__dot" aria-hidden="true" />
        {memberCount}
      </span>
      <button
        type="button"
        className="icon-button channel-header__button"
        aria-label={t('chat.toggleMembers')}
        aria-pressed={showMembers}
        onClick={() => useServerStore.getState().toggleMemberList()}
      >
        <UsersIcon size={16} />
      </button>
    </header>
  );
}
