import { useNavigate } from 'react-router-dom';
import { useMessageStore } from '../../../chat/useMessageStore';
import { useServerStore } from '../../../servers/useServerStore';
import { useAuthStore } from '../../../session/useAuthStore';
import { useVoiceStore } from '../../../voice/useVoiceStore';
import { memberName, otherMembers } from '../../dmNames';

/** Shortcuts to the first DM, the first server and the voice channel the user is in. */
export function QuickStartCard() {
  const navigate = useNavigate();
  const meId = useAuthStore((s) => s.user?.id);
  const dm = useMessageStore((s) => s.dmChannels[0]);
  const server = useServerStore((s) => s.servers[0]);
  const voiceName = useVoiceStore((s) => s.activeVoiceChannelName);
  const voiceServerId = useVoiceStore((s) => s.activeVoiceServerId);
  const dmPeer = dm ? otherMembers(dm, meId)[0] : undefined;
  const goToServer = (id: string) => {
    useServerStore.getState().setActiveServer(id);
    navigate('/');
  };
  const shortcuts = [
    dm && dmPeer && (
      <button
        key="dm"
        type="button"
        onClick={() => useMessageStore.getState().setActiveDmChannel(dm.id)}
      >
        {memberName(dmPeer)}
      </button>
    ),
    server && (
      <button key="server" type="button" onClick={() => goToServer(server.id)}>
        {server.name}
      </button>
    ),
    voiceName && voiceServerId && (
      <button key="voice" type="button" onClick={() => goToServer(voiceServerId)}>
        🔊 {voiceName}
      </button>
    ),
  ].filter(Boolean);
  if (shortcuts.length === 0) return <div className="home-card__muted">Henüz aktivite yok</div>;
  return <div className="home-shortcuts">{shortcuts}</div>;
}
