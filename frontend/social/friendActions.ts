import type { DmChannel } from '../chat/types';
import { useMessageStore } from '../chat/useMessageStore';
import { useServerStore } from '../servers/useServerStore';
import { copyText } from '../shell/clipboard';
import { showConfirm } from '../shell/feedback/useDialogStore';
import { toast } from '../shell/feedback/useToastStore';
import { isGroupDm } from './dmNames';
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

/** Drops a conversation from the user's list, closing it when it is open. */
export function dropDmChannel(dmChannelId: string): void {
  const messages = useMessageStore.getState();
  if (messages.activeDmChannelId === dmChannelId) messages.setActiveDmChannel(null);
  messages.setDmChannels(messages.dmChannels.filter((c) => c.id !== dmChannelId));
}

/**
 * Leaves a group after the user confirms; it then leaves the user's list. A refusal shows the
 * error toast and keeps the group.
 */
export async function leaveGroupDm(
  channel: DmChannel,
  meId: string,
  texts: { title: string; question: string; error: string },
): Promise<void> {
  if (!(await showConfirm(texts.title, texts.question))) return;
  try {
    await dmService.leaveGroup(channel.id, meId);
  } catch {
    toast.error(texts.error);
    return;
  }
  dropDmChannel(channel.id);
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
        !isGroupDm(c) &&
        c.members.length === 2 &&
        c.members.some((m) => m.userId === userId) &&
        (!meId || c.members.some((m) => m.userId === meId)),
    );
  openDm(held ?? (await dmService.getOrCreateDmChannel(userId)));
}
