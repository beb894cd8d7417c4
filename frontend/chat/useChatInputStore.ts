import { create } from 'zustand';
import { registerUserStore } from '../session/resetRegistry';

export interface Attachment {
  url: string;
  name?: string;
  type?: string;
  size?: number;
}

export interface ChatProps {
  onSend: (text: string, attachments: Attachment[]) => void | Promise<void>;
  onUploadFile: (file: File, onProgress: (percent: number) => void) => Promise<Attachment>;
  onTyping?: () => void;
  placeholder?: string;
  channelId?: string;
}

export interface ReplyTarget {
  id: string;
  content: string;
  username: string;
}

export interface MessagePreview {
  username: string;
  content: string;
  channelName: string;
  timestamp: number;
}

interface ChatInputData {
  chatProps: ChatProps | null;
  replyTo: ReplyTarget | null;
  lastMessagePreview: MessagePreview | null;
}

interface ChatInputState extends ChatInputData {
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

registerUserStore(() => useChatInputStore.getState().reset());
