import clsx from 'clsx';
import { memo, useState, type CSSProperties } from 'react';
import { resolveCdnUrl } from '../shell/media/resolveCdnUrl';
import { Avatar, type AvatarSize, type AvatarStatus } from '../shell/ui/Avatar';
import { AvatarRingEffect } from './AvatarRingEffect';
import { AvatarOverlay } from './cosmetics/AvatarOverlay';
import { AvatarPicture } from './cosmetics/AvatarPicture';
import {
  AVATAR_FRAME_WIDTH_PX,
  AVATAR_SIZE_PX,
  frameWidthForPx,
  getAvatarFrameStyle,
  getLegacyPresetStyle,
  hasStyle,
  isAnimatedImage,
} from './cosmetics/styles';
import type { CosmeticItem } from './cosmetics/types';
import './cosmetics/cosmetics.css';

export interface DecoratedAvatarProps {
  src?: string | null;
  alt?: string;
  size?: AvatarSize;
  /** A size in pixels that overrides `size`. */
  sizePx?: number;
  status?: AvatarStatus | null;
  className?: string;
  /** The user's equipped avatar decoration. */
  decoration?: CosmeticItem | null;
}

function StatusDot({ status }: { status: AvatarStatus | null | undefined }) {
  if (!status) return null;
  return (
    <span
      className={clsx('avatar__status', `avatar__status--${status.toLowerCase()}`)}
      aria-hidden="true"
    />
  );
}

/** A user's avatar with the equipped frame, animated ring or overlay picture. */
export const DecoratedAvatar = memo(function DecoratedAvatar({
  src,
  alt = '',
  size = 'md',
  sizePx,
  status,
  className,
  decoration,
}: DecoratedAvatarProps) {
  const url = resolveCdnUrl(src);
  // Marks that belong to one address: a new `src` starts unfailed.
  const [failedUrl, setFailedUrl] = useState<string | undefined>(undefined);
  const [overlayFailed, setOverlayFailed] = useState(false);
  const [hovered, setHovered] = useState(false);
  const pictureFailed = failedUrl !== undefined && failedUrl === url;
  const onPictureError = () => setFailedUrl(url);

  if (!decoration && sizePx === undefined) {
    return <Avatar src={src} alt={alt} size={size} status={status} className={className} />;
  }

  const outer = sizePx ?? AVATAR_SIZE_PX[size];
  const box: CSSProperties = { width: outer, height: outer };
  const rootClass = clsx('avatar', `avatar--${size}`, 'decorated-avatar', className);
  const picture = (diameter: number, style?: CSSProperties) => (
    <AvatarPicture
      url={url}
      failed={pictureFailed}
      alt={alt}
      diameter={diameter}
      style={style}
      onError={onPictureError}
    />
  );

  if (!decoration) {
    return (
      <span className={rootClass} style={box}>
        {picture(outer)}
        <StatusDot status={status} />
      </span>
    );
  }

  const config = decoration.styleConfig ?? null;
  if (config?.avatarDecoEffect) {
    return (
      <span className={rootClass} style={box}>
        {picture(outer)}
        <span
          className="decorated-avatar__ring"
          style={{ top: -outer / 2, left: -outer / 2, width: 2 * outer, height: 2 * outer }}
        >
          <AvatarRingEffect effect={config.avatarDecoEffect} canvasSize={2 * outer} />
        </span>
        <StatusDot status={status} />
      </span>
    );
  }

  const frame = sizePx !== undefined ? frameWidthForPx(sizePx) : AVATAR_FRAME_WIDTH_PX[size];
  const frameStyle = config
    ? getAvatarFrameStyle(config)
    : decoration.cssData
      ? getLegacyPresetStyle(decoration.cssData)
      : {};
  const overlayUrl = overlayFailed ? undefined : resolveCdnUrl(decoration.imageUrl);
  // A border image would square the ring off: the round frame carries the rest.
  const ringStyle: CSSProperties = { ...frameStyle, borderImage: undefined, borderRadius: 9999 };

  return (
    <span
      className={rootClass}
      style={box}
      onMouseEnter={() => setHovered(true)}
      onMouseLeave={() => setHovered(false)}
    >
      {config?.gradient ? (
        <span
          className="decorated-avatar__gradient"
          style={{ background: config.gradient, boxShadow: frameStyle.boxShadow }}
        />
      ) : (
        hasStyle(frameStyle) && <span className="decorated-avatar__frame" style={ringStyle} />
      )}
      {picture(outer - 2 * frame, { top: frame, left: frame })}
      {overlayUrl && (
        <AvatarOverlay
          url={overlayUrl}
          animated={isAnimatedImage(overlayUrl)}
          playing={hovered}
          onError={() => setOverlayFailed(true)}
        />
      )}
      {!overlayUrl && !hasStyle(frameStyle) && decoration.cssData && (
        <span className={clsx('decorated-avatar__css', decoration.cssData)} aria-hidden="true" />
      )}
      <StatusDot status={status} />
    </span>
  );
});
