import { memo } from 'react';
import { useT } from '../../shell/i18n/useT';
import type { CosmeticItem } from '../shopTypes';
import { ShopBannerCard } from './ShopBannerCard';
import { ShopItemCard } from './ShopItemCard';

interface ShopGridProps {
  items: readonly CosmeticItem[];
  owned: ReadonlySet<string>;
  discount: number;
  onOpen: (item: CosmeticItem) => void;
}

/** The cards of the shown items, or "No items found". */
export const ShopGrid = memo(function ShopGrid({ items, owned, discount, onOpen }: ShopGridProps) {
  const t = useT();
  if (items.length === 0) return <p className="shop-empty">{t('shop.noItems')}</p>;
  return (
    <div className="shop-grid" role="list">
      {items.map((item) => {
        const Card = item.type === 'PROFILE_BANNER' ? ShopBannerCard : ShopItemCard;
        return (
          <div key={item.id} role="listitem" className="shop-grid__cell">
            <Card item={item} owned={owned.has(item.id)} discount={discount} onClick={onOpen} />
          </div>
        );
      })}
    </div>
  );
});
