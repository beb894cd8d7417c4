import { ChatIcon, ArrowLeftIcon, UsersIcon } from '../voiceIcons';
import { useT } from '../../shell/i18n/useT';

export interface VoiceChannelHeaderProps {
  channelName: string;
  participantCount: number;
  chatOpen: boolean;
  onBack: () => void;
  onToggleChat: () => void;
}

export function VoiceChannelHeader(props: VoiceChannelHeaderProps) {
  const t = useT();
  return (
    <header className="voice-header">
      <button
        type="button"
        className="icon-button voice-header__back"
        aria-label={t('common.back')}
        onClick={props.onBack}
      >
        <ArrowLeftIcon size={18} />
      </button>
      <h2 className="voice-header__name">{props.channelName}</h2>
      <span className="voice-header__count" aria-label="participants">
        <UsersIcon size={14} />
        {props.participantCount}
      </span>
      <button
        type="button"
        className="icon-button voice-header__chat"
        title="Sohbet"
        aria-label="Sohbet"
        aria-pressed={props.chatOpen}
        onClick={props.onToggleChat}
      >
        <ChatIcon size={16} />
      </button>
    </header>
  );
}
