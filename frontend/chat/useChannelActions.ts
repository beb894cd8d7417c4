import { useCallback } from 'react';
import { showConfirm } from '../shell/feedback/useDialogStore';
import { useT } from '../shell/i18n/useT';
import { messageService } from './messageService';
import { toastRefusal } from './pinRefusal';
import { useChatInputStore } from './useChatInputStore';
import { useMessageStore } from './useMessageStore';
import type { useChat } from './useChat';
import type { SenderEntry } from './useSenderEntries';

const REPLY_LENGTH = 100;

/** The message actions of a channel view: reply, edit, delete after a yes, reactions, pins. */
export function useChannelActions(
  chat: ReturnType<typeof useChat>,
  senderOf: (userId: string) => SenderEntry | undefined,
) {
  const t = useT();
  const { channelId, editMessage, deleteMessage, addReaction } = chat;

  const onReply = useCallback(
    (id: string) => {
      if (!channelId) return;
      const message = useMessageStore.getState().messages[channelId]?.find((m) => m.id === id);
      if (!message) return;
      useChatInputStore.getState().setReplyTo({
        id,
        content: (message.content ?? '').slice(0, REPLY_LENGTH),
        username: senderOf(message.userId)?.name || 'Unknown',
      });
    },
    [channelId, senderOf],
  );

  const onEdit = useCallback(
    (id: string, text: string) => void editMessage(id, text),
    [editMessage],
  );

  const onDelete = useCallback(
    (id: string) => {
      void showConfirm('Onay', t('chat.deleteConfirm')).then((yes) => {
        if (yes) void deleteMessage(id);
      });
    },
    [deleteMessage, t],
  );

  const onReaction = useCallback(
    (id: string, emoji: string) => void addReaction(id, emoji),
    [addReaction],
  );

  const onPin = useCallback(
    (id: string) => {
      if (!channelId) return;
      messageService.pinMessage(id).then(
        (pin) =>
          useMessageStore.getState().updateMessage(channelId, id, {
            isPinned: true,
            pinnedAt: pin.pinnedAt,
            pinnedById: pin.pinnedById,
          }),
        toastRefusal,
      );
    },
    [channelId],
  );

  const onUnpin = useCallback(
    (id: string) => {
      if (!channelId) return;
      messageService
        .unpinMessage(id)
        .then(
          () =>
            useMessageStore
              .getState()
              .updateMessage(channelId, id, { isPinned: false, pinnedAt: null, pinnedById: null }),
          toastRefusal,
        );
    },
    [channelId],
  );

  return { onReply, onEdit, onDelete, onReaction, onPin, onUnpin };
}
