import { useState } from 'react';
import { twemojiUrl } from './twemoji';
import './chat.css';

export interface TwemojiImageProps {
  emoji: string;
  /** Pixels; 20 by default. */
  size?: number;
  className?: string;
}

/** One emoji as an image of the emoji set; the emoji as text when the image does not load. */
export function TwemojiImage({ emoji, size = 20, className }: TwemojiImageProps) {
  const [failed, setFailed] = useState(false);
  if (failed) {
    return (
      <span className={className} style={{ fontSize: size * 0.9, lineHeight: 1 }}>
        {emoji}
      </span>
    );
  }
  return (
    <img
      className={className ? `twemoji ${className}` : 'twemoji'}
      src={twemojiUrl(emoji)}
      alt={emoji}
      width={size}
      height={size}
      draggable={false}
      loading="lazy"
      onError={() => setFailed(true)}
    />
  );
}
