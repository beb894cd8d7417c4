export type BoardPostType = 'TEXT' | 'POLL' | 'IMAGE' | 'STICKY' | 'CHECKLIST' | 'LINK';

/** One post of a board channel, as the API answers it and the board events carry it. */
export interface BoardPost {
  id: string;
  type: BoardPostType;
  title?: string | null;
  /** By type: plain text, a JSON list of options, images or checklist items, or the address. */
  content?: string;
  color?: string | null;
  user?: { id?: string; username: string } | null;
  createdAt: string;
  /** Poll: option index to its number of votes. */
  _voteCount?: Record<string, number>;
  /** Poll: the option the signed-in user voted for. */
  _myVote?: number | null;
}

export interface ChecklistItem {
  text: string;
  checked: boolean;
}

export interface BoardPostTypeInfo {
  type: BoardPostType;
  label: string;
  icon: string;
  description: string;
}

export const BOARD_POST_TYPES: readonly BoardPostTypeInfo[] = [
  { type: 'TEXT', label: 'Yazı', icon: '📝', description: 'Başlık + metin içeriği' },
  { type: 'POLL', label: 'Anket', icon: '📊', description: 'Seçenekli oylama' },
  { type: 'IMAGE', label: 'Fotoğraf', icon: '🖼️', description: 'Resim galerisi/slider' },
  { type: 'STICKY', label: 'Yapışkan Not', icon: '📌', description: 'Kısa renkli not' },
  { type: 'CHECKLIST', label: 'Kontrol Listesi', icon: '✅', description: 'Yapılacaklar listesi' },
  { type: 'LINK', label: 'Link', icon: '🔗', description: 'URL paylaşımı' },
];

export const STICKY_COLORS = ['#FBBF24', '#34D399', '#60A5FA', '#F472B6', '#A78BFA'] as const;

/** The emoji a board card shows for its first post's type. */
export const boardTypeIcon = (type: string | undefined): string =>
  BOARD_POST_TYPES.find((t) => t.type === type)?.icon ?? '🔗';
