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
