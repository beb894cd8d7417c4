import { useEffect } from 'react';
import { useNavigate } from 'react-router-dom';
import { useT } from '../../shell/i18n/useT';
import { Spinner } from '../../shell/ui/Spinner';
import { PLAN_LIMITS } from '../../shop/plans';
import { useSubscriptionStore } from '../../shop/useSubscriptionStore';

const PLAN_KEYS = {
  ORBELS: 'orbels.orbels',
  ORBELS_PRO: 'orbels.orbelsPro',
  ORBELS_ULTRA: 'orbels.orbelsUltra',
} as const;

/** The user's plan with its figures, or the way to one. */
export function SubscriptionCard() {
  const t = useT();
  const navigate = useNavigate();
  const { plan, expiresAt, loading, fetchSubscription, cancel } = useSubscriptionStore();
  useEffect(() => {
    void fetchSubscription();
  }, [fetchSubscription]);

  let body;
  if (loading) body = <Spinner size={20} />;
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
        {expiresAt && (
          <p className="profile-hint">
            {t('profile.expiresAt')}: {new Date(expiresAt).toLocaleDateString()}
          </p>
        )}
        <div className="profile-field__row">
          <button
            type="button"
            className="btn btn--secondary btn--sm"
            onClick={() => navigate('/orbels')}
          >
            {t('profile.changePlan')}
          </button>
          <button type="button" className="btn btn--ghost btn--sm" onClick={() => void cancel()}>
            {t('orbels.cancelSubscription')}
          </button>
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
