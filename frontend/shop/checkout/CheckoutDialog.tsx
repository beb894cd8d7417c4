import { createPortal } from 'react-dom';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { CloseIcon } from '../../shell/ui/icons';
import { formatPrice } from '../plans';
import { CheckoutStatus } from './CheckoutStatus';
import { describeSale, type SaleInput } from './sale';
import { usePaymentCheckout } from './usePaymentCheckout';
import './checkout.css';
import { useEscapeLayer } from '../../shell/ui/useEscapeLayer';

export type CheckoutDialogProps = SaleInput & {
  onClose: () => void;
  onSuccess: () => void;
};

/**
 * The checkout dialog behind `PaymentModal`: asks the API for a checkout address, opens the outside payment page and
 * waits for the payment to be confirmed. The caller mounts it while it is shown and unmounts it
 * in `onClose`.
 */
export function CheckoutDialog(props: CheckoutDialogProps) {
  const t = useT();
  const { onClose, onSuccess } = props;
  const input: SaleInput =
    props.type === 'velm'
      ? { type: 'velm', packageId: props.packageId }
      : { type: 'subscription', plan: props.plan };
  const sale = describeSale(input);
  const { phase, busy, remaining, confirm, close } = usePaymentCheckout(input.type, sale, {
    onClose,
    onSuccess,
  });

  useEscapeLayer(close);

  const price = formatPrice(sale.priceKurus);
  const isTier = input.type === 'subscription';

  return createPortal(
    <div className="modal-backdrop">
      <div className="prompt-card checkout" role="dialog" aria-modal="true" aria-label={sale.name}>
        <button
          type="button"
          className="checkout__close"
          aria-label={t('common.close')}
          onClick={close}
        >
          <CloseIcon size={16} />
        </button>
        {phase === 'confirm' ? (
          <>
            <div className="checkout__icon" aria-hidden="true">
              {sale.icon}
            </div>
            <h2 className="checkout__name">{sale.name}</h2>
            <p className="checkout__price">
              {price}
              {isTier && <span> {t('payment.perMonth', '/ ay')}</span>}
            </p>
            <dl className="checkout__summary">
              <div>
                <dt>{t('payment.item', 'Ürün')}</dt>
                <dd>{sale.name}</dd>
              </div>
              <div>
                <dt>{t('payment.price', 'Fiyat')}</dt>
                <dd>{price}</dd>
              </div>
              <div className="checkout__total">
                <dt>{t('payment.total', 'Toplam')}</dt>
                <dd>{price}</dd>
              </div>
            </dl>
            <p className="checkout__note">
              {t(
                'payment.secureNote',
                'Ödeme için tarayıcınızda güvenli ödeme sayfası açılacak. Ödemeyi Brivan Pay alır; kart bilgileriniz uygulamaya girilmez.',
              )}
            </p>
            <div className="checkout__buttons">
              <Button variant="secondary" disabled={busy} onClick={close}>
                {t('common.cancel')}
              </Button>
              <Button loading={busy} onClick={() => void confirm()}>
                {busy ? t('payment.processing', 'İşleniyor...') : t('payment.checkout', 'Satın Al')}
              </Button>
            </div>
          </>
        ) : (
          <CheckoutStatus
            phase={phase}
            remaining={remaining}
            sale={sale}
            isTier={isTier}
            onClose={close}
          />
        )}
      </div>
    </div>,
    document.body,
  );
}
