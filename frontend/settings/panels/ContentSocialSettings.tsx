import { useT } from '../../shell/i18n/useT';
import { PreferenceToggle } from '../controls/PreferenceToggle';
import { SettingsSection } from '../controls/SettingsSection';

export function ContentSocialSettings() {
  const t = useT();
  return (
    <>
      <SettingsSection title={t('settings.dmSettings')}>
        <PreferenceToggle
          field="allowDmFromNonFriends"
          setter="setAllowDmFromNonFriends"
          label={t('settings.allowDm')}
        />
      </SettingsSection>
      <SettingsSection title={t('settings.friendRequests')}>
        <p className="settings-note">{t('settings.friendRequestsDesc')}</p>
      </SettingsSection>
    </>
  );
}
