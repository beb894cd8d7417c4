import { useSubscriptionStore } from '../../shop/useSubscriptionStore';
import { useLocale } from '../../shell/i18n/useLocale';
import { useT } from '../../shell/i18n/useT';
import { SettingsSection } from '../controls/SettingsSection';

/** A date text of the API as a long date in the app's language; a text that is no date stays. */
function longDate(text: string, locale: string): string {
  const date = new Date(text);
  if (Number.isNaN(date.getTime())) return text;
  return date.toLocaleDateString(locale, { year: 'numeric', month: 'long', day: 'numeric' });
}

export function SubscriptionsSettings() {
  const t = useT();
  const locale = useLocale();
  const plan = useSubscriptionStore((s) => s.plan);
  const cancelled = useSubscriptionStore((s) => s.cancelAtPeriodEnd);
  const periodEnd = useSubscriptionStore((s) => s.currentPeriodEnd);
  const subscribed = !!plan && plan !== 'FREE';
  // A cancelled plan does not renew: it says when it ends instead.
  const renewal = !cancelled
    ? t('settings.autoRenew', 'Auto-renews monthly')
    : periodEnd
      ? t('settings.endsOn', 'Ends on {{date}}', { date: longDate(periodEnd, locale) })
      : t('settings.endsWithPeriod', 'Ends at the end of the paid period');
  return (
    <SettingsSection title={t('settings.activeSubscriptions')}>
      {subscribed ? (
        <div className="settings-card">
          <span className="settings-card__title">Orbels — {plan}</span>
          <span className="settings-card__desc">{renewal}</span>
        </div>
      ) : (
        <p className="settings-note">{t('settings.noSubscriptions')}</p>
      )}
    </SettingsSection>
  );
}
