import { motion } from 'framer-motion';
import { Suspense, useEffect, type ReactNode } from 'react';
import { ChannelChatView, preloadChannelChat } from '../../chat/lazyChatParts';
import { useMessageStore } from '../../chat/useMessageStore';
import { ServerDashboard } from '../../servers/ServerDashboard';
import { useServerStore } from '../../servers/useServerStore';
import { DmList } from '../../social/DmList';
import { DmConversation, HomeDashboard } from '../../social/lazySocialParts';
import { PageLoader } from './PageLoader';
import './routes.css';

function Enter({ children }: { children: ReactNode }) {
  return (
    <motion.div
      className="content-view"
      initial={{ opacity: 0, y: 8 }}
      animate={{ opacity: 1, y: 0 }}
      transition={{ duration: 0.2 }}
    >
      {children}
    </motion.div>
  );
}

/** Chooses the main view: a server's channel or dashboard, else direct messages and home. */
export function ContentRouter() {
  const activeServerId = useServerStore((s) => s.activeServerId);
  const activeChannelId = useServerStore((s) => s.activeChannelId);
  const channels = useServerStore((s) => s.channels);
  const expandedChatMode = useServerStore((s) => s.expandedChatMode);
  const activeDmChannelId = useMessageStore((s) => s.activeDmChannelId);
  const setActiveDmChannel = useMessageStore((s) => s.setActiveDmChannel);
  // A server's view is where channels are opened from: their code loads while it shows.
  useEffect(() => {
    if (activeServerId) preloadChannelChat();
  }, [activeServerId]);

  if (activeServerId) {
    const channel = activeChannelId ? channels.find((c) => c.id === activeChannelId) : undefined;
    const isVoice = channel?.type === 'VOICE' || channel?.type === 'VIDEO';
    if (activeChannelId && (isVoice || expandedChatMode)) {
      return (
        <Enter key={`channel:${activeChannelId}`}>
          <Suspense fallback={<PageLoader />}>
            <ChannelChatView />
          </Suspense>
        </Enter>
      );
    }
    return (
      <Enter key={`server:${activeServerId}`}>
        <ServerDashboard />
      </Enter>
    );
  }

  return (
    <div className="content-split">
      <DmList onSelect={setActiveDmChannel} />
      <div className="content-split__main">
        <Suspense fallback={<PageLoader />}>
          {activeDmChannelId ? <DmConversation /> : <HomeDashboard />}
        </Suspense>
      </div>
    </div>
  );
}
