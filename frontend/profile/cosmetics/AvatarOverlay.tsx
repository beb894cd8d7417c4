import clsx from 'clsx';
import { useRef } from 'react';

export interface AvatarOverlayProps {
  url: string;
  /** An animated picture plays only while this is true; otherwise its first frame shows. */
  animated: boolean;
  playing: boolean;
  onError: () => void;
}

/**
 * The decoration's picture over the avatar, clipped to a circle. An animated one stands still
 * (a copy of its first frame) until the pointer is over the avatar.
 */
export function AvatarOverlay({ url, animated, playing, onError }: AvatarOverlayProps) {
  const still = useRef<HTMLCanvasElement>(null);
  const paused = animated && !playing;

  const copyFirstFrame = (image: HTMLImageElement) => {
    const canvas = still.current;
    if (!canvas || !image.naturalWidth) return;
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    try {
      canvas.getContext('2d')?.drawImage(image, 0, 0);
    } catch {
      /* nothing to copy: the live picture stays hidden while paused */
    }
  };

  return (
    <span
      className={clsx('decorated-avatar__overlay', paused && 'decorated-avatar__overlay--paused')}
      data-paused={paused || undefined}
    >
      <img
        src={url}
        alt=""
        draggable={false}
        onError={onError}
        onLoad={(e) => animated && copyFirstFrame(e.currentTarget)}
      />
      {animated && <canvas ref={still} aria-hidden="true" />}
    </span>
  );
}
