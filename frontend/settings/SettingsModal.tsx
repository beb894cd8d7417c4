import { Suspense, useCallback, useState } from 'react';
import { createPortal } from 'react-dom';
import { useNavigate } from 'react-router-dom';
import { useActiveTheme } from '../profile/useActiveTheme';
import { useT } from '../shell/i18n/useT';
import { CloseIcon } from '../shell/ui/icons';
import { Spinner } from '../shell/ui/Spinner';
import { Tooltip } from '../shell/ui/Tooltip';
import { useEscapeLayer } from '../shell/ui/useEscapeLayer';
import { SETTINGS_PANELS } from './settingsPanels';
import {
  FIRST_SETTINGS_TAB,
  findSettingsTab,
  type SettingsReturn,
  type SettingsTabKey,
} from './settingsTabs';
import { SettingsNav } from './SettingsNav';
import { useLogOut } from './useLogOut';
import './settings.css';

export interface SettingsModalProps {
  /** Without it the dialog closes by going one step back in the history. */
  onClose?: () => void;
  /** The section to open at (a settings tab key); the first tab when absent or unknown. */
  initialTab?: string | null;
}

/** The active cosmetic theme's pictures, drawn faintly behind the panel. */
function ThemeSilhouettes() {
  const theme = useActiveTheme();
  if (!theme) return null;
  const extra = theme.extraImages?.[0];
  return (
    <div className="settings-modal__art" aria-hidden="true">
      {theme.cornerSilhouette && (
        <img className="settings-modal__corner" src={theme.cornerSilhouette} alt="" />
      )}
      {extra && <img className="settings-modal__extra" src={extra} alt="" />}
    </div>
  );
}

/**
 * The settings dialog: the tab list on the left, the chosen tab's panel on the right. The cross
 * and Escape close it, a press on the dimmed backdrop does not.
 */
export function SettingsModal({ onClose, initialTab }: SettingsModalProps) {
  const t = useT();
  const navigate = useNavigate();
  const [selected, setSelected] = useState<SettingsTabKey>(() =>
    initialTab && findSettingsTab(initialTab as SettingsTabKey)
      ? (initialTab as SettingsTabKey)
      : FIRST_SETTINGS_TAB,
  );
  const { logOut, loggingOut } = useLogOut();

  const close = useCallback(() => {
    if (onClose) onClose();
    else navigate(-1);
  }, [onClose, navigate]);

  const leave = useCallback(
    (path: string, { comeBack = false }: { comeBack?: boolean } = {}) => {
      onClose?.();
      navigate(path, comeBack ? { state: { settingsTab: selected } satisfies SettingsReturn } : {});
    },
    [onClose, navigate, selected],
  );

  // A key capture in a panel takes its keys before this sees them; a dialog or menu opened
  // inside the settings takes Escape first.
  useEscapeLayer(close);

  const tab = findSettingsTab(selected);
  const Panel = SETTINGS_PANELS[selected];
  const closeLabel = t('common.close');

  return createPortal(
    <div className="settings-overlay">
      <div
        className="settings-modal"
        role="dialog"
        aria-modal="true"
        aria-label={t('common.settings')}
      >
        <SettingsNav
          selected={selected}
          onSelect={setSelected}
          onLogOut={() => void logOut()}
          loggingOut={loggingOut}
        />
        <div className="settings-modal__main">
          <ThemeSilhouettes />
          <div className="settings-modal__close">
            <Tooltip content={`${closeLabel} (ESC)`} position="left">
              <button
                type="button"
                className="settings-modal__x"
                aria-label={closeLabel}
                onClick={close}
              >
                <CloseIcon size={18} />
              </button>
            </Tooltip>
          </div>
          <div className="settings-modal__scroll">
            <h2 className="settings-modal__heading">{tab ? t(tab.labelKey) : ''}</h2>
            <Suspense
              fallback={
                <div className="settings-modal__loading">
                  <Spinner size={20} />
                </div>
              }
            >
              <Panel key={selected} onSelectTab={setSelected} onLeave={leave} />
            </Suspense>
          </div>
        </div>
      </div>
    </div>,
    document.body,
  );
}
