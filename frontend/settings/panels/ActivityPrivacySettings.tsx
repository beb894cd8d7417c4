import { useT } from '../../shell/i18n/useT';
import { PreferenceToggle } from '../controls/PreferenceToggle';

export function ActivityPrivacySettings() {
  const t = useT();
  return (
    <PreferenceToggle
      field="showOnlineStatus"
      setter="setShowOnlineStatus"
      label={t('settings.showActivityStatus')}
    />
  );
}
