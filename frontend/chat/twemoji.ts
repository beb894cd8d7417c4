import { settings } from '../shell/config';

const EMOJI_BASE = settings.emojiUrl.replace(/\/+$/, '');
const ZWJ = 0x200d;
const VARIATION_SELECTOR = 0xfe0f;

/**
 * The emoji image set's file name of an emoji: its code points in lower-case hexadecimal joined
 * by "-", then ".svg". The emoji presentation selector is left out unless the emoji is a
 * sequence joined with zero-width joiners.
 */
export function twemojiFileName(emoji: string): string {
  const points = Array.from(emoji, (c) => c.codePointAt(0) ?? 0);
  const joined = points.includes(ZWJ);
  return `${points
    .filter((p) => joined || p !== VARIATION_SELECTOR)
    .map((p) => p.toString(16))
    .join('-')}.svg`;
}

/** The address of an emoji's image on the configured emoji host. */
export const twemojiUrl = (emoji: string): string => `${EMOJI_BASE}/${twemojiFileName(emoji)}`;

/** The address of an image by the code-point name the emoji parser gives. */
export const twemojiUrlOfPoints = (codepoints: string): string => `${EMOJI_BASE}/${codepoints}.svg`;
