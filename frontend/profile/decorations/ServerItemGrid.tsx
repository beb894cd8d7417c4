import { useT } from '../../shell/i18n/useT';
import { getChannelFrameClass } from '../channelFrames';
import type { CosmeticItem } from '../cosmetics/types';
import { ServerBackgroundEffect } from '../ServerBackgroundEffect';

export interface ServerItemGridProps {
  title: string;
  items: CosmeticItem[];
  equippedId: string | null;
  busy: boolean;
  onChoose: (item: CosmeticItem) => void;
}

/** The viewer's owned server items of one type; the server's equipped one carries a check. */
export function ServerItemGrid({ title, items, equippedId, busy, onChoose }: ServerItemGridProps) {
  const t = useT();
  return (
    <section className="server-decorations__section">
      <h4>{title}</h4>
      {items.length === 0 && <p className="profile-hint">{t('decorations.noItems')}</p>}
      <div className="server-decorations__grid">
        {items.map((item) => (
          <button
            key={item.id}
            type="button"
            className="server-decorations__item"
            aria-pressed={item.id === equippedId}
            disabled={busy}
            onClick={() => onChoose(item)}
          >
            <span className="server-decorations__thumb">
              {item.type === 'CHANNEL_FRAME' ? (
                <span
                  className={`server-decorations__frame ${getChannelFrameClass(item.styleConfig?.frameEffect)}`}
                />
              ) : (
                <ServerBackgroundEffect effectType={item.styleConfig?.backgroundEffect} />
              )}
            </span>
            <span className="server-decorations__name">{item.name}</span>
            {item.id === equippedId && <span className="server-decorations__check">✓</span>}
          </button>
        ))}
      </div>
    </section>
  );
}
