import { useCallback, useMemo, useState } from 'react';
import { useLocation } from 'react-router-dom';
import { useActiveTheme } from '../profile/useActiveTheme';
import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { Spinner } from '../shell/ui/Spinner';
import {
  ownedItemIds,
  shownItems,
  shuffled,
  type ShopCategoryKey,
  type ShopSort,
} from './catalogue';
import { BundlesView } from './page/BundlesView';
import { InventoryView } from './page/InventoryView';
import { ShopGrid } from './page/ShopGrid';
import { ShopItemModal } from './page/ShopItemModal';
import { ShopSidebar } from './page/ShopSidebar';
import { ShopToolbar } from './page/ShopToolbar';
import { VELM_PACKAGES_ID } from './page/VelmPackageList';
import type { CosmeticItem } from './shopTypes';
import { useShopData } from './useShopData';
import './page/shop.css';

/** The shop: browse, search and sort the catalogue, buy, gift and wear items, buy Velms. */
export function ShopPage() {
  const t = useT();
  const location = useLocation();
  const { data, loading, failed, reload } = useShopData();
  const corner = useActiveTheme()?.cornerSilhouette;
  // The address's category counts once, when the page opens.
  const [category, setCategory] = useState<string>(
    () => new URLSearchParams(location.search).get('category') || 'ALL',
  );
  const [search, setSearch] = useState('');
  const [sort, setSort] = useState<ShopSort>('default');
  const [shuffle, setShuffle] = useState<{ of: CosmeticItem[]; items: CosmeticItem[] } | null>(
    null,
  );
  const [open, setOpen] = useState<CosmeticItem | null>(null);
  // Page state: the inventory's chip outlives the reload after an equip or a purchase.
  const [chip, setChip] = useState<ShopCategoryKey>('ALL');

  // A shuffle reorders the loaded items until the next load brings new ones.
  const loadedItems = shuffle?.of === data.items ? shuffle.items : data.items;
  const owned = useMemo(() => ownedItemIds(data.inventory), [data.inventory]);
  const items = useMemo(
    () => shownItems(loadedItems, category, search, sort),
    [loadedItems, category, search, sort],
  );
  const openItem = useCallback((item: CosmeticItem) => setOpen(item), []);

  const toVelmPackages = () => {
    setOpen(null);
    document.getElementById(VELM_PACKAGES_ID)?.scrollIntoView({ behavior: 'smooth' });
  };

  let body;
  if (loading) body = <Spinner size={28} />;
  else if (failed)
    body = (
      <div className="shop-failed" role="alert">
        <p>{t('shop.loadFailed')}</p>
        <Button onClick={() => void reload()}>{t('shop.retry')}</Button>
      </div>
    );
  else if (category === 'INVENTORY')
    body = (
      <InventoryView
        inventory={data.inventory}
        chip={chip}
        onChip={setChip}
        owned={owned}
        discount={data.discountPercent}
        onOpen={openItem}
      />
    );
  else if (category === 'BUNDLES')
    body = (
      <BundlesView
        bundles={data.bundles}
        balance={data.balance}
        discount={data.discountPercent}
        onPurchased={() => void reload()}
      />
    );
  else
    body = (
      <ShopGrid items={items} owned={owned} discount={data.discountPercent} onOpen={openItem} />
    );

  return (
    <div className="shop">
      {corner && <img className="shop__corner" src={corner} alt="" aria-hidden />}
      <ShopSidebar category={category} balance={data.balance} onCategory={setCategory} />
      <main className="shop-main">
        <ShopToolbar
          search={search}
          sort={sort}
          showFilters={category !== 'BUNDLES'}
          onSearch={setSearch}
          onSort={setSort}
          onShuffle={() => setShuffle({ of: data.items, items: shuffled(data.items) })}
        />
        <div className="shop-main__content" aria-busy={loading || undefined}>
          {body}
        </div>
      </main>
      {open && (
        <ShopItemModal
          key={open.id}
          item={open}
          owned={owned.has(open.id)}
          balance={data.balance}
          discount={data.discountPercent}
          onClose={() => setOpen(null)}
          onPurchased={() => {
            setOpen(null);
            void reload();
          }}
          onChanged={() => void reload()}
          onOpenVelmShop={toVelmPackages}
        />
      )}
    </div>
  );
}
