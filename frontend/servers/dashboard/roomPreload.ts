import { catchUpChannel } from '../../chat/channelCatchUp';
import { messageService } from '../../chat/messageService';
import { hasLoadedPage, useMessageStore } from '../../chat/useMessageStore';
import { joinChannel, leaveChannel } from '../../realtime/emit';
import { roomLapsed } from '../../realtime/rooms';
import { getSocket } from '../../realtime/socket';
import { usePreviewFailures } from './previewFailures';

export const PRELOAD_LIMIT = 5;
export const PRELOAD_PAUSE_MS = 200;

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/**
 * Reads the channel's newest few for its card, unless a page of it is held by then; answers
 * whether the read answered. A failure is noted for the card, which says so and offers a new try.
 */
export async function readPreview(channelId: string, stopped = () => false): Promise<boolean> {
  try {
    const page = await messageService.getMessages(channelId, { limit: PRELOAD_LIMIT });
    usePreviewFailures.getState().clearFailed(channelId);
    const store = useMessageStore.getState();
    // An open chat may have loaded the channel meanwhile: its longer page stays.
    if (!stopped() && !hasLoadedPage(store, channelId)) {
      const oldestFirst = [...page.messages].reverse();
      store.setFirstPage(channelId, oldestFirst, page.nextCursor, page.hasMore);
    }
    return true;
  } catch {
    usePreviewFailures.getState().markFailed(channelId);
    return false;
  }
}

/**
 * Holds the rooms of the listed channels and fills each channel that has no page of its history
 * yet with its newest few (merged with any live arrivals), one request at a time with a pause after each. Answers the stop: the loop ends
 * at its next step and every room it holds is let go. `preloaded` outlives the run (the
 * dashboard keeps it), so a channel is fetched once per dashboard (a failed read, again later).
 */
export function holdAndPreload(channelIds: readonly string[], preloaded: Set<string>): () => void {
  if (!getSocket() || channelIds.length === 0) return () => {};
  const held = [...channelIds];
  for (const id of held) joinChannel(id);
  let stopped = false;

  void (async () => {
    for (const channelId of held) {
      if (stopped) return;
      if (preloaded.has(channelId)) continue;
      if (hasLoadedPage(useMessageStore.getState(), channelId)) {
        preloaded.add(channelId);
        // A history held from before the room was let go is read again: the card shows it.
        if (!roomLapsed(channelId)) continue;
        try {
          await catchUpChannel(channelId);
        } catch {
          /* the card shows what the store holds */
        }
        if (stopped) return;
        await pause(PRELOAD_PAUSE_MS);
        continue;
      }
      const loaded = await readPreview(channelId, () => stopped);
      if (stopped) return;
      // A failed read is tried again the next time the dashboard holds the channel.
      if (loaded) preloaded.add(channelId);
      await pause(PRELOAD_PAUSE_MS);
    }
  })();

  return () => {
    stopped = true;
    for (const id of held) leaveChannel(id);
  };
}
