import { useEffect } from 'react';
import { useServerStore } from '../servers/useServerStore';
import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { CloseIcon } from '../shell/ui/icons';
import { shownParticipant, voiceServerView } from './serverView';
import { useVoice } from './useVoice';
import { useVoiceStore } from './useVoiceStore';
import { prefetchVoiceToken } from './voiceSession';
import { ArrowLeftIcon } from './voiceIcons';
import './voiceJoin.css';

export interface VoiceJoinViewProps {
  channelId: string;
  channelName: string;
  connectionError: string | null;
}

/** A voice or video channel the user is not in: the join button and the last join's error. */
export function VoiceJoinView({ channelId, channelName, connectionError }: VoiceJoinViewProps) {
  const t = useT();
  const { connect, isConnecting } = useVoice();
  // The token is on its way while the user looks at the channel: the join does not wait for it.
  useEffect(() => prefetchVoiceToken(channelId), [channelId]);
  const inRoom = useServerStore((s) => s.voiceChannelParticipants[channelId]);
  const members = useServerStore((s) => s.members);
  const names = (inRoom ?? []).map((id) => shownParticipant(members, id).name);
  return (
    <div className="voice-join">
      <header className="voice-join__header">
        <button
          type="button"
          className="icon-button voice-join__back"
          aria-label={t('common.back')}
          onClick={() => voiceServerView.setActiveChannel(null)}
        >
          <ArrowLeftIcon size={18} />
        </button>
        <h2 className="voice-join__title">{channelName}</h2>
      </header>
      <div className="voice-join__body">
        <h3 className="voice-join__name">{channelName}</h3>
        {names.length > 0 ? (
          <p className="voice-join__people">{names.join(', ')}</p>
        ) : (
          <p className="voice-join__empty">{t('voice.noOneInChannel')}</p>
        )}
        {connectionError && (
          <div className="voice-join__error" role="alert">
            <span>{connectionError}</span>
            <button
              type="button"
              aria-label={t('common.close')}
              onClick={() => useVoiceStore.getState().setConnectionError(null)}
            >
              <CloseIcon size={14} />
            </button>
          </div>
        )}
        <Button
          disabled={isConnecting}
          onPointerEnter={() => prefetchVoiceToken(channelId)}
          onFocus={() => prefetchVoiceToken(channelId)}
          onClick={() => void connect(channelId)}
        >
          {isConnecting ? t('common.loading') : t('voice.joinVoice')}
        </Button>
      </div>
    </div>
  );
}
