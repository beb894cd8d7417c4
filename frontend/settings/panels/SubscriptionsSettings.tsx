import { useSubscriptionStore } from '../../shop/useSubscriptionStore';
import { useT } from '../../shell/i18n/useT';
import { SettingsSection } from '../controls/SettingsSection';

export function SubscriptionsSettings() {
  const t = useT();
  const plan = useSubscriptionStore((s) => s.plan);
  const subscribed = !!plan && plan !== 'FREE';
  return (
    <SettingsSection title={t('settings.activeSubscriptions')}>
      {subscribed ? (
        <div className="settings-card">
          <span className="settings-card__title">Orbels — {plan}</span>
          <span className="settings-card__desc">{t('settings.autoRenew')}</span>
        </div>
      ) : (
        <p className="settings-note">{t('settings.noSubscriptions')}</p>
      )}
    </SettingsSection>
  );
}
