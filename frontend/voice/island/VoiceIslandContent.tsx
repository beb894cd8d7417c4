import { useEffect, useRef, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { useT } from '../../shell/i18n/useT';
import { Avatar } from '../../shell/ui/Avatar';
import { VoiceParticipantMenu, type ParticipantMenuTarget } from '../menu/VoiceParticipantMenu';
import { useVoiceChannels, voiceServerView } from '../serverView';
import { useParticipantInfoSync } from './useParticipantInfoSync';
import { useVoiceStore } from '../useVoiceStore';
import { VoiceIslandCard } from './VoiceIslandCard';
import './island.css';

const CARD_CLOSE_DELAY_MS = 300;
const SHOWN_AVATARS = 3;

/** The bottom bar's sign of the room the user is in; a click goes to its channel. */
export function VoiceIslandContent() {
  const t = useT();
  const navigate = useNavigate();
  const channelId = useVoiceStore((s) => s.activeVoiceChannelId);
  const storedName = useVoiceStore((s) => s.activeVoiceChannelName);
  const participants = useVoiceStore((s) => s.participants);
  const info = useVoiceStore((s) => s.participantInfo);
  const channels = useVoiceChannels();
  const [cardOpen, setCardOpen] = useState(false);
  const [menu, setMenu] = useState<ParticipantMenuTarget | null>(null);
  const closeTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useParticipantInfoSync();
  useEffect(() => () => clearTimeout(closeTimer.current), []);

  const channelName = storedName ?? channels.find((c) => c.id === channelId)?.name ?? 'Voice';
  const enter = () => {
    clearTimeout(closeTimer.current);
    setCardOpen(true);
  };
  const leave = () => {
    clearTimeout(closeTimer.current);
    closeTimer.current = setTimeout(() => setCardOpen(false), CARD_CLOSE_DELAY_MS);
  };
  const goToChannel = () => {
    const { activeVoiceServerId } = useVoiceStore.getState();
    if (activeVoiceServerId && activeVoiceServerId !== voiceServerView.activeServerId()) {
      voiceServerView.setActiveServer(activeVoiceServerId);
    }
    voiceServerView.setActiveChannel(channelId);
    setCardOpen(false);
    navigate('/channels');
  };
  const more = participants.length - SHOWN_AVATARS;

  return (
    <div className="voice-island-wrap" onMouseEnter={enter} onMouseLeave={leave}>
      <button
        type="button"
        className="voice-island"
        title={t('voiceIsland.clickToView')}
        onClick={goToChannel}
      >
        <span className="voice-island__dot" aria-hidden="true" />
        <span className="voice-island__name">{channelName}</span>
        <span className="voice-island__avatars">
          {participants.slice(0, SHOWN_AVATARS).map((userId) => (
            <Avatar
              key={userId}
              src={info[userId]?.avatarUrl}
              alt={info[userId]?.name ?? userId}
              size="xs"
            />
          ))}
          {more > 0 && <span className="voice-island__more">+{more}</span>}
        </span>
      </button>
      {cardOpen && (
        <VoiceIslandCard
          channelName={channelName}
          participants={participants}
          info={info}
          onGo={goToChannel}
          onRowMenu={(userId, x, y) =>
            setMenu({
              userId,
              displayName: info[userId]?.name ?? userId.slice(0, 8),
              avatarUrl: info[userId]?.avatarUrl,
              x,
              y,
            })
          }
          onPointerEnter={enter}
          onPointerLeave={leave}
        />
      )}
      {menu && <VoiceParticipantMenu {...menu} onClose={() => setMenu(null)} />}
    </div>
  );
}
