import { useState } from 'react';
import { webAddress } from '../shell/links/webAddress';
import { mediaAddress } from './safeUrl';

/** A sticker message's picture; a picture that does not load is dimmed. */
export function StickerImage({ imageUrl, name }: { imageUrl: string; name?: string }) {
  const [failed, setFailed] = useState(false);
  const src = mediaAddress(imageUrl);
  if (!src) return null;
  return (
    <img
      className="message-sticker"
      src={src}
      alt={name || 'Sticker'}
      loading="lazy"
      style={failed ? { opacity: 0.3 } : undefined}
      onError={() => setFailed(true)}
    />
  );
}

/** A GIF message's picture. */
export function GifImage({ address }: { address: string }) {
  const src = webAddress(address.trim());
  if (!src) return null;
  return (
    <span className="message-gif">
      <img src={src} alt="GIF" loading="lazy" referrerPolicy="no-referrer" />
      <span className="message-gif__label">GIF</span>
    </span>
  );
}

/** The sticker of a "STICKER" message's JSON content, or undefined when it is not one. */
export function stickerOf(content: string): { imageUrl: string; name?: string } | undefined {
  try {
    const parsed: unknown = JSON.parse(content);
    if (typeof parsed !== 'object' || parsed === null) return undefined;
    const { imageUrl, name } = parsed as { imageUrl?: unknown; name?: unknown };
    if (typeof imageUrl !== 'string' || imageUrl === '') return undefined;
    return { imageUrl, name: typeof name === 'string' ? name : undefined };
  } catch {
    return undefined;
  }
}
