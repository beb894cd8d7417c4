import { create } from 'zustand';

interface ShareFocus {
  /** The next voice view opens on the shares, large, rather than on the participants. */
  watchShares: boolean;
  request: () => void;
  clear: () => void;
}

/** What the floating share window asks of the voice view it opens. */
export const useShareFocus = create<ShareFocus>()((set) => ({
  watchShares: false,
  request: () => set({ watchShares: true }),
  clear: () => set({ watchShares: false }),
}));
