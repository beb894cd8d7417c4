import { mediaAddress } from './safeUrl';
import type { Attachment } from './types';

const TYPES_BY_EXTENSION: Record<string, string> = {
  jpg: 'image/jpeg',
  jpeg: 'image/jpeg',
  png: 'image/png',
  gif: 'image/gif',
  webp: 'image/webp',
  svg: 'image/svg+xml',
  mp4: 'video/mp4',
  webm: 'video/webm',
  mp3: 'audio/mpeg',
  ogg: 'audio/ogg',
  wav: 'audio/wav',
  pdf: 'application/pdf',
};

export const extensionOf = (name: string): string => {
  const match = /\.([^./\\]+)$/.exec(name);
  return match ? match[1]!.toLowerCase() : '';
};

/** The attachment's type: its own, else guessed from the name's extension. */
export const typeOf = (attachment: Attachment): string =>
  attachment.mimeType || TYPES_BY_EXTENSION[extensionOf(attachment.name ?? '')] || '';

export type AttachmentKind = 'image' | 'video' | 'audio' | 'file';

export interface ShownAttachment {
  attachment: Attachment;
  /** Where it loads from; only web addresses and pictures the page made. */
  src: string;
  kind: AttachmentKind;
}

const kindOf = (type: string): AttachmentKind =>
  type.startsWith('image/')
    ? 'image'
    : type.startsWith('video/')
      ? 'video'
      : type.startsWith('audio/')
        ? 'audio'
        : 'file';

/** The attachments that can be shown, each with its address and kind; others are skipped. */
export function shownAttachments(attachments: readonly Attachment[]): ShownAttachment[] {
  return attachments.flatMap((attachment) => {
    const src = mediaAddress(attachment.url);
    return src ? [{ attachment, src, kind: kindOf(typeOf(attachment)) }] : [];
  });
}

/** The icon of a file by its extension. */
export function fileIcon(name: string): string {
  const ext = extensionOf(name);
  if (ext === 'pdf') return '📕';
  if (['zip', 'rar', '7z', 'gz', 'tar'].includes(ext)) return '🗜️';
  if (['txt', 'md', 'log', 'csv'].includes(ext)) return '📄';
  if (['doc', 'docx', 'odt', 'rtf'].includes(ext)) return '📝';
  if (['xls', 'xlsx', 'ods'].includes(ext)) return '📊';
  if (['exe', 'msi', 'dmg'].includes(ext)) return '⚙️';
  return '📎';
}
