import clsx from 'clsx';
import { useState } from 'react';
import { resolveCdnUrl } from '../media/resolveCdnUrl';
import './ui.css';

export type AvatarSize = 'xs' | 'sm' | 'md' | 'lg' | 'xl';
export type AvatarStatus = 'ONLINE' | 'IDLE' | 'DO_NOT_DISTURB' | 'IN_GAME' | 'OFFLINE';

export interface AvatarProps {
  src?: string | null;
  alt?: string;
  size?: AvatarSize;
  status?: AvatarStatus | null;
  className?: string;
}

export function isGifUrl(url: string | undefined): boolean {
  return !!url && /\.gif(\?|$)/i.test(url);
}

/** A round user image with an optional status dot; the initial of the name when there is none. */
export function Avatar({ src, alt = '', size = 'md', status, className }: AvatarProps) {
  const url = resolveCdnUrl(src);
  const [failedUrl, setFailedUrl] = useState<string | null>(null);
  const [hovered, setHovered] = useState(false);
  const showImage = !!url && failedUrl !== url;
  const gif = showImage && isGifUrl(url);

  return (
    <span
      className={clsx('avatar', `avatar--${size}`, className)}
      onMouseEnter={() => setHovered(true)}
      onMouseLeave={() => setHovered(false)}
    >
      {showImage ? (
        <img
          className={clsx('avatar__image', gif && !hovered && 'avatar-gif-paused')}
          src={url}
          alt={alt}
          draggable={false}
          onError={() => setFailedUrl(url)}
        />
      ) : (
        <span className="avatar__initial" role="img" aria-label={alt}>
          {Array.from(alt)[0]?.toUpperCase() ?? '?'}
        </span>
      )}
      {gif && !hovered && <span className="avatar__gif-badge">GIF</span>}
      {status && (
        <span
          className={clsx('avatar__status', `avatar__status--${status.toLowerCase()}`)}
          aria-hidden="true"
        />
      )}
    </span>
  );
}
