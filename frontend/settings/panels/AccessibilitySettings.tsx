import { useT } from '../../shell/i18n/useT';
import { PreferenceToggle } from '../controls/PreferenceToggle';

export function AccessibilitySettings() {
  const t = useT();
  return (
    <PreferenceToggle
      field="disableDecorationAnimations"
      setter="setDisableDecorationAnimations"
      label={t('settings.disableAnimations')}
    />
  );
}
