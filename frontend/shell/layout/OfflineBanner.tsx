import { AnimatePresence, motion } from 'framer-motion';
import { useT } from '../i18n/useT';
import { WarningIcon } from '../ui/icons';
import { useConnectivityStore } from './useConnectivityStore';

export function OfflineBanner() {
  const t = useT();
  const isOnline = useConnectivityStore((s) => s.isOnline);
  return (
    <AnimatePresence initial={false}>
      {!isOnline && (
        <motion.div
          className="offline-banner"
          role="alert"
          initial={{ height: 0, opacity: 0 }}
          animate={{ height: 'auto', opacity: 1 }}
          exit={{ height: 0, opacity: 0 }}
          transition={{ duration: 0.2 }}
        >
          <WarningIcon size={14} />
          <span>{t('common.offline')}</span>
        </motion.div>
      )}
    </AnimatePresence>
  );
}
