import { useLocation, useNavigate } from 'react-router-dom';
import type { UpgradeContext } from '../session/api';
import { useT, type Translate } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { ChevronRightIcon, WarningIcon } from '../shell/ui/icons';
import { PLAN_NAMES } from './plans';
import { upgradeOffer, type LimitValue } from './upgradeOffer';
import { useSubscriptionStore } from './useSubscriptionStore';
import './upgradePrompt.css';
import { closeEveryLayer, useEscapeLayer } from '../shell/ui/useEscapeLayer';
import { useToastsAbove } from '../shell/feedback/useToastStore';

const ignoreEscape = () => {};
const PLANS_PATH = '/orbels';

function limitText(value: LimitValue, t: Translate): string {
  switch (value.kind) {
    case 'number':
      return `${value.value}${value.unit}`;
    case 'unlimited':
      return t('orbels.unlimited');
    case 'flag':
      return value.included ? t('monetization.included') : t('monetization.notIncluded');
    default:
      return value.text;
  }
}

/**
 * The dialog a plan refusal of the API opens, above every other overlay. Only its two buttons
 * close it; a click on the backdrop does nothing.
 */
export function UpgradeDialog({ context }: { context: UpgradeContext }) {
  const t = useT();
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const hideUpgrade = useSubscriptionStore((s) => s.hideUpgrade);
  const plan = useSubscriptionStore((s) => s.plan);
  const offer = upgradeOffer(context, plan);
  const title = offer.limit
    ? t(`monetization.limits.${offer.limit}`)
    : t('monetization.limits.feature');
  // The top layer while open: Escape closes neither it nor anything beneath it.
  useEscapeLayer(ignoreEscape);
  // Its warning notice, and any that follows while it is open, shows above it.
  useToastsAbove();

  // Whatever lies open over the page (server settings, a dialog that asked for more) would
  // cover the plans; on the plans page itself its own dialog stays.
  const viewPlans = () => {
    hideUpgrade();
    if (pathname === PLANS_PATH) return;
    closeEveryLayer();
    navigate(PLANS_PATH);
  };

  return (
    <div className="upgrade-prompt__backdrop">
      <div
        className="prompt-card"
        role="dialog"
        aria-modal="true"
        aria-labelledby="upgrade-prompt-title"
      >
        <span className="upgrade-prompt__icon">
          <WarningIcon size={28} />
        </span>
        <h2 id="upgrade-prompt-title" className="upgrade-prompt__title">
          {t('monetization.limitReached')}
        </h2>
        <p className="upgrade-prompt__text">{t('monetization.upgradeRequired')}</p>
        <section className="upgrade-prompt__box" aria-label={title}>
          <h3 className="upgrade-prompt__feature">{title}</h3>
          <div className="upgrade-prompt__cells">
            <div className="upgrade-prompt__cell">
              <span className="upgrade-prompt__label">{t('monetization.currentPlan')}</span>
              <strong className="upgrade-prompt__value">{limitText(offer.current, t)}</strong>
            </div>
            {offer.plan && offer.planLimit && (
              <>
                <ChevronRightIcon size={20} className="upgrade-prompt__arrow" />
                <div className="upgrade-prompt__cell upgrade-prompt__cell--next">
                  <span className="upgrade-prompt__label">{PLAN_NAMES[offer.plan]}</span>
                  <strong className="upgrade-prompt__value">{limitText(offer.planLimit, t)}</strong>
                </div>
              </>
            )}
          </div>
        </section>
        <footer className="upgrade-prompt__buttons">
          <Button variant="secondary" onClick={hideUpgrade}>
            {t('common.close')}
          </Button>
          <Button autoFocus onClick={viewPlans}>
            {t('monetization.viewPlans')}
          </Button>
        </footer>
      </div>
    </div>
  );
}
