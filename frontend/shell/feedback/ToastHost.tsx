import clsx from 'clsx';
import { AnimatePresence, motion } from 'framer-motion';
import { CheckCircleIcon, CloseIcon, InfoIcon, WarningIcon, XCircleIcon } from '../ui/icons';
import { useToastStore, type ToastType } from './useToastStore';
import '../ui/ui.css';
import './feedback.css';

const ICONS: Record<ToastType, typeof InfoIcon> = {
  success: CheckCircleIcon,
  error: XCircleIcon,
  warning: WarningIcon,
  info: InfoIcon,
};

export function ToastHost() {
  const toasts = useToastStore((s) => s.toasts);
  const removeToast = useToastStore((s) => s.removeToast);
  const raised = useToastStore((s) => s.raisedBy > 0);

  return (
    <ol className={clsx('toast-host', raised && 'toast-host--raised')} aria-live="polite">
      <AnimatePresence initial={false}>
        {toasts.map((t) => {
          const Icon = ICONS[t.type];
          return (
            <motion.li
              key={t.id}
              layout
              role={t.type === 'error' ? 'alert' : 'status'}
              className={`toast toast--${t.type}`}
              initial={{ opacity: 0, y: 20, scale: 0.9, filter: 'blur(4px)' }}
              animate={{ opacity: 1, y: 0, scale: 1, filter: 'blur(0px)' }}
              exit={{ opacity: 0, x: 80 }}
              transition={{ duration: 0.25 }}
            >
              <Icon className="toast__icon" size={18} />
              <span className="toast__message">{t.message}</span>
              <button
                type="button"
                className="icon-button toast__close"
                aria-label="Close"
                onClick={() => removeToast(t.id)}
              >
                <CloseIcon size={14} />
              </button>
            </motion.li>
          );
        })}
      </AnimatePresence>
    </ol>
  );
}
