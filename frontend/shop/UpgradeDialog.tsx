import { useNavigate } from 'react-router-dom';
import type { UpgradeContext } from '../session/api';
import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { ChevronRightIcon, WarningIcon } from '../shell/ui/icons';
import { useSubscriptionStore } from './useSubscriptionStore';
import './upgradePrompt.css';
import { useEscapeLayer } from '../shell/ui/useEscapeLayer';
import { useToastsAbove } from '../shell/feedback/useToastStore';

const ignoreEscape = () => {};

/**
 * The dialog a plan refusal of the API opens, above every other overlay. Only its two buttons
 * close it; a click on the backdrop does nothing.
 */
export function UpgradeDialog({ context }: { context: UpgradeContext }) {
  const t = useT();
  const navigate = useNavigate();
  const hideUpgrade = useSubscriptionStore((s) => s.hideUpgrade);
  // The top layer while open: Escape closes neither it nor anything beneath it.
  useEscapeLayer(ignoreEscape);
  // Its warning notice, and any that follows while it is open, shows above it.
  useToastsAbove();

  const viewPlans = () => {
    hideUpgrade();
    navigate('/orbels');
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
        <section className="upgrade-prompt__box" aria-label={context.feature}>
          <h3 className="upgrade-prompt__feature">{context.feature}</h3>
          <div className="upgrade-prompt__cells">
            <div className="upgrade-prompt__cell">
              <span className="upgrade-prompt__label">{t('monetization.currentPlan')}</span>
              <strong className="upgrade-prompt__value">{context.currentLimit}</strong>
            </div>
            <ChevronRightIcon size={20} className="upgrade-prompt__arrow" />
            <div className="upgrade-prompt__cell upgrade-prompt__cell--next">
              <span className="upgrade-prompt__label">{context.recommendedPlan}</span>
              <strong className="upgrade-prompt__value">{context.upgradeLimit}</strong>
            </div>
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
