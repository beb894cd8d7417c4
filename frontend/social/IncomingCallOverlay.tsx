import { useEffect } from 'react';
import { useMessageStore } from '../chat/useMessageStore';
import { DecoratedAvatar } from '../profile/DecoratedAvatar';
import { useAuthStore } from '../session/useAuthStore';
import { useT } from '../shell/i18n/useT';
import { Tooltip } from '../shell/ui/Tooltip';
import { useVoiceStore } from '../voice/useVoiceStore';
import { callerOf } from './calls/caller';
import { PhoneIcon, PhoneOffIcon } from './calls/callIcons';
import { useDmCall } from './calls/useDmCall';
import { useFriendStore } from './useFriendStore';
import './calls/calls.css';

/** How long an incoming call rings before it is turned down by itself. */
export const RING_TIMEOUT_MS = 30_000;

function CallerCard({ dmChannelId, callerId }: { dmChannelId: string; callerId: string | null }) {
  const t = useT();
  const { acceptCall, rejectCall } = useDmCall();
  const channel = useMessageStore((s) => s.dmChannels.find((c) => c.id === dmChannelId));
  const ownId = useAuthStore((s) => s.user?.id);
  const friend = useFriendStore((s) =>
    callerId ? s.friends.find((f) => f.id === callerId) : undefined,
  );
  const caller = callerOf(friend, channel, ownId, callerId);

  useEffect(() => {
    const timer = setTimeout(() => void rejectCall(dmChannelId), RING_TIMEOUT_MS);
    return () => clearTimeout(timer);
  }, [dmChannelId, rejectCall]);

  return (
    <div className="incoming-call" role="alertdialog" aria-label={t('dmCall.incomingCall')}>
      <div className="incoming-call__card">
        <div className="incoming-call__avatar">
          <span className="incoming-call__ring incoming-call__ring--outer" aria-hidden="true" />
          <span className="incoming-call__ring incoming-call__ring--inner" aria-hidden="true" />
          <DecoratedAvatar
            src={caller.avatarUrl}
            alt={caller.name}
            sizePx={96}
            decoration={caller.decoration}
          />
        </div>
        <div className="incoming-call__name">{caller.name}</div>
        <div className="incoming-call__label">{t('dmCall.incomingCall')}</div>
        <div className="incoming-call__actions">
          <Tooltip content={t('dmCall.reject')}>
            <button
              type="button"
              className="incoming-call__button incoming-call__button--reject"
              aria-label={t('dmCall.reject')}
              onClick={() => void rejectCall(dmChannelId)}
            >
              <PhoneOffIcon size={22} />
            </button>
          </Tooltip>
          <Tooltip content={t('dmCall.accept')}>
            <button
              type="button"
              className="incoming-call__button incoming-call__button--accept"
              aria-label={t('dmCall.accept')}
              onClick={() => void acceptCall(dmChannelId)}
            >
              <PhoneIcon size={22} />
            </button>
          </Tooltip>
        </div>
      </div>
    </div>
  );
}

/** Rings over everything while an incoming call waits for an answer. */
export function IncomingCallOverlay() {
  const ringing = useVoiceStore((s) => s.dmCallState === 'ringing');
  const dmChannelId = useVoiceStore((s) => s.dmCallChannelId);
  const callerId = useVoiceStore((s) => s.dmCallerId);
  if (!ringing || !dmChannelId) return null;
  // A new call is a new card, with a ring timer of its own.
  return <CallerCard key={dmChannelId} dmChannelId={dmChannelId} callerId={callerId} />;
}
