import { resolveCdnUrl } from '../../shell/media/resolveCdnUrl';
import { AvatarRingEffect } from '../AvatarRingEffect';

export interface AvatarDecorationPreviewProps {
  effect: string;
  avatarUrl: string | null | undefined;
  name: string;
  large: boolean;
}

/** The viewer's avatar inside the item's animated ring. */
export function AvatarDecorationPreview({
  effect,
  avatarUrl,
  name,
  large,
}: AvatarDecorationPreviewProps) {
  const diameter = large ? 60 : 50;
  const box = Math.round(2.4 * diameter);
  const url = resolveCdnUrl(avatarUrl);
  const initial = Array.from(name)[0]?.toUpperCase() ?? '?';
  return (
    <div className="item-preview__center item-preview--ring">
      <div className="item-preview__ring-box" style={{ width: box, height: box }}>
        <span className="item-preview__avatar" style={{ width: diameter, height: diameter }}>
          {url ? (
            <img src={url} alt="" draggable={false} />
          ) : (
            <span style={{ fontSize: Math.round(diameter * 0.4) }}>{initial}</span>
          )}
        </span>
        <AvatarRingEffect effect={effect} canvasSize={box} />
      </div>
    </div>
  );
}
