import { useState } from 'react';
import { useAuthStore } from '../../session/useAuthStore';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { discountedPrice } from '../catalogue';
import { shopService } from '../shopService';
import type { ShopBundle } from '../shopTypes';
import { runShopAction } from './runShopAction';

interface BundlesViewProps {
  bundles: readonly ShopBundle[];
  balance: number;
  discount: number;
  onPurchased: () => void;
}

/** A card per bundle: what it holds and its price, bought like an item. */
export function BundlesView({ bundles, balance, discount, onPurchased }: BundlesViewProps) {
  const t = useT();
  const [buying, setBuying] = useState<string | null>(null);
  if (bundles.length === 0) return <p className="shop-empty">{t('shop.noItems')}</p>;

  const buy = async (bundle: ShopBundle) => {
    if (buying) return;
    setBuying(bundle.id);
    const done = await runShopAction(() => shopService.purchaseBundle(bundle.id));
    setBuying(null);
    if (!done) return;
    void useAuthStore.getState().refreshMe();
    toast.success(t('shop.purchaseSuccess'));
    onPurchased();
  };

  return (
    <div className="shop-bundles">
      {bundles.map((bundle) => {
        const price = discountedPrice(bundle.velmPrice, discount);
        const affordable = price !== null && balance >= price;
        return (
          <article key={bundle.id} className="shop-bundle" aria-label={bundle.name}>
            <header className="shop-bundle__head">
              <h3>{bundle.name}</h3>
              <span className="shop-bundle__off">-{bundle.discountPercent ?? 0}%</span>
            </header>
            {bundle.description && <p className="shop-bundle__text">{bundle.description}</p>}
            <div className="shop-chips">
              {(bundle.items ?? []).map((entry, index) => (
                <span key={entry.id ?? entry.itemId ?? index} className="shop-chip">
                  {entry.item?.name || entry.name || 'Item'}
                </span>
              ))}
            </div>
            <footer className="shop-bundle__foot">
              <strong>{price ?? '—'} Velm</strong>
              <Button
                onClick={() => void buy(bundle)}
                disabled={!affordable || (buying !== null && buying !== bundle.id)}
                loading={buying === bundle.id}
              >
                {t('shop.purchase')}
              </Button>
            </footer>
          </article>
        );
      })}
    </div>
  );
}
