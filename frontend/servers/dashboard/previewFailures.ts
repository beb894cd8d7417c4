import { create } from 'zustand';

interface PreviewFailures {
  /** Channels whose newest few could not be read for their dashboard card. */
  failed: Record<string, true>;
  markFailed: (channelId: string) => void;
  clearFailed: (channelId: string) => void;
  reset: () => void;
}

/** Which dashboard cards lack their messages because the read failed (not because there are none). */
export const usePreviewFailures = create<PreviewFailures>()((set) => ({
  failed: {},
  markFailed: (channelId) =>
    set((s) => (s.failed[channelId] ? s : { failed: { ...s.failed, [channelId]: true } })),
  clearFailed: (channelId) =>
    set((s) => {
      if (!s.failed[channelId]) return s;
      const { [channelId]: _gone, ...rest } = s.failed;
      return { failed: rest };
    }),
  reset: () => set({ failed: {} }),
}));
