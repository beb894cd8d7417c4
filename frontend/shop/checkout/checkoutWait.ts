import type { Subscription, SubscriptionPlan } from '../plans';

export const WAIT_SECONDS = 300;
export const COUNTDOWN_MS = 1_000;
export const WAIT_LIMIT_MS = 300_000;
export const POLL_MS = 5_000;
export const SUCCESS_CLOSE_MS = 2_500;

export interface CheckoutWaitOptions {
  /** The tier being bought, confirmed by polling the subscription; null for a package. */
  pollPlan: SubscriptionPlan | null;
  poll: () => Promise<Subscription | null>;
  onTick: (remainingSeconds: number) => void;
  onEnd: (outcome: 'success' | 'timeout') => void;
}

/**
 * The wait for a payment made on the outside page: a countdown of 300 seconds, a 300,000 ms
 * guard and, for a tier, a poll of the subscription every 5,000 ms. The first of them to end the
 * wait stops all three; so does the function this answers.
 */
export function startCheckoutWait(options: CheckoutWaitOptions): () => void {
  let remaining = WAIT_SECONDS;
  let stopped = false;

  const stop = () => {
    stopped = true;
    clearInterval(countdown);
    clearTimeout(guard);
    if (poll !== null) clearInterval(poll);
  };
  const end = (outcome: 'success' | 'timeout') => {
    if (stopped) return;
    stop();
    options.onEnd(outcome);
  };

  const countdown = setInterval(() => {
    if (remaining - 1 < 1) {
      end('timeout');
      return;
    }
    remaining -= 1;
    options.onTick(remaining);
  }, COUNTDOWN_MS);
  const guard = setTimeout(() => end('timeout'), WAIT_LIMIT_MS);
  const wanted = options.pollPlan;
  const poll =
    wanted === null
      ? null
      : setInterval(() => {
          // A failed poll is ignored; an answer that lands after the wait ended changes nothing.
          options.poll().then(
            (answer) => {
              const plan = answer?.plan;
              if (plan && plan !== 'FREE' && plan === wanted) end('success');
            },
            () => {},
          );
        }, POLL_MS);

  return stop;
}

/** Remaining seconds as minutes, a colon and two-digit seconds: 300 reads "5:00", 7 "0:07". */
export function formatRemaining(seconds: number): string {
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}
