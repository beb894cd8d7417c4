import { memo, useRef } from 'react';
import { useT } from '../../shell/i18n/useT';
import type { CosmeticItem } from '../shopTypes';
import { ShopBannerCard } from './ShopBannerCard';
import { ShopItemCard } from './ShopItemCard';
import { CARD_HEIGHT, CARD_MIN_WIDTH, GRID_GAP, useGridWindow } from './useGridWindow';

interface ShopGridProps {
  items: readonly CosmeticItem[];
  owned: ReadonlySet<string>;
  discount: number;
  onOpen: (item: CosmeticItem) => void;
}

/**
 * The cards of the shown items, or "No items found". Only the rows in view are drawn, so a
 * catalogue of thousands of items scrolls, filters and sorts as quickly as a short one.
 */
export const ShopGrid = memo(function ShopGrid({ items, owned, discount, onOpen }: ShopGridProps) {
  const t = useT();
  const scroller = useRef<HTMLDivElement>(null);
  const view = useGridWindow(scroller, items.length);
  return (
    <div ref={scroller} className="shop-grid-scroll">
      {items.length === 0 ? (
        <p className="shop-empty">{t('shop.noItems')}</p>
      ) : (
        <div
          className="shop-grid"
          role="list"
          style={{
            gridTemplateColumns: `repeat(${view.columns}, minmax(${CARD_MIN_WIDTH}px, 1fr))`,
            gridAutoRows: `${CARD_HEIGHT}px`,
            gap: `${GRID_GAP}px`,
            paddingTop: view.padTop,
            paddingBottom: view.padBottom,
          }}
        >
          {items.slice(view.start, view.end).map((item, index) => {
            const Card = item.type === 'PROFILE_BANNER' ? ShopBannerCard : ShopItemCard;
            return (
              <div
                key={item.id}
                role="listitem"
                aria-posinset={view.start + index + 1}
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
