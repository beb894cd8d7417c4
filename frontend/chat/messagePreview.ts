import { isGifAddress } from './gifAddress';
import { stickerOf } from './stickerContent';

/**
 * A message's text as one line of a list (a channel card, the conversation list): a sticker or
 * a GIF is named as such rather than shown as its JSON or its address.
 */
export function previewLine(content: string, type?: string | null): string {
  if ((type === 'STICKER' || !type) && stickerOf(content)) return 'Sticker';
  if (type === 'GIF' || isGifAddress(content)) return 'GIF';
  return content;
}
