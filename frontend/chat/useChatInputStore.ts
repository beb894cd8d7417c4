import { create } from 'zustand';
import type { Attachment } from './types';

export type { Attachment } from './types';

/** Reports an upload's progress in whole percent. */
export type UploadProgress = (percent: number) => void;

/** What the composer sends to, registered by the open view that accepts messages. */
export interface ChatProps {
  /** Sends the text with the uploaded files; a rejection gives both back to the composer. */
  onSend: (text: string, attachments: Attachment[]) => void | Promise<void>;
  onUploadFile: (file: File, onProgress: UploadProgress) => Promise<Attachment>;
  onTyping?: () => void;
  placeholder?: string;
  /** The open text channel's id; absent for direct messages. */
  channelId?: string;
  /** The server of that channel, whose own emoji the picker offers. */
  serverId?: string;
  /**
   * Whose draft the composer shows: one per channel and per direct conversation, so a text
   * typed for one is never sent to another ("channel:" or "dm:" and the id).
   */
  draftKey?: string;
}

export interface ReplyTarget {
  id: string;
  /** The first 100 characters of the answered message. */
  content: string;
  /** The author's shown name. */
  username: string;
}

export interface MessagePreview {
  username: string;
  content: string;
  channelName: string;
  /** The channel's server, so that leaving it takes the preview along. */
  serverId?: string;
  /** Epoch milliseconds. */
  timestamp: number;
}

interface ChatInputData {
  chatProps: ChatProps | null;
  replyTo: ReplyTarget | null;
  lastMessagePreview: MessagePreview | null;
  /** Draft key to the text typed there and not sent yet. */
  drafts: Record<string, string>;
}

interface ChatInputState extends ChatInputData {
  /** Also clears the reply. */
  setChatProps: (props: ChatProps | null) => void;
  setReplyTo: (reply: ReplyTarget | null) => void;
  setLastMessagePreview: (preview: MessagePreview | null) => void;
  /** Keeps a draft; an empty one is dropped. */
  setDraft: (key: string, text: string) => void;
  reset: () => void;
}

const empty = (): ChatInputData => ({
  chatProps: null,
  replyTo: null,
  lastMessagePreview: null,
  drafts: {},
});

export const useChatInputStore = create<ChatInputState>()((set) => ({
  ...empty(),
  setChatProps: (chatProps) => set({ chatProps, replyTo: null }),
  setReplyTo: (replyTo) => set({ replyTo }),
  setLastMessagePreview: (lastMessagePreview) => set({ lastMessagePreview }),
  setDraft: (key, text) =>
    set((s) => {
      if ((s.drafts[key] ?? '') === text) return s;
      const { [key]: _old, ...rest } = s.drafts;
      return { drafts: text === '' ? rest : { ...rest, [key]: text } };
    }),
  reset: () => set(empty()),
}));

/** Registers what the composer sends to; answers the function that takes it back. */
export function registerChatProps(props: ChatProps): () => void {
  useChatInputStore.getState().setChatProps(props);
  return () => {
    if (useChatInputStore.getState().chatProps === props)
      useChatInputStore.getState().setChatProps(null);
  };
}

/** The draft a registration's composer shows; channels and conversations each have their own. */
export function draftKeyOf(props: Pick<ChatProps, 'draftKey' | 'channelId'>): string {
  return props.draftKey ?? (props.channelId ? `channel:${props.channelId}` : 'composer');
}
