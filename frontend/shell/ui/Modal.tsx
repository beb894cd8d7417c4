import clsx from 'clsx';
import type { ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { CloseIcon } from './icons';
import { useEscapeLayer } from './useEscapeLayer';
import './ui.css';

export interface ModalProps {
  open: boolean;
  onClose: () => void;
  title?: ReactNode;
  width?: 'sm' | 'md' | 'lg' | 'xl';
  children?: ReactNode;
}

export function Modal({ open, onClose, title, width = 'md', children }: ModalProps) {
  useEscapeLayer(onClose, open);

  if (!open) return null;
  return createPortal(
    <div className="modal-backdrop" onMouseDown={(e) => e.target === e.currentTarget && onClose()}>
      <div
        className={clsx('modal', `modal--${width}`)}
        role="dialog"
        aria-modal="true"
        aria-label={typeof title === 'string' ? title : undefined}
      >
        {title !== undefined && (
          <header className="modal__header">
            <h2 className="modal__title">{title}</h2>
            <button
              type="button"
              className="icon-button modal__close"
              aria-label="Close"
              onClick={onClose}
            >
              <CloseIcon size={16} />
            </button>
          </header>
        )}
        <div className="modal__body">{children}</div>
      </div>
    </div>,
    document.body,
  );
}
