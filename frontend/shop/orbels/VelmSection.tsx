import { useT } from '../../shell/i18n/useT';
import { VELM_PACKAGES, formatPrice } from '../plans';

/** What Velm is, and the three packages, each bought through the checkout dialog. */
export function VelmSection({ onBuy }: { onBuy: (packageId: string) => void }) {
  const t = useT();
  return (
    <section className="orbels__section" aria-labelledby="orbels-velm">
      <h2 id="orbels-velm" className="orbels__heading">
        Velm
      </h2>
      <p className="orbels-velm__text">{t('orbels.velmSection')}</p>
      <div className="orbels-velm__packages">
        {VELM_PACKAGES.map((pack) => (
          <button
            key={pack.id}
            type="button"
            className="orbels-velm__package"
            onClick={() => onBuy(pack.id)}
          >
            <span aria-hidden="true">💎</span>
            <strong>{pack.label}</strong>
            <span>{formatPrice(pack.priceKurus)}</span>
          </button>
        ))}
      </div>
    </section>
  );
}
