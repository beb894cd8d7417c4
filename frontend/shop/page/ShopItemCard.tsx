import { ItemPreview } from '../../profile/ItemPreview';
import { useT } from '../../shell/i18n/useT';
import { rarityColours } from '../catalogue';
import type { CosmeticItem } from '../shopTypes';
import { ItemPrice, ItemTags, RarityLabel } from './ItemTags';

export interface ShopItemCardProps {
  item: CosmeticItem;
  owned: boolean;
  discount: number;
  onClick: (item: CosmeticItem) => void;
}

/** One item of the grid: its preview on its rarity's colours, tags, name and price. */
export function ShopItemCard({ item, owned, discount, onClick }: ShopItemCardProps) {
  const t = useT();
  const [from, to] = rarityColours(item.rarity);
  return (
    <button
      type="button"
      className="shop-card"
      aria-label={item.name}
      data-item-id={item.id}
      onClick={() => onClick(item)}
    >
      <div
        className="shop-card__preview"
        style={{ background: `linear-gradient(135deg, ${from}33, ${to}14)` }}
      >
        <ItemPreview item={item} size="small" />
        <ItemTags item={item} owned={owned} />
      </div>
      <div className="shop-card__body">
        <div className="shop-card__meta">
          <RarityLabel rarity={item.rarity} />
          <span className="shop-card__type">{t(`shop.itemType.${item.type}`, item.type)}</span>
        </div>
        <span className="shop-card__name">{item.name}</span>
        <ItemPrice price={item.velmPrice} discount={discount} />
      </div>
    </button>
  );
}
