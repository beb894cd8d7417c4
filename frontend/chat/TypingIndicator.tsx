import { AnimatePresence, motion } from 'framer-motion';
import { useT } from '../shell/i18n/useT';

/** Who is typing in the open channel: one name, two names, or "several people". */
export function TypingIndicator({ usernames }: { usernames: readonly string[] }) {
  const t = useT();
  const [first = '', second = ''] = usernames;
  const text =
    usernames.length === 1
      ? t('chat.userTyping', { user: first })
      : usernames.length === 2
        ? t('chat.usersTyping', { user1: first, user2: second })
        : t('chat.manyTyping');
  return (
    <AnimatePresence initial={false}>
      {usernames.length > 0 && (
        <motion.div
          key="typing"
          className="typing-indicator"
          role="status"
          initial={{ height: 0, opacity: 0 }}
          animate={{ height: 'auto', opacity: 1 }}
          exit={{ height: 0, opacity: 0 }}
          transition={{ duration: 0.15 }}
        >
          <span className="typing-indicator__dots" aria-hidden="true">
            <span />
            <span />
            <span />
          </span>
          <span>{text}</span>
        </motion.div>
      )}
    </AnimatePresence>
  );
}
