import type { CosmeticItem } from '../profile/cosmetics/types';

/** A file a message carries, as the upload answered it. */
export interface Attachment {
  /** A media path of the API or an absolute address. */
  url: string;
  /** The file's name as the user chose it. */
  name: string;
  /** Bytes. */
  size: number;
  /** When absent, the viewer guesses the type from the name's extension. */
  mimeType?: string;
}

/** The author summary a message carries. */
export interface MessageAuthor {
  id?: string;
  username: string;
  displayName?: string | null;
  avatarUrl?: string | null;
}

/** Emoji text to the ids of the users who reacted with it, in display order. */
export type Reactions = Record<string, string[]>;

/** A channel or direct message, as the API answers it (times are ISO 8601 texts). */
export interface Message {
  id: string;
  userId: string;
  user?: MessageAuthor;
  /** For "STICKER" a JSON text {imageUrl, name}; for "GIF" the GIF's address. */
  content: string;
  type?: string | null;
  attachments?: Attachment[];
  reactions?: Reactions;
  replyTo?: { id?: string; user?: { username?: string }; content?: string } | null;
  isDeleted?: boolean;
  editedAt?: string | null;
  isPinned?: boolean;
  pinnedAt?: string | null;
  pinnedById?: string | null;
  createdAt: string;
}

/** One answer of a message list request: newest first. */
export interface MessagePage {
  messages: Message[];
  nextCursor: string | null;
  hasMore: boolean;
}

export interface DmMember {
  userId: string;
  username?: string;
  displayName?: string | null;
  avatarUrl?: string | null;
  activeAvatarDecoration?: CosmeticItem | null;
  activeNameColor?: CosmeticItem | null;
  activeNamePlate?: CosmeticItem | null;
  activeChatBubble?: CosmeticItem | null;
}

/** A direct-message channel of the user. */
export interface DmChannel {
  id: string;
  members: DmMember[];
  lastMessage?: { content?: string | null; createdAt?: string } | null;
  /** Set by the API on a conversation made as a group; it stays a group when members leave. */
  isGroup?: boolean;
  createdAt?: string;
  updatedAt?: string;
}

/** The preview of an address, as the API found it; each field but `url` may be absent. */
export interface LinkPreviewData {
  url: string;
  title?: string;
  description?: string;
  image?: string;
  favicon?: string;
  siteName?: string;
}

/** A GIF of the provider. */
export interface GifResult {
  id: string;
  /** The GIF that is sent. */
  url: string;
  /** The tile's picture. */
  previewUrl: string;
  title: string;
  width: number;
  height: number;
}

export interface GifPage {
  results: GifResult[];
  next?: string;
}

export interface Sticker {
  id: string;
  name: string;
  imageUrl: string;
}

export interface StickerPack {
  id: string;
  name: string;
  description: string;
  /** A media path. */
  coverUrl: string | null;
  owned: boolean;
  isDefault: boolean;
  velmPrice: number | null;
  stickers: Sticker[];
}
