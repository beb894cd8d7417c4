import clsx from 'clsx';
import { useT } from '../../shell/i18n/useT';
import { SHOP_CATEGORIES, type ShopCategoryKey } from '../catalogue';
import { VelmPackageList } from './VelmPackageList';

interface ShopSidebarProps {
  category: string;
  balance: number;
  onCategory: (key: ShopCategoryKey) => void;
}

/** The page's left column: the categories, the balance and the Velm packages. */
export function ShopSidebar({ category, balance, onCategory }: ShopSidebarProps) {
  const t = useT();
  return (
    <aside className="shop-side">
      <h1 className="shop-side__title">{t('shop.title')}</h1>
      <nav className="shop-side__categories" aria-label={t('shop.title')}>
        {SHOP_CATEGORIES.map(({ key, labelKey }) => (
          <button
            key={key}
            type="button"
            className={clsx('shop-category', key === category && 'shop-category--active')}
            aria-current={key === category ? 'true' : undefined}
            onClick={() => onCategory(key)}
          >
            {t(labelKey)}
          </button>
        ))}
      </nav>
      <div className="shop-balance" aria-label={t('velm.balance')}>
        <span className="shop-balance__label">{t('velm.balance')}</span>
        <strong className="shop-balance__value">{balance.toLocaleString()}</strong>
      </div>
      <VelmPackageList />
    </aside>
  );
}
