import clsx from 'clsx';
import { useT } from '../../shell/i18n/useT';
import { inventoryChipCounts, inventoryItems, type ShopCategoryKey } from '../catalogue';
import type { CosmeticItem, InventoryEntry } from '../shopTypes';
import { ShopGrid } from './ShopGrid';

interface InventoryViewProps {
  inventory: readonly InventoryEntry[];
  /** The chosen chip, held by the page so that a reload keeps it. */
  chip: ShopCategoryKey;
  onChip: (chip: ShopCategoryKey) => void;
  owned: ReadonlySet<string>;
  discount: number;
  onOpen: (item: CosmeticItem) => void;
}

/** The owned items, narrowed by a chip per type the user owns. */
export function InventoryView({
  inventory,
  chip,
  onChip,
  owned,
  discount,
  onOpen,
}: InventoryViewProps) {
  const t = useT();
  const chips = inventoryChipCounts(inventory);
  const items = inventoryItems(inventory).filter((i) => chip === 'ALL' || i.type === chip);
  return (
    <div className="shop-inventory">
      <div className="shop-chips" role="group" aria-label={t('shop.inventory')}>
        {chips.map(({ chip: c, count }) => (
          <button
            key={c.key}
            type="button"
            className={clsx('shop-chip', c.key === chip && 'shop-chip--active')}
            aria-pressed={c.key === chip}
            onClick={() => onChip(c.key)}
          >
            {t(c.labelKey)} ({count})
          </button>
        ))}
      </div>
      <ShopGrid items={items} owned={owned} discount={discount} onOpen={onOpen} />
    </div>
  );
}
