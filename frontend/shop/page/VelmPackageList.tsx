import { useState } from 'react';
import { useT } from '../../shell/i18n/useT';
import { PaymentModal } from '../PaymentModal';
import { VELM_PACKAGES, formatPrice } from '../plans';

export const VELM_PACKAGES_ID = 'velm-packages-section';

/** The Velm packages, each bought through the checkout dialog. */
export function VelmPackageList() {
  const t = useT();
  const [packageId, setPackageId] = useState<string | null>(null);
  const close = () => setPackageId(null);
  return (
    <section id={VELM_PACKAGES_ID} className="shop-packages" aria-labelledby="shop-packages-title">
      <h3 id="shop-packages-title" className="shop-side__heading">
        {t('payment.velm.title')}
      </h3>
      {VELM_PACKAGES.map((pack) => (
        <button
          key={pack.id}
          type="button"
          className="shop-package"
          onClick={() => setPackageId(pack.id)}
        >
          <span>{pack.label}</span>
          <span className="shop-package__price">{formatPrice(pack.priceKurus)}</span>
        </button>
      ))}
      {packageId && (
        <PaymentModal
          key={packageId}
          type="velm"
          packageId={packageId}
          onClose={close}
          onSuccess={close}
        />
      )}
    </section>
  );
}
