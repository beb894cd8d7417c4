import { useT } from '../../shell/i18n/useT';

export function AdvancedSettings() {
  const t = useT();
  return <p className="settings-note">{t('settings.advancedDesc')}</p>;
}
