import { useLocation } from 'react-router-dom';
import { useGameDetection } from '../../games/useGameDetection';
import { ProfileModalHost } from '../../profile/ProfileModalHost';
import { useIdlePresence } from '../../realtime/useIdlePresence';
import { useSocketEvents } from '../../realtime/useSocketEvents';
// The payment events' handlers, bound by the server-event hook below.
import '../../shop/paymentEvents';
import { ServerRail } from '../../servers/ServerRail';
import { useServerStore } from '../../servers/useServerStore';
import { useServers } from '../../servers/useServers';
import { SettingsModal } from '../../settings/SettingsModal';
import { IncomingCallOverlay } from '../../social/IncomingCallOverlay';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { VoiceMergeVoteBanner } from '../../voice/VoiceMergeVoteBanner';
import { VoiceRoom } from '../../voice/VoiceRoom';
import { useGlobalHotkeys } from '../hotkeys/useGlobalHotkeys';
import { useSettingsStore } from '../preferences/useSettingsStore';
import { InnerRoutes } from '../routes/InnerRoutes';
import { BottomBar } from './BottomBar';
import { hidesRightPanel } from './layoutRoutes';
import { OfflineBanner } from './OfflineBanner';
import { RightPanel } from './RightPanel';
import { ThemeBackdrop } from './ThemeBackdrop';
import { TitleBar } from './TitleBar';
import { useConnectivityListener } from './useConnectivityStore';
import './layout.css';

/** True while the content column shows the voice room the user is connected to. */
function useViewingVoice(panelHidden: boolean): boolean {
  const isConnected = useVoiceStore((s) => s.isConnected);
  const voiceChannelId = useVoiceStore((s) => s.activeVoiceChannelId);
  const activeChannelId = useServerStore((s) => s.activeChannelId);
  const channelType = useServerStore(
    (s) => s.channels.find((c) => c.id === s.activeChannelId)?.type,
  );
  return (
    isConnected &&
    !panelHidden &&
    voiceChannelId !== null &&
    voiceChannelId === activeChannelId &&
    (channelType === 'VOICE' || channelType === 'VIDEO')
  );
}

export function MainLayout() {
  // Started once for the signed-in session; nothing else starts the realtime handlers.
  const { socket } = useSocketEvents();
  useServers();
  useGlobalHotkeys();
  useConnectivityListener();
  useGameDetection(socket);
  useIdlePresence();

  const { pathname } = useLocation();
  const panelHidden = hidesRightPanel(pathname);
  const viewingVoice = useViewingVoice(panelHidden);
  const isConnected = useVoiceStore((s) => s.isConnected);
  const showSettings = useSettingsStore((s) => s.showSettingsModal);
  const setShowSettings = useSettingsStore((s) => s.setShowSettingsModal);

  return (
    <div className="main-layout">
      <TitleBar />
      <OfflineBanner />
      <div className="main-layout__row">
        <ThemeBackdrop pathname={pathname} />
        <ServerRail />
        <main className="main-layout__content">
          {isConnected && <VoiceRoom viewing={viewingVoice} />}
          {!viewingVoice && (
            <div className="main-layout__routes">
              <InnerRoutes />
            </div>
          )}
        </main>
        {!panelHidden && <RightPanel />}
      </div>
      <BottomBar />
      <IncomingCallOverlay />
      <VoiceMergeVoteBanner />
      <ProfileModalHost />
      {showSettings && <SettingsModal onClose={() => setShowSettings(false)} />}
    </div>
  );
}
