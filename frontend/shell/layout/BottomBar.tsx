import { motion } from 'framer-motion';
import { useChatInputStore } from '../../chat/useChatInputStore';
import { ScreenShareNotifier } from '../../voice/ScreenShareNotifier';
import { VoiceControls } from '../../voice/VoiceControls';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { CloseIcon } from '../ui/icons';
import { BottomBarCenter } from './BottomBarCenter';
import { UserPanel } from './UserPanel';

const rise = (delay: number) => ({
  initial: { opacity: 0, y: 12 },
  animate: { opacity: 1, y: 0 },
  transition: { duration: 0.25, delay },
});

function ReplyStrip() {
  const replyTo = useChatInputStore((s) => s.replyTo);
  if (!replyTo) return null;
  return (
    <div className="reply-strip">
      <span className="reply-strip__name">{replyTo.username}</span>
      <span className="reply-strip__text">{replyTo.content}</span>
      <button
        type="button"
        className="icon-button"
        aria-label="Close"
        onClick={() => useChatInputStore.getState().setReplyTo(null)}
      >
        <CloseIcon size={12} />
      </button>
    </div>
  );
}

export function BottomBar() {
  // The composer beside the voice island: in a narrow window the island and the user panel give
  // their room to the composer (layout.css).
  const composing = useChatInputStore((s) => s.chatProps !== null);
  const inVoice = useVoiceStore((s) => s.isConnected);
  return (
    <div className="bottom-bar-wrap">
      <ReplyStrip />
      <motion.div
        className={composing && inVoice ? 'bottom-bar bottom-bar--crowded' : 'bottom-bar'}
        {...rise(0)}
      >
        <motion.div className="bottom-bar__part" {...rise(0.05)}>
          <UserPanel />
        </motion.div>
        <span className="bottom-bar__divider" />
        <motion.div className="bottom-bar__part bottom-bar__part--center" {...rise(0.1)}>
          <BottomBarCenter />
        </motion.div>
        <span className="bottom-bar__divider" />
        <motion.div className="bottom-bar__part" {...rise(0.15)}>
          <VoiceControls />
        </motion.div>
      </motion.div>
      <ScreenShareNotifier />
    </div>
  );
}
