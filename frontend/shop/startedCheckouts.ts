import type { SubscriptionPlan } from './plans';

/** A checkout this client asked for and opened, as the payment events name it. */
export type StartedCheckout =
  | { type: 'subscription'; planKey: SubscriptionPlan; checkoutId?: string }
  | { type: 'velm'; velmAmount: number; checkoutId?: string };

// Kept in memory only, and dropped at sign-out: the next account has started nothing.
const started: StartedCheckout[] = [];

export function rememberCheckout(checkout: StartedCheckout): void {
  started.push(checkout);
}

/**
 * Takes the started checkout a success event reports: the same purchase, and the same id when
 * both name one. Answers undefined when this client started no such checkout.
 */
export function takeStartedCheckout(event: StartedCheckout): StartedCheckout | undefined {
  const at = started.findIndex(
    (entry) =>
      samePurchase(entry, event) &&
      (event.checkoutId === undefined ||
        entry.checkoutId === undefined ||
        entry.checkoutId === event.checkoutId),
  );
  if (at < 0) return undefined;
  const [entry] = started.splice(at, 1);
  return entry;
}

export function samePurchase(a: StartedCheckout, b: StartedCheckout): boolean {
  if (a.type === 'subscription') return b.type === 'subscription' && a.planKey === b.planKey;
  return b.type === 'velm' && a.velmAmount === b.velmAmount;
}

/** Drops the started checkout of that id (a failed payment ends it). */
export function forgetCheckout(checkoutId: string): void {
  const at = started.findIndex((entry) => entry.checkoutId === checkoutId);
  if (at >= 0) started.splice(at, 1);
}

export function forgetStartedCheckouts(): void {
  started.length = 0;
}
