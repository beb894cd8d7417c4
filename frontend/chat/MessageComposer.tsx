import type { Attachment } from './useChatInputStore';

export interface MessageComposerProps {
  onSend: (text: string, attachments: Attachment[]) => void | Promise<void>;
  onUploadFile: (file: File, onProgress: (percent: number) => void) => Promise<Attachment>;
  onTyping?: () => void;
  onSendSticker?: (stickerId: string) => void;
  placeholder?: string;
  disabled?: boolean;
  channelId?: string;
}

export function MessageComposer({ placeholder, disabled }: MessageComposerProps) {
  return (
    <div className="message-composer" data-placeholder="MessageComposer">
      <textarea
        aria-label="MessageComposer"
        placeholder={placeholder}
        disabled={disabled}
        rows={1}
      />
    </div>
  );
}
