import { useEffect, useState } from 'react';
import { useT } from '../../shell/i18n/useT';
import { MicIcon } from '../../shell/ui/icons';
import { Tooltip } from '../../shell/ui/Tooltip';
import { MicrophoneNote } from '../../voice/MicrophoneNote';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { MicOffIcon, PhoneOffIcon } from './callIcons';
import { callDuration } from './callTimer';
import { useDmCall } from './useDmCall';
import './calls.css';

/** The running time of the call, refreshed every second. */
function CallClock() {
  const connectedAt = useVoiceStore((s) => s.dmCallConnectedAt);
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = setInterval(() => setNow(Date.now()), 1000);
    return () => clearInterval(timer);
  }, []);
  return <span className="dm-call-bar__time">{callDuration(connectedAt, now)}</span>;
}

/** The call of the open conversation, while it is outgoing or running: time, mute, hang up. */
export function DmCallBar({ dmChannelId }: { dmChannelId: string }) {
  const t = useT();
  const { dmCallChannelId, dmCallState, endCall, toggleMute } = useDmCall();
  const isMuted = useVoiceStore((s) => s.isMuted);
  if (dmCallChannelId !== dmChannelId) return null;
  if (dmCallState !== 'calling' && dmCallState !== 'active') return null;

  const muteLabel = isMuted ? t('dmCall.unmute') : t('dmCall.mute');
  return (
    <div className="dm-call-bar" role="status">
      <span className="dm-call-bar__dot" aria-hidden="true" />
      {dmCallState === 'calling' ? (
        <span className="dm-call-bar__time">{t('dmCall.calling')}</span>
      ) : (
        <CallClock />
      )}
      {dmCallState === 'active' && <MicrophoneNote className="dm-call-bar__note" />}
      <div className="dm-call-bar__controls">
        {dmCallState === 'active' && (
          <Tooltip content={muteLabel}>
            <button
              type="button"
              className="dm-call-bar__button"
              aria-label={muteLabel}
              aria-pressed={isMuted}
              onClick={toggleMute}
            >
              {isMuted ? <MicOffIcon size={16} /> : <MicIcon size={16} />}
            </button>
          </Tooltip>
        )}
        <Tooltip content={t('dmCall.endCall')}>
          <button
            type="button"
            className="dm-call-bar__button dm-call-bar__button--end"
            aria-label={t('dmCall.endCall')}
            onClick={() => void endCall()}
          >
            <PhoneOffIcon size={16} />
          </button>
        </Tooltip>
      </div>
    </div>
  );
}
