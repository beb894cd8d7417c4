import clsx from 'clsx';
import {
  lazy,
  Suspense,
  useCallback,
  useLayoutEffect,
  useRef,
  useState,
  type ClipboardEvent,
  type DragEvent,
} from 'react';
import { toast } from '../shell/feedback/useToastStore';
import { useT } from '../shell/i18n/useT';
import { Spinner } from '../shell/ui/Spinner';
import { PaperclipIcon, SendIcon, SmileIcon } from './chatIcons';
import { PendingFiles } from './PendingFiles';
import type { PickerTab } from './PickerPanel';
import type { Attachment } from './types';
import type { UploadProgress } from './useChatInputStore';
import { useComposerSend } from './useComposerSend';
import { useDraftText } from './useDraftText';
import { usePendingFiles } from './usePendingFiles';
import './composer.css';

const PickerPanel = lazy(() => import('./PickerPanel').then((m) => ({ default: m.PickerPanel })));

export const ACCEPTED_FILES =
  'image/jpeg,image/png,image/gif,image/webp,application/pdf,text/plain,audio/mpeg,audio/ogg,video/mp4,video/webm';

export interface MessageComposerProps {
  onSend: (text: string, attachments: Attachment[]) => void | Promise<void>;
  onUploadFile?: (file: File, onProgress: UploadProgress) => Promise<Attachment>;
  onTyping?: () => void;
  placeholder?: string;
  disabled?: boolean;
  /** The compact form of the bottom bar and the voice room. */
  inline?: boolean;
  onSendGif?: (url: string) => void;
  onSendSticker?: (stickerId: string) => void;
  channelId?: string;
  /** The server whose own emoji the picker offers. */
  serverId?: string;
  /** Whose kept draft the text box shows (see `useDraftText`); without it the text is the box's own. */
  draftKey?: string;
  defaultPickerTab?: PickerTab;
}

/** The message box: text, files by button, drop or paste, the picker, and sending. */
export function MessageComposer({
  onSend,
  onUploadFile,
  onTyping,
  placeholder,
  disabled = false,
  inline = false,
  onSendGif,
  onSendSticker,
  channelId,
  serverId,
  draftKey,
  defaultPickerTab = 'emoji',
}: MessageComposerProps) {
  const t = useT();
  const [text, setText] = useDraftText(draftKey);
  const [pickerOpen, setPickerOpen] = useState(false);
  const pending = usePendingFiles(draftKey);
  const area = useRef<HTMLTextAreaElement>(null);
  const chooser = useRef<HTMLInputElement>(null);
  const pickerButton = useRef<HTMLButtonElement>(null);
  const maxHeight = inline ? 72 : 160;

  const grow = useCallback(() => {
    const box = area.current;
    if (!box) return;
    box.style.height = 'auto';
    box.style.height = `${Math.min(box.scrollHeight, maxHeight)}px`;
  }, [maxHeight]);

  // A picked emoji changes the text outside the box's own typing: it counts as typing, and the
  // box grows once the new text is in it.
  const growAfterPick = useRef(false);
  useLayoutEffect(() => {
    if (!growAfterPick.current) return;
    growAfterPick.current = false;
    grow();
  }, [text, grow]);
  const pickEmoji = (emoji: string) => {
    growAfterPick.current = true;
    setText((current) => current + emoji);
    onTyping?.();
  };

  const { send, sending } = useComposerSend({
    text,
    setText,
    pending,
    onSend,
    onUploadFile,
    disabled,
    afterClear: () => {
      if (area.current) area.current.style.height = '';
      area.current?.focus();
    },
  });

  const blank = text.trim() === '' && pending.files.length === 0;
  const sendGif = (url: string) => {
    setPickerOpen(false);
    if (onSendGif) onSendGif(url);
    else void Promise.resolve(onSend(url, [])).catch(() => toast.error(t('chat.sendFailed')));
  };

  const onDrop = (event: DragEvent) => {
    event.preventDefault();
    pending.add(event.dataTransfer.files);
  };
  const onPaste = (event: ClipboardEvent) => {
    const files = [...event.clipboardData.items]
      .filter((item) => item.kind === 'file')
      .map((item) => item.getAsFile())
      .filter((file): file is File => file !== null);
    if (files.length === 0) return;
    event.preventDefault();
    pending.add(files);
  };

  return (
    <div
      className={clsx('message-composer', inline && 'message-composer--inline')}
      data-drop-zone
      onDragOver={(event) => event.preventDefault()}
      onDrop={onDrop}
    >
      <PendingFiles files={pending.files} inline={inline} onRemove={pending.remove} />
      <div className="message-composer__row">
        <button
          type="button"
          className="message-composer__button"
          aria-label={t('chat.attachFiles')}
          disabled={disabled}
          onClick={() => chooser.current?.click()}
        >
          <PaperclipIcon size={16} />
        </button>
        <input
          ref={chooser}
          type="file"
          multiple
          hidden
          accept={ACCEPTED_FILES}
          aria-hidden="true"
          tabIndex={-1}
          onChange={(event) => {
            if (event.target.files) pending.add(event.target.files);
            event.target.value = '';
          }}
        />
        <textarea
          ref={area}
          className="message-composer__text"
          rows={1}
          value={text}
          disabled={disabled}
          placeholder={placeholder ?? t('chat.messagePlaceholder')}
          aria-label={placeholder ?? t('chat.messagePlaceholder')}
          onChange={(event) => {
            setText(event.target.value);
            onTyping?.();
            grow();
          }}
          onKeyDown={(event) => {
            if (event.key === 'Enter' && !event.shiftKey && !event.nativeEvent.isComposing) {
              event.preventDefault();
              void send();
            }
          }}
          onPaste={onPaste}
        />
        <button
          ref={pickerButton}
          type="button"
          className={clsx('message-composer__button', pickerOpen && 'message-composer__button--on')}
          aria-label={t('chat.openPicker')}
          aria-expanded={pickerOpen}
          // The text box keeps the focus.
          onMouseDown={(event) => event.preventDefault()}
          onClick={() => setPickerOpen((open) => !open)}
        >
          <SmileIcon size={16} />
        </button>
        <button
          type="button"
          className="message-composer__send"
          aria-label={t('chat.send')}
          disabled={blank || disabled || sending}
          onClick={() => void send()}
        >
          {sending ? <Spinner size={14} /> : <SendIcon size={14} />}
        </button>
      </div>
      {pickerOpen && (
        <Suspense fallback={null}>
          <PickerPanel
            anchor={pickerButton}
            textBox={area}
            defaultTab={defaultPickerTab}
            channelId={channelId}
            serverId={serverId}
            onClose={() => setPickerOpen(false)}
            onEmoji={pickEmoji}
            onGif={sendGif}
            onSticker={(stickerId) => {
              setPickerOpen(false);
              onSendSticker?.(stickerId);
            }}
          />
        </Suspense>
      )}
    </div>
  );
}
