import { useEffect, useRef, useState } from 'react';
import { useT } from '../shell/i18n/useT';

export interface MessageEditBoxProps {
  initial: string;
  /** Called with the trimmed text when it is not empty and differs from the message. */
  onSave: (text: string) => void;
  onClose: () => void;
}

/** The edit box of a message: Enter saves (when there is a change), Escape cancels. */
export function MessageEditBox({ initial, onSave, onClose }: MessageEditBoxProps) {
  const t = useT();
  const [text, setText] = useState(initial);
  const ref = useRef<HTMLTextAreaElement>(null);

  useEffect(() => {
    const area = ref.current;
    if (!area) return;
    area.focus();
    area.setSelectionRange(area.value.length, area.value.length);
  }, []);

  return (
    <div>
      <textarea
        ref={ref}
        className="message-edit__box"
        rows={2}
        value={text}
        aria-label={t('contextMenu.edit')}
        onChange={(e) => setText(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === 'Escape') {
            e.preventDefault();
            e.stopPropagation();
            onClose();
          } else if (e.key === 'Enter' && !e.shiftKey && !e.nativeEvent.isComposing) {
            e.preventDefault();
            const trimmed = text.trim();
            if (trimmed !== '' && trimmed !== initial) onSave(trimmed);
            onClose();
          }
        }}
      />
      <span className="message-edit__hint">{t('chat.editHint')}</span>
    </div>
  );
}
