import { useServerStore } from '../useServerStore';
import { boardService } from './boardService';
import { useBoardStore } from './useBoardStore';

const reading = new Set<string>();

/**
 * Reads a board's posts into the store. A board shown for the first time shows its loading
 * state meanwhile; one already shown keeps its posts until the answer replaces them. A read
 * already under way for the board is not started twice; a failure keeps what was held.
 */
export async function loadBoard(serverId: string, channelId: string): Promise<void> {
  if (reading.has(channelId)) return;
  reading.add(channelId);
  const shown = !!useBoardStore.getState().posts[channelId];
  if (!shown) useBoardStore.getState().setLoading(channelId, true);
  try {
    const posts = await boardService.getPosts(serverId, channelId);
    useBoardStore.getState().setPosts(channelId, posts);
  } catch {
    /* the board keeps what it held */
  } finally {
    reading.delete(channelId);
    if (!shown) useBoardStore.getState().setLoading(channelId, false);
  }
}

/**
 * The boards' step of the reconnect resync: every board of the open server that was shown reads
 * its posts again (the ones made while the connection was down never arrived).
 */
export async function reloadShownBoards(): Promise<void> {
  const { activeServerId, channels } = useServerStore.getState();
  if (!activeServerId) return;
  const shown = useBoardStore.getState().posts;
  for (const channel of channels) {
    if (channel.type === 'BOARD' && shown[channel.id]) await loadBoard(activeServerId, channel.id);
  }
}
