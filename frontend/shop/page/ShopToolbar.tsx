import { useT } from '../../shell/i18n/useT';
import { SHOP_SORTS, type ShopSort } from '../catalogue';

interface ShopToolbarProps {
  search: string;
  sort: ShopSort;
  /** The search field and the sort list are hidden for the bundles. */
  showFilters: boolean;
  onSearch: (text: string) => void;
  onSort: (sort: ShopSort) => void;
  onShuffle: () => void;
}

/** The heading of the main column with shuffle, search and sort. */
export function ShopToolbar(props: ShopToolbarProps) {
  const t = useT();
  const labels: Record<ShopSort, string> = {
    default: t('shop.sortBy'),
    price_asc: `${t('shop.sortByPrice')} ↑`,
    price_desc: `${t('shop.sortByPrice')} ↓`,
    newest: t('shop.sortByNewest'),
    rarity: t('shop.sortByRarity'),
  };
  return (
    <header className="shop-toolbar">
      <h2 className="shop-toolbar__title">{t('shop.findYourStyle')}</h2>
      <button type="button" className="shop-toolbar__shuffle" onClick={props.onShuffle}>
        {t('shop.shuffle')}
      </button>
      {props.showFilters && (
        <>
          <input
            type="search"
            className="shop-toolbar__search"
            placeholder={t('shop.searchPlaceholder')}
            aria-label={t('shop.searchPlaceholder')}
            value={props.search}
            onChange={(e) => props.onSearch(e.target.value)}
          />
          <select
            className="shop-select"
            aria-label={t('shop.sortBy')}
            value={props.sort}
            onChange={(e) => props.onSort(e.target.value as ShopSort)}
          >
            {SHOP_SORTS.map((sort) => (
              <option key={sort} value={sort}>
                {labels[sort]}
              </option>
            ))}
          </select>
        </>
      )}
    </header>
  );
}
