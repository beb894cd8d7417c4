import { toast } from '../../shell/feedback/useToastStore';
import { boardService } from '../boards/boardService';
import { useBoardStore } from '../boards/useBoardStore';

type Act = 'vote' | 'check';

/** Votes on or ticks the channel's first post; the answer is merged, a failure shows `error`. */
export async function actOnFirstPost(
  serverId: string,
  channelId: string,
  act: Act,
  index: number,
  error: string,
): Promise<void> {
  const first = useBoardStore.getState().posts[channelId]?.[0];
  if (!first) return;
  try {
    const post =
      act === 'vote'
        ? await boardService.vote(serverId, channelId, first.id, index)
        : await boardService.toggleCheck(serverId, channelId, first.id, index);
    useBoardStore.getState().updatePost(channelId, first.id, post);
  } catch {
    toast.error(error);
  }
}
