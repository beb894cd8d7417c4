import { useCallback, useLayoutEffect, useRef, useState } from 'react';
import { toast } from '../shell/feedback/useToastStore';
import { useT, type Translate } from '../shell/i18n/useT';
import { compressImage } from './compressImage';
import type { Attachment } from './types';
import type { UploadProgress } from './useChatInputStore';
import { uploadErrorText } from './uploadErrors';
import type { PendingFile, usePendingFiles } from './usePendingFiles';

type Pending = ReturnType<typeof usePendingFiles>;
type Upload = (file: File, onProgress: UploadProgress) => Promise<Attachment>;

export interface ComposerSendOptions {
  text: string;
  setText: (update: (current: string) => string) => void;
  pending: Pending;
  onSend: (text: string, attachments: Attachment[]) => void | Promise<void>;
  onUploadFile?: Upload;
  disabled: boolean;
  /** Shrinks the text box and gives it the focus again. */
  afterClear: () => void;
}

/**
 * Uploads the files in order; a failed upload marks its file with the reason. A picture that
 * cannot be prepared rejects, which ends the whole send.
 */
async function uploadAll(
  files: readonly PendingFile[],
  pending: Pending,
  upload: Upload,
  t: Translate,
) {
  const attachments: Attachment[] = [];
  const sent: PendingFile[] = [];
  for (const entry of files) {
    if (entry.error) continue;
    if (entry.uploaded) {
      attachments.push(entry.uploaded);
      sent.push(entry);
      continue;
    }
    const file = entry.file.type.startsWith('image/')
      ? await compressImage(entry.file)
      : entry.file;
    try {
      const attachment = await upload(file, (progress) => pending.update(entry.id, { progress }));
      attachments.push(attachment);
      sent.push({ ...entry, uploaded: attachment, progress: undefined });
      pending.update(entry.id, { uploaded: attachment, progress: undefined });
    } catch (error) {
      pending.update(entry.id, { error: uploadErrorText(error, t), progress: undefined });
    }
  }
  return { attachments, sent };
}

/**
 * The composer's send: uploads the pending files one by one, then sends the text with the
 * uploads that worked. A file whose upload failed stays listed with its reason. When the message
 * itself fails, its text goes back in front of whatever was typed since and its files come back
 * already uploaded, so nothing is lost or uploaded twice.
 */
export function useComposerSend(options: ComposerSendOptions) {
  const t = useT();
  const [sending, setSending] = useState(false);
  const busy = useRef(false);
  const latest = useRef(options);
  useLayoutEffect(() => {
    latest.current = options;
  });

  const send = useCallback(async () => {
    const { text, setText, pending, onSend, onUploadFile, disabled, afterClear } = latest.current;
    if (busy.current || disabled) return;
    const trimmed = text.trim();
    const files = pending.current.current;
    if (trimmed === '' && files.length === 0) return;

    let attachments: Attachment[] = [];
    let sent: PendingFile[] = [];
    if (files.length > 0 && onUploadFile) {
      busy.current = true;
      setSending(true);
      try {
        ({ attachments, sent } = await uploadAll(files, pending, onUploadFile, t));
      } catch {
        return;
      } finally {
        busy.current = false;
        setSending(false);
      }
    }

    // Failed files stay, and so do files added while the uploads ran.
    const sentIds = new Set(sent.map((f) => f.id));
    const sendIds = new Set(files.map((f) => f.id));
    setText(() => '');
    pending.takeOut((f) => !sentIds.has(f.id) && (!!f.error || !sendIds.has(f.id)), sentIds);
    afterClear();
    if (trimmed === '' && attachments.length === 0) return;
    try {
      await onSend(trimmed, attachments);
      pending.release(sent);
    } catch {
      setText((now) => (trimmed === '' ? now : now === '' ? trimmed : `${trimmed}\n${now}`));
      pending.putBack(sent);
      toast.error(t('chat.sendFailed'));
    }
  }, [t]);

  return { send, sending };
}
