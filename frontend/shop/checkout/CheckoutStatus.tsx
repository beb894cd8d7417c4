import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { CheckCircleIcon, WarningIcon, XCircleIcon } from '../../shell/ui/icons';
import { Spinner } from '../../shell/ui/Spinner';
import { formatRemaining } from './checkoutWait';
import type { Sale } from './sale';
import type { CheckoutPhase } from './usePaymentCheckout';

interface CheckoutStatusProps {
  phase: Exclude<CheckoutPhase, 'confirm'>;
  remaining: number;
  sale: Sale;
  isTier: boolean;
  onClose: () => void;
}

/** The checkout dialog after the payment page opened: waiting, then its outcome. */
export function CheckoutStatus({ phase, remaining, sale, isTier, onClose }: CheckoutStatusProps) {
  const t = useT();
  if (phase === 'waiting') {
    return (
      <div className="checkout__status" role="status">
        <Spinner size={40} />
        <h2 className="checkout__heading">{t('payment.waiting', 'Ödemeniz Bekleniyor...')}</h2>
        <p className="checkout__text">
          {t('payment.waitingDesc', 'Tarayıcınızdaki ödeme işlemini tamamlayın.')}
        </p>
        <p className="checkout__remaining">{`${formatRemaining(remaining)} kalan`}</p>
        <Button variant="secondary" onClick={onClose}>
          {t('common.cancel')}
        </Button>
      </div>
    );
  }
  if (phase === 'success') {
    return (
      <div className="checkout__status" role="status">
        <CheckCircleIcon size={48} className="checkout__mark--success" />
        <h2 className="checkout__heading">{t('payment.success', 'Ödeme Başarılı!')}</h2>
        <p className="checkout__text">
          {isTier
            ? `${sale.name} aboneliğiniz aktifleştirildi!`
            : `${sale.name} hesabınıza eklendi!`}
        </p>
      </div>
    );
  }
  const failed = phase === 'failed';
  return (
    <div className="checkout__status" role="alert">
      {failed ? (
        <XCircleIcon size={48} className="checkout__mark--failed" />
      ) : (
        <WarningIcon size={48} className="checkout__mark--timeout" />
      )}
      <h2 className="checkout__heading">
        {failed ? t('payment.failed', 'Ödeme Başarısız') : t('payment.timeout', 'Zaman Aşımı')}
      </h2>
      <p className="checkout__text">
        {failed
          ? t('payment.failedDesc', 'Ödeme işlemi başarısız oldu. Lütfen tekrar deneyin.')
          : t(
              'payment.timeoutDesc',
              'Ödeme onayı alınamadı. Eğer ödeme yaptıysanız birkaç dakika içinde hesabınıza yansıyacaktır.',
            )}
      </p>
      <Button variant="secondary" onClick={onClose}>
        {t('common.close')}
      </Button>
    </div>
  );
}
