import { checklistItems, imageUrls, pollOptions } from './content';
import type { BoardPost, BoardPostType, ChecklistItem } from './types';

export const MAX_IMAGES = 10;
export const MAX_OPTIONS = 6;
export const MAX_ITEMS = 20;

/** What the editor's form holds. */
export interface EditorFields {
  type: BoardPostType;
  title: string;
  text: string;
  color: string;
  options: string[];
  items: ChecklistItem[];
  /** Addresses of images the post already has (kept unless removed). */
  keptImages: string[];
  files: File[];
}

export function emptyFields(type: BoardPostType, color: string): EditorFields {
  return {
    type,
    title: '',
    text: '',
    color,
    options: ['', ''],
    items: [{ text: '', checked: false }],
    keptImages: [],
    files: [],
  };
}

/** The form of an existing post: its options, items and images read back from the content. */
export function fieldsOf(post: BoardPost, fallbackColor: string): EditorFields {
  const fields = emptyFields(post.type, post.color ?? fallbackColor);
  fields.title = post.title ?? '';
  if (post.type === 'POLL') fields.options = pollOptions(post.content) ?? ['', ''];
  else if (post.type === 'CHECKLIST') {
    const items = checklistItems(post.content);
    fields.items = items && items.length > 0 ? items : [{ text: '', checked: false }];
  } else if (post.type === 'IMAGE') fields.keptImages = imageUrls(post.content);
  else fields.text = post.content ?? '';
  return fields;
}

/** Picked files appended to what is there, cut so the post keeps at most ten images. */
export function withPicked(fields: EditorFields, picked: readonly File[]): File[] {
  return [...fields.files, ...picked].slice(0, Math.max(0, MAX_IMAGES - fields.keptImages.length));
}

export type Built = { content: string } | { refusal: string };

/**
 * The content the form gives, before any upload: a poll's non-blank options (untrimmed; the
 * first `lockedOptions`, which have votes, may not be blank), a checklist's non-blank items
 * trimmed (each keeping its tick), else the text as typed. Images are built by the editor after
 * their upload.
 */
export function buildContent(fields: EditorFields, lockedOptions = 0): Built {
  if (fields.type === 'POLL') {
    // Votes name options by place: dropping a blanked one would hand its votes to the next.
    if (fields.options.slice(0, lockedOptions).some((o) => o.trim() === ''))
      return { refusal: 'Oy almış bir seçenek boş bırakılamaz' };
    const options = fields.options.filter((o) => o.trim() !== '');
    if (options.length < 2) return { refusal: 'En az 2 seçenek gerekli' };
    return { content: JSON.stringify(options) };
  }
  if (fields.type === 'CHECKLIST') {
    const items = fields.items
      .filter((item) => item.text.trim() !== '')
      .map((item) => ({ text: item.text.trim(), checked: item.checked }));
    if (items.length === 0) return { refusal: 'En az 1 madde gerekli' };
    return { content: JSON.stringify(items) };
  }
  if (fields.type === 'IMAGE') {
    if (fields.keptImages.length + fields.files.length === 0)
      return { refusal: 'En az 1 fotoğraf gerekli' };
    return { content: '' };
  }
  return { content: fields.text };
}
