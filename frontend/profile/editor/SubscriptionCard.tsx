import { useEffect, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { toast } from '../../shell/feedback/useToastStore';
import { useLocale } from '../../shell/i18n/useLocale';
import { useT } from '../../shell/i18n/useT';
import { Spinner } from '../../shell/ui/Spinner';
import { PLAN_LIMITS } from '../../shop/plans';
import { useSubscriptionStore } from '../../shop/useSubscriptionStore';

const PLAN_KEYS = {
  ORBELS: 'orbels.orbels',
  ORBELS_PRO: 'orbels.orbelsPro',
  ORBELS_ULTRA: 'orbels.orbelsUltra',
} as const;

/** A date text of the API as a long date in the app's language; a text that is no date stays. */
function longDate(text: string, locale: string): string {
  const date = new Date(text);
  if (Number.isNaN(date.getTime())) return text;
  return date.toLocaleDateString(locale, { year: 'numeric', month: 'long', day: 'numeric' });
}

/**
 * The user's plan with its figures, or the way to one. A cancelled plan says when it ends in
 * place of the cancel button; a cancel that fails says so.
 */
export function SubscriptionCard() {
  const t = useT();
  const locale = useLocale();
  const navigate = useNavigate();
  const { plan, expiresAt, loading, fetchSubscription, cancel } = useSubscriptionStore();
  const cancelled = useSubscriptionStore((s) => s.cancelAtPeriodEnd);
  const periodEnd = useSubscriptionStore((s) => s.currentPeriodEnd);
  const [cancelling, setCancelling] = useState(false);
  useEffect(() => {
    void fetchSubscription();
  }, [fetchSubscription]);

  const cancelPlan = async () => {
    if (cancelling) return;
    setCancelling(true);
    try {
      await cancel();
      // The answer carries no end date: the card shows the one the server now holds.
      await fetchSubscription();
    } catch {
      toast.error(t('profile.cancelFailed'));
    } finally {
      setCancelling(false);
    }
  };

  let body;
  if (loading && !cancelling) body = <Spinner size={20} />;
  else if (plan === 'FREE') {
    body = (
      <>
        <p>{t('profile.noSubscription')}</p>
        <button
          type="button"
          className="btn btn--primary btn--sm"
          onClick={() => navigate('/orbels')}
        >
          {t('profile.getOrbels')}
        </button>
      </>
    );
  } else {
    const limits = PLAN_LIMITS[plan];
    body = (
      <>
        <span className={`plan-pill plan-pill--${plan.toLowerCase()}`}>
          ⚡ {t(PLAN_KEYS[plan])}
        </span>
        <span className="profile-hint">{t('orbels.activePlan')}</span>
        <dl className="plan-figures">
          <div>
            <dt>{t('orbels.features.monthlyVelms')}</dt>
            <dd>{limits.monthlyVelms}</dd>
          </div>
          <div>
            <dt>{t('orbels.features.shopDiscount')}</dt>
            <dd>%{limits.shopDiscountPercent}</dd>
          </div>
          <div>
            <dt>{t('orbels.features.freeBoosts')}</dt>
            <dd>{limits.freeBoosts}</dd>
          </div>
        </dl>
        {cancelled ? (
          <p className="profile-hint">
            {periodEnd
              ? t('settings.endsOn', 'Ends on {{date}}', { date: longDate(periodEnd, locale) })
              : t('settings.endsWithPeriod', 'Ends at the end of the paid period')}
          </p>
        ) : (
          expiresAt && (
            <p className="profile-hint">
              {t('profile.expiresAt')}: {new Date(expiresAt).toLocaleDateString()}
            </p>
          )
        )}
        <div className="profile-field__row">
          <button
            type="button"
            className="btn btn--secondary btn--sm"
            onClick={() => navigate('/orbels')}
          >
            {t('profile.changePlan')}
          </button>
          {!cancelled && (
            <button
              type="button"
              className="btn btn--ghost btn--sm"
              disabled={cancelling}
              onClick={() => void cancelPlan()}
            >
              {t('orbels.cancelSubscription')}
            </button>
          )}
        </div>
      </>
    );
  }
  return (
    <section className="profile-box">
      <h3>{t('profile.subscription')}</h3>
      {body}
    </section>
  );
}
