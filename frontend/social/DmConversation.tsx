import { useCallback, useEffect, useState } from 'react';
import type { Message } from '../chat/types';
import { uploadFile } from '../chat/uploadFile';
import { registerChatProps } from '../chat/useChatInputStore';
import { useMessageStore } from '../chat/useMessageStore';
import { deleteDmMessage } from '../realtime/emit';
import { useAuthStore } from '../session/useAuthStore';
import { toast } from '../shell/feedback/useToastStore';
import { useT } from '../shell/i18n/useT';
import { DmCallBar } from './calls/DmCallBar';
import { useDmCall } from './calls/useDmCall';
import { DmAddMember } from './DmAddMember';
import { DmCallButton } from './DmCallButton';
import { dmService } from './dmService';
import { dmHeaderTitle } from './dmNames';
import { DmHeader } from './DmHeader';
import { DmMessageList } from './DmMessageList';
import { useDmMessages } from './useDmMessages';
import './social.css';
import '../chat/chat.css';

/** Registers the composer's send and upload for the open DM; a failed send reaches the composer. */
function useDmComposer(dmChannelId: string | undefined, title: string): void {
  useEffect(() => {
    if (!dmChannelId) return;
    return registerChatProps({
      onSend: async (text, attachments) => {
        const content = text.trim();
        if (content === '' && attachments.length === 0) return;
        const message = await dmService.sendMessage(dmChannelId, content, attachments);
        // A malformed answer is left to the message's realtime event.
        if (!message) return;
        const store = useMessageStore.getState();
        store.addDmMessage(dmChannelId, message);
        store.updateDmChannel(dmChannelId, {
          lastMessage: { content: message.content, createdAt: message.createdAt },
        });
      },
      onUploadFile: (file, onProgress) => uploadFile(file, onProgress),
      placeholder: title,
      draftKey: `dm:${dmChannelId}`,
    });
  }, [dmChannelId, title]);
}

/** The open direct conversation: header, messages and the bottom bar's composer. */
export function DmConversation() {
  const t = useT();
  const meId = useAuthStore((s) => s.user?.id);
  const channel = useMessageStore((s) => s.dmChannels.find((c) => c.id === s.activeDmChannelId));
  const activeId = useMessageStore((s) => s.activeDmChannelId);
  const { messages, hasMore, loadMore } = useDmMessages(activeId);
  // The add-member list belongs to the DM it was opened in.
  const [addOpenFor, setAddOpenFor] = useState<string | null>(null);
  const addOpen = !!activeId && addOpenFor === activeId;
  const title = channel ? dmHeaderTitle(channel, meId) : '';
  const { dmCallChannelId, dmCallState, startCall } = useDmCall();
  const callBusy =
    !!channel &&
    dmCallChannelId === channel.id &&
    (dmCallState === 'calling' || dmCallState === 'active');
  useDmComposer(channel?.id, title);

  // The message leaves the view at once; the other members hear "dm:message_deleted". Without a
  // connection nothing is sent, and the message stays with an error.
  const onDelete = useCallback(
    (message: Message) => {
      const dmId = useMessageStore.getState().activeDmChannelId;
      if (!dmId) return;
      if (!deleteDmMessage(dmId, message.id)) {
        toast.error(t('common.error'));
        return;
      }
      const store = useMessageStore.getState();
      store.removeDmMessage(dmId, message.id);
      const held = store.dmChannels.find((c) => c.id === dmId);
      const last = useMessageStore.getState().dmMessages[dmId]?.at(-1);
      if (held?.lastMessage && held.lastMessage.createdAt === message.createdAt) {
        store.updateDmChannel(dmId, {
          lastMessage: last ? { content: last.content, createdAt: last.createdAt } : null,
        });
      }
    },
    [t],
  );

  if (!channel)
    return <div className="chat-empty">{t('chat.selectDm', 'Select a conversation')}</div>;
  return (
    <div className="dm-conversation">
      <DmHeader
        channel={channel}
        meId={meId}
        callButton={
          <DmCallButton
            dmChannelId={channel.id}
            busy={callBusy}
            onCall={(id) => void startCall(id)}
          />
        }
        addOpen={addOpen}
        onToggleAdd={() => setAddOpenFor(addOpen ? null : channel.id)}
      />
      <DmCallBar dmChannelId={channel.id} />
      {addOpen && <DmAddMember channel={channel} onClose={() => setAddOpenFor(null)} />}
      <DmMessageList
        channel={channel}
        messages={messages}
        hasMore={hasMore}
        loadMore={loadMore}
        onDelete={onDelete}
      />
    </div>
  );
}
