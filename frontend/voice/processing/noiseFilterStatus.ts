import { create } from 'zustand';

/**
 * What the noise filter did at its last attempt in this page: `idle` before any room asked for
 * it, `active` while a published microphone runs through it, `unavailable` when its engine
 * could not be loaded or attached (the microphone then goes out without it).
 */
export type NoiseFilterState = 'idle' | 'active' | 'unavailable';

interface NoiseFilterStatus {
  state: NoiseFilterState;
  /** Why the engine could not run, for the switch's note; null unless `unavailable`. */
  reason: string | null;
  setActive: () => void;
  setUnavailable: (error: unknown) => void;
  reset: () => void;
}

const reasonOf = (error: unknown): string =>
  error instanceof Error ? error.message : typeof error === 'string' ? error : 'unknown error';

export const useNoiseFilterStatus = create<NoiseFilterStatus>()((set) => ({
  state: 'idle',
  reason: null,
  setActive: () => set({ state: 'active', reason: null }),
  setUnavailable: (error) => set({ state: 'unavailable', reason: reasonOf(error) }),
  reset: () => set({ state: 'idle', reason: null }),
}));
