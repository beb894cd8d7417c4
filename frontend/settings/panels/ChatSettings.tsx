import { useT } from '../../shell/i18n/useT';
import { PreferenceToggle } from '../controls/PreferenceToggle';

export function ChatSettings() {
  const t = useT();
  return (
    <PreferenceToggle
      field="compactMode"
      setter="setCompactMode"
      label={t('settings.compactMode')}
    />
  );
}
