import clsx from 'clsx';
import { LANGUAGES } from '../../shell/i18n/i18n';
import { useT } from '../../shell/i18n/useT';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { SettingsSection } from '../controls/SettingsSection';

/** One button per interface language; a choice applies at once. */
export function LanguagePicker() {
  const t = useT();
  const language = useSettingsStore((s) => s.language);
  const setLanguage = useSettingsStore((s) => s.setLanguage);
  return (
    <SettingsSection title={t('settings.language')}>
      <div className="settings-choices">
        {LANGUAGES.map((l) => (
          <button
            key={l.code}
            type="button"
            aria-pressed={l.code === language}
            className={clsx('settings-choice', l.code === language && 'settings-choice--on')}
            onClick={() => setLanguage(l.code)}
          >
            <span aria-hidden="true">{l.flag}</span> {l.label}
          </button>
        ))}
      </div>
      <p className="settings-note">{t('settings.languageDesc')}</p>
    </SettingsSection>
  );
}
