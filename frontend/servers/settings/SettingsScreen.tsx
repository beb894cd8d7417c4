import type { ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { CloseIcon } from '../../shell/ui/icons';
import './settings.css';
import { useEscapeLayer } from '../../shell/ui/useEscapeLayer';

export interface SettingsScreenProps {
  /** The screen's accessible name. */
  label: string;
  onClose: () => void;
  sidebar: ReactNode;
  title: string;
  children: ReactNode;
}

/**
 * A full-window settings screen: a side bar of tabs, the tab's title, a close button. Escape
 * closes it when no layer opened above it (a question, a menu, a prompt) is still open.
 */
export function SettingsScreen({ label, onClose, sidebar, title, children }: SettingsScreenProps) {
  useEscapeLayer(onClose);

  return createPortal(
    <div className="settings-screen" role="dialog" aria-modal="true" aria-label={label}>
      <nav className="settings-screen__sidebar" aria-label={label}>
        {sidebar}
      </nav>
      <main className="settings-screen__main">
        <header className="settings-screen__header">
          <h2 className="settings-screen__title">{title}</h2>
          <button
            type="button"
            className="settings-screen__close"
            aria-label="Close"
            onClick={onClose}
          >
            <CloseIcon size={18} />
          </button>
        </header>
        <div className="settings-screen__body">{children}</div>
      </main>
    </div>,
    document.body,
  );
}

export interface SideTabProps {
  label: string;
  selected: boolean;
  danger?: boolean;
  onSelect: () => void;
}

export function SideTab({ label, selected, danger, onSelect }: SideTabProps) {
  return (
    <button
      type="button"
      role="tab"
      aria-selected={selected}
      className={`settings-screen__tab${selected ? ' is-selected' : ''}${danger ? ' is-danger' : ''}`}
      onClick={onSelect}
    >
      {label}
    </button>
  );
}
