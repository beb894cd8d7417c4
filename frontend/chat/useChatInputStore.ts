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
  /** Epoch milliseconds. */
  timestamp: number;
}

interface ChatInputData {
  chatProps: ChatProps | null;
  replyTo: ReplyTarget | null;
  lastMessagePreview: MessagePreview | null;
}

interface ChatInputState extends ChatInputData {
  /** Also clears the reply. */
  setChatProps: (props: ChatProps | null) => void;
  setReplyTo: (reply: ReplyTarget | null) => void;
  setLastMessagePreview: (preview: MessagePreview | null) => void;
  reset: () => void;
}

const empty = (): ChatInputData => ({ chatProps: null, replyTo: null, lastMessagePreview: null });

export const useChatInputStore = create<ChatInputState>()((set) => ({
  ...empty(),
  setChatProps: (chatProps) => set({ chatProps, replyTo: null }),
  setReplyTo: (replyTo) => set({ replyTo }),
  setLastMessagePreview: (lastMessagePreview) => set({ lastMessagePreview }),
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
