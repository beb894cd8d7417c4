import { useT } from '../../shell/i18n/useT';
import { RARITY_LABELS, discountedPrice, hasRarityLabel, rarityColours } from '../catalogue';
import type { CosmeticItem } from '../shopTypes';

/** The exclusive and owned tags of a card. */
export function ItemTags({ item, owned }: { item: CosmeticItem; owned: boolean }) {
  const t = useT();
  if (!item.isOrbelsExclusive && !owned) return null;
  return (
    <div className="shop-card__tags">
      {item.isOrbelsExclusive && (
        <span className="shop-tag shop-tag--exclusive">{t('shop.orbelsExclusive')}</span>
      )}
      {owned && <span className="shop-tag shop-tag--owned">{t('shop.owned')}</span>}
    </div>
  );
}

/**
 * The rarity's dot and label. An unknown rarity shows its string-table key, or its raw value
 * where `raw` is set.
 */
export function RarityLabel({ rarity, raw = false }: { rarity: string; raw?: boolean }) {
  const t = useT();
  const label = hasRarityLabel(rarity)
    ? RARITY_LABELS[rarity]
    : raw
      ? rarity
      : t(`shop.rarity.${rarity.toLowerCase()}`, `shop.rarity.${rarity.toLowerCase()}`);
  return (
    <span className="shop-rarity" style={{ color: rarityColours(rarity)[1] }}>
      <span className="shop-rarity__dot" style={{ background: rarityColours(rarity)[1] }} />
      {label}
    </span>
  );
}

/** The price, struck through beside the discounted one when the shop gives a discount. */
export function ItemPrice({
  price,
  discount,
  unit = true,
}: {
  price: number | null | undefined;
  discount: number;
  unit?: boolean;
}) {
  const suffix = unit ? ' Velm' : '';
  if (discount > 0 && typeof price === 'number') {
    return (
      <span>
        <s className="shop-price__full">{price}</s>{' '}
        <span className="shop-price__now">
          {discountedPrice(price, discount)}
          {suffix}
        </span>
      </span>
    );
  }
  return (
    <span>
      <span className="shop-price__now">
        {typeof price === 'number' ? price : '—'}
        {suffix}
      </span>
    </span>
  );
}
