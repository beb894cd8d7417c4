import { useState } from 'react';
import { useAuthStore } from '../../session/useAuthStore';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { readThemeColors } from '../../shell/preferences/preferences';
import { shopService } from '../shopService';
import type { CosmeticItem } from '../shopTypes';
import { showTheme } from '../wornTheme';
import { isWorn, type ItemDialogValues } from './itemDialogValues';
import { runShopAction } from './runShopAction';

export const BUY_SUFFIX = ' Velm ile Satin Al';
export const SHORT_OF_VELM = 'Yetersiz Velm — Velm Satin Al';

interface ItemActionsProps {
  item: CosmeticItem;
  values: ItemDialogValues;
  /** The chosen server, for a server item. */
  serverId: string;
  giftOpen: boolean;
  onOpenGift: () => void;
  onPurchased: () => void;
  onChanged: () => void;
  onOpenVelmShop: () => void;
}

type Busy = 'buy' | 'equip' | 'remove' | null;

/** The dialog's action row: equip and remove, the lock, buy and gift, or the Velm shortcut. */
export function ItemActions(props: ItemActionsProps) {
  const { item, values, serverId } = props;
  const t = useT();
  const [busy, setBusy] = useState<Busy>(null);
  const worn = useAuthStore((s) => isWorn(item, s.user));

  const run = async (which: Exclude<Busy, null>, call: () => Promise<unknown>) => {
    if (busy) return false;
    setBusy(which);
    const done = await runShopAction(call);
    setBusy(null);
    return done;
  };

  const buy = async () => {
    if (!values.affordable) return;
    if (!(await run('buy', () => shopService.purchaseItem(item.id)))) return;
    void useAuthStore.getState().refreshMe();
    toast.success(t('shop.purchaseSuccess'));
    props.onPurchased();
  };

  const equip = async () => {
    const call = values.serverItem
      ? () => shopService.equipServerItem(serverId, item.type, item.id)
      : () => shopService.equipItem(item.type, item.id);
    if (!(await run('equip', call))) return;
    // A theme is worn at once, not only on the next start.
    if (item.type === 'THEME') showTheme(item.id, readThemeColors(item.styleConfig));
    void useAuthStore.getState().refreshMe();
    props.onChanged();
    toast.success(t('decorations.applied'));
  };

  const remove = async () => {
    const call = values.serverItem
      ? () => shopService.unequipServerItem(serverId, item.type)
      : () => shopService.unequipItem(item.type);
    if (!(await run('remove', call))) return;
    if (item.type === 'THEME') showTheme(null);
    void useAuthStore.getState().refreshMe();
    props.onChanged();
  };

  switch (values.actions) {
    case 'owned': {
      const blocked = busy !== null || (values.serverItem && !serverId);
      // A user item offers what it can do: Unequip while worn, else Equip. Which server
      // wears a server item is the chosen server's, so both stay.
      const offerEquip = values.serverItem || !worn;
      const offerRemove = values.serverItem || worn;
      return (
        <div className="shop-dialog__actions">
          {offerEquip && (
            <Button onClick={() => void equip()} disabled={blocked} loading={busy === 'equip'}>
              {values.serverItem ? t('decorations.applyToServer') : t('shop.equip')}
            </Button>
          )}
          {offerRemove && (
            <Button
              variant="secondary"
              onClick={() => void remove()}
              disabled={blocked}
              loading={busy === 'remove'}
            >
              {values.serverItem ? t('decorations.removeDecoration') : t('shop.unequip')}
            </Button>
          )}
        </div>
      );
    }
    case 'locked':
      return (
        <div className="shop-dialog__actions">
          <Button disabled>{t('shop.requiresOrbels')}</Button>
        </div>
      );
    case 'affordable':
      return (
        <div className="shop-dialog__actions">
          <Button onClick={() => void buy()} loading={busy === 'buy'}>
            {values.price}
            {BUY_SUFFIX}
          </Button>
          {!props.giftOpen && (
            <Button variant="secondary" onClick={props.onOpenGift} disabled={busy !== null}>
              {t('shop.gift')}
            </Button>
          )}
        </div>
      );
    default:
      return (
        <div className="shop-dialog__actions">
          <Button variant="danger" onClick={props.onOpenVelmShop}>
            {SHORT_OF_VELM}
          </Button>
        </div>
      );
  }
}
