import { useVirtualizer, type Rect, type Virtualizer } from '@tanstack/react-virtual';
import { memo, useCallback, useRef, useState } from 'react';
import { useT } from '../../shell/i18n/useT';
import { observeScrollerRect } from '../../shell/ui/virtualRect';
import type { CosmeticItem } from '../shopTypes';
import { CARD_HEIGHT, CARD_MIN_WIDTH, GRID_GAP, GRID_ROW, gridColumns } from './gridMeasures';
import { ShopBannerCard } from './ShopBannerCard';
import { ShopItemCard } from './ShopItemCard';

/** Rows drawn beyond each edge of the view, so a quick scroll shows no gap. */
const OVERSCAN = 2;

interface ShopGridProps {
  items: readonly CosmeticItem[];
  owned: ReadonlySet<string>;
  discount: number;
  onOpen: (item: CosmeticItem) => void;
}

/**
 * The cards of the shown items, or "No items found". Only the rows in and near the view are
 * drawn, through the same windowed lists as the chat and the member list, so a catalogue of
 * thousands of items scrolls, filters and sorts as quickly as a short one.
 */
export const ShopGrid = memo(function ShopGrid({ items, owned, discount, onOpen }: ShopGridProps) {
  const t = useT();
  const scroller = useRef<HTMLDivElement>(null);
  // The scroller's width sets the columns; a scroller not laid out yet is taken as the window.
  const [width, setWidth] = useState(0);
  const columns = gridColumns(width || window.innerWidth);
  const observeRect = useCallback(
    (instance: Virtualizer<HTMLDivElement, Element>, report: (rect: Rect) => void) =>
      observeScrollerRect(instance, (rect) => {
        setWidth(rect.width);
        report(rect);
      }),
    [],
  );
  const virtualizer = useVirtualizer({
    count: Math.ceil(items.length / columns),
    getScrollElement: () => scroller.current,
    observeElementRect: observeRect,
    // Every row is as tall as a card, so nothing is measured.
    estimateSize: () => GRID_ROW,
    overscan: OVERSCAN,
  });
  const rows = virtualizer.getVirtualItems();
  const first = rows[0];
  const last = rows.at(-1);
  const start = first ? first.index * columns : 0;
  const end = last ? Math.min(items.length, (last.index + 1) * columns) : 0;
  // The grid is as tall as all its rows; the drawn ones start where the first of them is.
  const height = Math.max(0, virtualizer.getTotalSize() - GRID_GAP);

  return (
    <div ref={scroller} className="shop-grid-scroll">
      {items.length === 0 ? (
        <p className="shop-empty">{t('shop.noItems')}</p>
      ) : (
        <div
          className="shop-grid"
          role="list"
          style={{
            gridTemplateColumns: `repeat(${columns}, minmax(${CARD_MIN_WIDTH}px, 1fr))`,
            gridAutoRows: `${CARD_HEIGHT}px`,
            gap: `${GRID_GAP}px`,
            height,
            paddingTop: first?.start ?? 0,
          }}
        >
          {items.slice(start, end).map((item, index) => {
            const Card = item.type === 'PROFILE_BANNER' ? ShopBannerCard : ShopItemCard;
            return (
              <div
                key={item.id}
                role="listitem"
                aria-posinset={start + index + 1}
                aria-setsize={items.length}
                className="shop-grid__cell"
              >
                <Card item={item} owned={owned.has(item.id)} discount={discount} onClick={onOpen} />
              </div>
            );
          })}
        </div>
      )}
    </div>
  );
});
