import type { CSSProperties } from 'react';

export interface AvatarPictureProps {
  /** The resolved address, or undefined when there is none. */
  url: string | undefined;
  /** True once the address failed to load. */
  failed: boolean;
  alt: string;
  /** The picture's diameter in pixels. */
  diameter: number;
  style?: CSSProperties;
  onError: () => void;
}

/** The round picture of a decorated avatar, or a disc with the name's initial. */
export function AvatarPicture({ url, failed, alt, diameter, style, onError }: AvatarPictureProps) {
  const box = { width: diameter, height: diameter, ...style };
  if (url && !failed) {
    return (
      <img
        className="avatar__image decorated-avatar__picture"
        src={url}
        alt={alt}
        draggable={false}
        style={box}
        onError={onError}
      />
    );
  }
  return (
    <span
      className="avatar__initial decorated-avatar__picture"
      role="img"
      aria-label={alt}
      style={{ ...box, fontSize: Math.round(diameter * 0.4) }}
    >
      {Array.from(alt)[0]?.toUpperCase() ?? '?'}
    </span>
  );
}
