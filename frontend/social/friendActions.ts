import type { DmChannel } from '../chat/types';
import { useMessageStore } from '../chat/useMessageStore';
import { useServerStore } from '../servers/useServerStore';
import { copyText } from '../shell/clipboard';
import { toast } from '../shell/feedback/useToastStore';
import { dmService } from './dmService';
import { friendService } from './friendService';
import { useFriendStore } from './useFriendStore';

/** Copies a text; the success toast shows only when something was put on the clipboard. */
export async function copyWithToast(text: string | null | undefined, done: string): Promise<void> {
  if (!text) return;
  if (await copyText(text)) toast.success(done);
}

/** Ends a friendship on the server, then in the store; a failure shows the error toast. */
export async function removeFriendWithToast(
  userId: string,
  texts: { done: string; error: string },
): Promise<void> {
  try {
    await friendService.removeFriend(userId);
    useFriendStore.getState().removeFriend(userId);
    useFriendStore.getState().removeRequestsWith(userId);
    toast.success(texts.done);
  } catch {
    toast.error(texts.error);
  }
}

/** Opens a DM without an active server: the list shows it and the conversation opens. */
export function openDm(channel: DmChannel): void {
  useServerStore.getState().setActiveServer(null);
  const messages = useMessageStore.getState();
  if (!messages.dmChannels.some((c) => c.id === channel.id)) messages.addDmChannel(channel);
  messages.setActiveDmChannel(channel.id);
}

/** Opens the one-to-one DM with a user: a held one first, else the server's. Errors pass on. */
export async function openDmWith(userId: string, meId: string | undefined): Promise<void> {
  const held = useMessageStore
    .getState()
    .dmChannels.find(
      (c) =>
        c.members.length === 2 &&
        c.members.some((m) => m.userId === userId) &&
        (!meId || c.members.some((m) => m.userId === meId)),
    );
  openDm(held ?? (await dmService.getOrCreateDmChannel(userId)));
}
