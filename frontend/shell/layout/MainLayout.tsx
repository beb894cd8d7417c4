import { lazy, Suspense, useEffect } from 'react';
import { useLocation } from 'react-router-dom';
import { useGameDetection } from '../../games/useGameDetection';
import { ProfileModalHost } from '../../profile/ProfileModalHost';
import { useIdlePresence } from '../../realtime/useIdlePresence';
import { useSocketEvents } from '../../realtime/useSocketEvents';
// The payment events' handlers, bound by the server-event hook below.
import { ServerRail } from '../../servers/ServerRail';
import { useServerStore } from '../../servers/useServerStore';
import { useServers } from '../../servers/useServers';
import { ReportHost } from '../../settings/report/ReportHost';
import { DmCallRoomOwner } from '../../social/calls/DmCallRoomOwner';
import { useFriendsAtSignIn } from '../../social/friendLoading';
import { IncomingCallOverlay } from '../../social/IncomingCallOverlay';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { VoiceMergeVoteBanner } from '../../voice/VoiceMergeVoteBanner';
import { LostRoomNotice } from '../../voice/LostRoomNotice';
import { VoiceRoom } from '../../voice/VoiceRoom';
import { RegionBoundary } from '../errors/RegionBoundary';
import { useGlobalHotkeys } from '../hotkeys/useGlobalHotkeys';
import { useSettingsStore } from '../preferences/useSettingsStore';
import { InnerRoutes } from '../routes/InnerRoutes';
import { BottomBar } from './BottomBar';
import { useKeptPlace } from './keptPlace';
import { hidesRightPanel, showsChannels } from './layoutRoutes';
import { OfflineBanner } from './OfflineBanner';
import { RightPanel } from './RightPanel';
import { ThemeBackdrop } from './ThemeBackdrop';
import { TitleBar } from './TitleBar';
import { useConnectivityListener } from './useConnectivityStore';
import './layout.css';
import { useWornTheme } from '../../shop/wornTheme';

// Matchmaking's event handlers and rating dialog, fetched as soon as the layout shows, in a
// chunk of their own so that the entry script does not carry them.
const MatchmakingHost = lazy(() =>
  import('../../games/MatchmakingHost').then((m) => ({ default: m.MatchmakingHost })),
);

// The settings dialog and its panels load the first time it opens.
const SettingsModal = lazy(() =>
  import('../../settings/SettingsModal').then((m) => ({ default: m.SettingsModal })),
);

/** True while the content column shows the voice room the user is connected to. */
function useViewingVoice(pathname: string): boolean {
  const isConnected = useVoiceStore((s) => s.isConnected);
  const voiceChannelId = useVoiceStore((s) => s.activeVoiceChannelId);
  const activeChannelId = useServerStore((s) => s.activeChannelId);
  const channelType = useServerStore(
    (s) => s.channels.find((c) => c.id === s.activeChannelId)?.type,
  );
  return (
    isConnected &&
    showsChannels(pathname) &&
    voiceChannelId !== null &&
    voiceChannelId === activeChannelId &&
    (channelType === 'VOICE' || channelType === 'VIDEO')
  );
}

/** Marks the document while the bottom bar shows, so that notices stand above it. */
function useBottomBarMark() {
  useEffect(() => {
    const root = document.documentElement;
    root.classList.add('with-bottom-bar');
    return () => root.classList.remove('with-bottom-bar');
  }, []);
}

export function MainLayout() {
  // Started once for the signed-in session; nothing else starts the realtime handlers.
  const { socket } = useSocketEvents();
  useServers();
  useKeptPlace();
  useFriendsAtSignIn();
  useGlobalHotkeys();
  useConnectivityListener();
  useGameDetection(socket);
  useIdlePresence();
  useBottomBarMark();
  useWornTheme();

  const { pathname } = useLocation();
  const panelHidden = hidesRightPanel(pathname);
  const viewingVoice = useViewingVoice(pathname);
  const isConnected = useVoiceStore((s) => s.isConnected);
  const showSettings = useSettingsStore((s) => s.showSettingsModal);
  const setShowSettings = useSettingsStore((s) => s.setShowSettingsModal);
  const settingsTab = useSettingsStore((s) => s.settingsTab);

  // Each region keeps a render error to itself; the rest of the window stays usable.
  return (
    <div className="main-layout">
      <RegionBoundary region="titlebar">
        <TitleBar />
      </RegionBoundary>
      <RegionBoundary region="banner" silent>
        <OfflineBanner />
      </RegionBoundary>
      <div className="main-layout__row">
        <RegionBoundary region="backdrop" silent>
          <ThemeBackdrop pathname={pathname} />
        </RegionBoundary>
        <RegionBoundary region="rail">
          <ServerRail />
        </RegionBoundary>
        <main className="main-layout__content">
          {isConnected && (
            <RegionBoundary region="voice">
              <VoiceRoom isViewingVoiceChannel={viewingVoice} />
            </RegionBoundary>
          )}
          {!viewingVoice && (
            <div className="main-layout__routes">
              <RegionBoundary region="content" resetKey={pathname}>
                <InnerRoutes />
              </RegionBoundary>
            </div>
          )}
        </main>
        {!panelHidden && (
          <RegionBoundary region="panel">
            <RightPanel />
          </RegionBoundary>
        )}
      </div>
      <RegionBoundary region="bottombar">
        <BottomBar />
      </RegionBoundary>
      <RegionBoundary region="lostRoom" silent>
        <LostRoomNotice />
      </RegionBoundary>
      {/* The page's one call room, outside every region so a region's error never ends a call. */}
      <DmCallRoomOwner />
      <RegionBoundary region="call" silent>
        <IncomingCallOverlay />
      </RegionBoundary>
      <RegionBoundary region="merge" silent>
        <VoiceMergeVoteBanner />
      </RegionBoundary>
      <RegionBoundary region="profile" silent>
        <ProfileModalHost />
      </RegionBoundary>
      <RegionBoundary region="report" silent>
        <ReportHost />
      </RegionBoundary>
      <RegionBoundary region="matchmaking" silent>
        <Suspense fallback={null}>
          <MatchmakingHost />
        </Suspense>
      </RegionBoundary>
      {showSettings && (
        <RegionBoundary region="settings">
          <Suspense fallback={null}>
            <SettingsModal initialTab={settingsTab} onClose={() => setShowSettings(false)} />
          </Suspense>
        </RegionBoundary>
      )}
    </div>
  );
}
