import { resolveCdnUrl } from '../../shell/media/resolveCdnUrl';
import type { CosmeticItem } from '../cosmetics/types';
import { PLATED_NAME_CLASS, PlatedRow } from '../PlatedRow';

export interface NamePlatePreviewProps {
  item: CosmeticItem;
  avatarUrl: string | null | undefined;
  name: string;
}

/** A member row of the viewer drawn over the item's plate. */
export function NamePlatePreview({ item, avatarUrl, name }: NamePlatePreviewProps) {
  const url = resolveCdnUrl(avatarUrl);
  return (
    <div className="item-preview__center">
      <PlatedRow plate={item} className="item-preview__plate-row">
        <span className="item-preview__plate-avatar">
          {url ? (
            <img src={url} alt="" draggable={false} />
          ) : (
            <span>{Array.from(name)[0]?.toUpperCase() ?? '?'}</span>
          )}
          <span className="item-preview__online-dot" />
        </span>
        <span className="item-preview__plate-text">
          <span className={`item-preview__plate-name ${PLATED_NAME_CLASS}`}>{name}</span>
          <span className="item-preview__bar" style={{ width: '60%' }} />
          <span className="item-preview__bar" style={{ width: '40%' }} />
        </span>
      </PlatedRow>
    </div>
  );
}
