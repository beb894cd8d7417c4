import { lazy, Suspense } from 'react';
import type { CheckoutDialogProps } from './checkout/CheckoutDialog';

export type PaymentModalProps = CheckoutDialogProps;

// The checkout code (dialog and payment service) is fetched the first time a dialog opens.
const CheckoutDialog = lazy(() =>
  import('./checkout/CheckoutDialog').then((m) => ({ default: m.CheckoutDialog })),
);

/**
 * The checkout dialog for a Velm package (`type` "velm" with `packageId`) or a tier (`type`
 * "subscription" with `plan`). Mount it while it is shown; unmount it in `onClose`.
 */
export function PaymentModal(props: PaymentModalProps) {
  return (
    <Suspense fallback={null}>
      <CheckoutDialog {...props} />
    </Suspense>
  );
}
