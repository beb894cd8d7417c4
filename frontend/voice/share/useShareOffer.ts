import { useCallback, useEffect, useState } from 'react';

export const SHARE_OFFER_MS = 15_000;

export type OfferPhase = 'none' | 'offer' | 'watching';

const fresh = (trackId: string | null) => ({
  trackId,
  phase: (trackId ? 'offer' : 'none') as OfferPhase,
});

/**
 * What the floating viewer shows for the current share track: an offer for 15 s, the window once
 * accepted, nothing once dismissed or unanswered, until a share with another track id comes.
 */
export function useShareOffer(trackId: string | null) {
  const [state, setState] = useState(() => fresh(trackId));
  // A new track is a new share: it is offered again.
  const current = state.trackId === trackId ? state : fresh(trackId);
  if (current !== state) setState(current);

  useEffect(() => {
    if (current.phase !== 'offer') return;
    const timer = window.setTimeout(
      () =>
        setState((s) =>
          s.trackId === trackId && s.phase === 'offer' ? { ...s, phase: 'none' } : s,
        ),
      SHARE_OFFER_MS,
    );
    return () => window.clearTimeout(timer);
  }, [current.phase, trackId]);

  const accept = useCallback(() => setState((s) => ({ ...s, phase: 'watching' })), []);
  const dismiss = useCallback(() => setState((s) => ({ ...s, phase: 'none' })), []);
  return { phase: current.phase, accept, dismiss };
}
