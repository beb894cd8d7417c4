import { useT } from '../../shell/i18n/useT';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { PreferenceToggle } from '../controls/PreferenceToggle';
import { SettingsSlider } from '../controls/SettingsSlider';

export function NotificationSettings() {
  const t = useT();
  const soundEnabled = useSettingsStore((s) => s.soundEnabled);
  const volume = useSettingsStore((s) => s.notificationVolume);
  const setVolume = useSettingsStore((s) => s.setNotificationVolume);
  return (
    <>
      <PreferenceToggle
        field="desktopNotifications"
        setter="setDesktopNotifications"
        label={t('settings.desktopNotifs')}
      />
      <PreferenceToggle
        field="soundEnabled"
        setter="setSoundEnabled"
        label={t('settings.soundEffects')}
      />
      {soundEnabled && (
        <SettingsSlider
          label={t('settings.notificationVolume')}
          value={volume}
          onChange={setVolume}
        />
      )}
      <hr className="settings-divider" />
      <PreferenceToggle
        field="notifyOnMessage"
        setter="setNotifyOnMessage"
        label={t('settings.notifyMessage')}
      />
      <PreferenceToggle field="notifyOnDm" setter="setNotifyOnDm" label={t('settings.notifyDm')} />
      <PreferenceToggle
        field="notifyOnMention"
        setter="setNotifyOnMention"
        label={t('settings.notifyMention')}
      />
      <PreferenceToggle
        field="notifyOnFriendRequest"
        setter="setNotifyOnFriendRequest"
        label={t('settings.notifyFriend')}
      />
      <PreferenceToggle
        field="notifyOnMatchFound"
        setter="setNotifyOnMatchFound"
        label={t('settings.notifyMatch')}
      />
    </>
  );
}
