import clsx from 'clsx';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { PLAN_LIMITS, formatPrice, type SubscriptionPlan } from '../plans';
import { cardButtonKind } from './planButtons';

type PaidPlan = Exclude<SubscriptionPlan, 'FREE'>;

export const TIER_CARDS: ReadonlyArray<{
  tier: PaidPlan;
  badge: 'popular' | 'recommended' | 'bestValue';
  nameKey: 'orbels.orbels' | 'orbels.orbelsPro' | 'orbels.orbelsUltra';
}> = [
  { tier: 'ORBELS', badge: 'popular', nameKey: 'orbels.orbels' },
  { tier: 'ORBELS_PRO', badge: 'recommended', nameKey: 'orbels.orbelsPro' },
  { tier: 'ORBELS_ULTRA', badge: 'bestValue', nameKey: 'orbels.orbelsUltra' },
];

interface PlanCardProps {
  card: (typeof TIER_CARDS)[number];
  currentPlan: string;
  loading: boolean;
  onChoose: (tier: PaidPlan) => void;
}

/** One paid tier: its price, what it gives and the button that subscribes or changes to it. */
export function PlanCard({ card, currentPlan, loading, onChoose }: PlanCardProps) {
  const t = useT();
  const limits = PLAN_LIMITS[card.tier];
  const kind = cardButtonKind(card.tier, currentPlan);
  const isCurrent = kind === 'current';
  const fps = limits.screenShareMaxFps > 30 ? String(limits.screenShareMaxFps) : '';
  const label = {
    current: t('orbels.currentPlan'),
    subscribe: t('orbels.subscribe'),
    upgrade: t('orbels.upgrade', 'Yükselt'),
    downgrade: t('orbels.downgrade', 'Düşür'),
  }[kind];

  return (
    <article
      className={clsx('plan-card', `plan-card--${card.badge}`, isCurrent && 'plan-card--current')}
      aria-label={t(card.nameKey)}
    >
      <span className="plan-card__badge">{t(`orbels.${card.badge}`)}</span>
      {isCurrent && <span className="plan-card__active">{t('orbels.activePlan')}</span>}
      <h2 className="plan-card__name">{t(card.nameKey)}</h2>
      <p className="plan-card__price">
        {formatPrice(limits.priceKurus)}
        <span>{t('orbels.perMonth')}</span>
      </p>
      <ul className="plan-card__features">
        <li>{`${t('orbels.features.uploadSize')}: ${limits.maxUploadSizeMB}MB`}</li>
        <li>{`${t('orbels.features.streamQuality')}: ${limits.screenShareMaxHeight}p${fps}`}</li>
        <li>{`${t('orbels.features.audioQuality')}: ${limits.audioBitrateKbps}kbps`}</li>
        <li>{`${t('orbels.features.monthlyVelms')}: ${limits.monthlyVelms}`}</li>
        <li>{`${t('orbels.features.shopDiscount')}: %${limits.shopDiscountPercent}`}</li>
        {limits.animatedAvatar && <li>{t('orbels.features.animatedAvatar')}</li>}
        {limits.profileBanner && <li>{t('orbels.features.profileBanner')}</li>}
      </ul>
      <Button
        className={`plan-card__button--${kind}`}
        fullWidth
        disabled={isCurrent || loading}
        onClick={() => onChoose(card.tier)}
      >
        {label}
      </Button>
    </article>
  );
}
