import { useEffect } from 'react';

/** How many views of each voice channel are on screen (its join view, its voice view). */
const shown = new Map<string, number>();

/** True while the user looks at the channel, where its join error shows by itself. */
export const isChannelOnScreen = (channelId: string): boolean => (shown.get(channelId) ?? 0) > 0;

/** Marks the channel as on screen while the calling view is mounted. */
export function useChannelOnScreen(channelId: string | null): void {
  useEffect(() => {
    if (!channelId) return;
    shown.set(channelId, (shown.get(channelId) ?? 0) + 1);
    return () => {
      const left = (shown.get(channelId) ?? 1) - 1;
      if (left > 0) shown.set(channelId, left);
      else shown.delete(channelId);
    };
  }, [channelId]);
}
