import clsx from 'clsx';
import { useT } from '../shell/i18n/useT';
import { SETTINGS_TABS, type SettingsTabKey } from './settingsTabs';

export interface SettingsNavProps {
  selected: SettingsTabKey;
  onSelect: (tab: SettingsTabKey) => void;
  onLogOut: () => void;
  loggingOut: boolean;
}

/** The dialog's left column: the tab groups, then the sign-out button. */
export function SettingsNav({ selected, onSelect, onLogOut, loggingOut }: SettingsNavProps) {
  const t = useT();
  return (
    <nav className="settings-nav" aria-label={t('common.settings')}>
      {SETTINGS_TABS.map((group) => (
        <div key={group.labelKey} className="settings-nav__group">
          <h3 className="settings-nav__label">{t(group.labelKey, group.labelKey)}</h3>
          {group.tabs.map((tab) => (
            <button
              key={tab.key}
              type="button"
              aria-current={tab.key === selected ? 'page' : undefined}
              className={clsx('settings-nav__tab', tab.key === selected && 'settings-nav__tab--on')}
              onClick={() => onSelect(tab.key)}
            >
              <span>{t(tab.labelKey)}</span>
              {tab.comingSoon && <span className="settings-soon">{t('settings.soon')}</span>}
            </button>
          ))}
        </div>
      ))}
      <hr className="settings-divider" />
      <button
        type="button"
        className="settings-nav__tab settings-nav__logout"
        disabled={loggingOut}
        onClick={onLogOut}
      >
        {t('settings.logout')}
      </button>
    </nav>
  );
}
