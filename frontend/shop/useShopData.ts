import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { shopService } from './shopService';
import type { CosmeticItem, InventoryEntry, ShopBundle } from './shopTypes';
import { useSubscriptionStore } from './useSubscriptionStore';
import { useVelmBalanceStore } from './useVelmBalanceStore';
import { velmService } from './velmService';

export interface ShopData {
  items: CosmeticItem[];
  bundles: ShopBundle[];
  inventory: InventoryEntry[];
  balance: number;
  discountPercent: number;
}

export interface ShopDataState {
  data: ShopData;
  loading: boolean;
  /** Set when no load has succeeded yet and the last one failed. */
  failed: boolean;
  reload: () => Promise<void>;
}

const EMPTY: ShopData = { items: [], bundles: [], inventory: [], balance: 0, discountPercent: 0 };

const list = <T>(value: unknown): T[] => (Array.isArray(value) ? (value as T[]) : []);

/**
 * The page's data, loaded on mount and by `reload`: five requests at once, stored only when
 * all succeed and only for the latest load, so a slower earlier answer never overwrites a
 * newer one. The plan is read again with it, for the subscribers-only items.
 */
export function useShopData(): ShopDataState {
  const [data, setData] = useState<ShopData>(EMPTY);
  const [loading, setLoading] = useState(true);
  const [failed, setFailed] = useState(false);
  const latest = useRef(0);
  const loadedOnce = useRef(false);
  const mounted = useRef(true);

  // One load; its answer is stored only while it is the latest.
  const load = useCallback(async (ticket: number) => {
    void useSubscriptionStore.getState().fetchSubscription();
    try {
      const [items, bundles, inventory, balance, discount] = await Promise.all([
        shopService.getItems(),
        shopService.getBundles(),
        shopService.getInventory(),
        velmService.getBalance(),
        shopService.getShopDiscount(),
      ]);
      if (ticket !== latest.current || !mounted.current) return;
      loadedOnce.current = true;
      const velms = typeof balance?.balance === 'number' ? balance.balance : 0;
      useVelmBalanceStore.getState().setBalance(velms);
      setData({
        items: list(items),
        bundles: list(bundles),
        inventory: list(inventory),
        balance: velms,
        discountPercent: discount?.discountPercent || 0,
      });
      setFailed(false);
    } catch {
      // The previous values stay; only a shop that never loaded says so.
      if (ticket === latest.current && mounted.current) setFailed(!loadedOnce.current);
    } finally {
      if (ticket === latest.current && mounted.current) setLoading(false);
    }
  }, []);

  const reload = useCallback(async () => {
    setLoading(true);
    await load(++latest.current);
  }, [load]);

  useEffect(() => {
    mounted.current = true;
    void load(++latest.current);
    return () => {
      mounted.current = false;
    };
  }, [load]);

  // A Velm purchase through the checkout reads the balance again without reloading the page.
  const balance = useVelmBalanceStore((s) => s.balance);
  const shown = useMemo(
    () => (balance === null || balance === data.balance ? data : { ...data, balance }),
    [data, balance],
  );
  return { data: shown, loading, failed, reload };
}
