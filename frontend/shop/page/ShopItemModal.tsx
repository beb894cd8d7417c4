import { useState } from 'react';
import { ItemPreview } from '../../profile/ItemPreview';
import { useServerStore } from '../../servers/useServerStore';
import { useAuthStore } from '../../session/useAuthStore';
import { useT } from '../../shell/i18n/useT';
import { Modal } from '../../shell/ui/Modal';
import type { CosmeticItem } from '../shopTypes';
import { useSubscriptionStore } from '../useSubscriptionStore';
import { GiftPanel } from './GiftPanel';
import { ItemActions } from './ItemActions';
import { itemDialogValues } from './itemDialogValues';
import { RarityLabel } from './ItemTags';

export interface ShopItemModalProps {
  item: CosmeticItem;
  owned: boolean;
  balance: number;
  discount: number;
  onClose: () => void;
  /** After a purchase or a gift: the page reloads and the dialog closes. */
  onPurchased: () => void;
  /** After an equip or a remove: the page reloads, the dialog stays. */
  onChanged: () => void;
  onOpenVelmShop: () => void;
}

/** An item's dialog: its large preview, price and balance, and what the user can do with it. */
export function ShopItemModal(props: ShopItemModalProps) {
  const { item, owned, balance, discount } = props;
  const t = useT();
  const plan = useSubscriptionStore((s) => s.plan);
  const userId = useAuthStore((s) => s.user?.id);
  const servers = useServerStore((s) => s.servers);
  const ownServers = servers.filter((server) => !!userId && server.ownerId === userId);
  const values = itemDialogValues(item, { owned, balance, discount, plan });
  const [serverId, setServerId] = useState('');
  const [giftOpen, setGiftOpen] = useState(false);

  return (
    <Modal open onClose={props.onClose} title={item.name} width="lg">
      <div className="shop-dialog">
        <div className="shop-dialog__preview">
          <ItemPreview item={item} size="large" />
        </div>
        <div className="shop-dialog__info">
          <div className="shop-dialog__tags">
            <RarityLabel rarity={item.rarity} />
            {item.isOrbelsExclusive && (
              <span className="shop-tag shop-tag--exclusive">{t('shop.orbelsExclusive')}</span>
            )}
          </div>
          {item.description && <p className="shop-dialog__description">{item.description}</p>}
          <p className="shop-dialog__price">
            {discount > 0 && typeof item.velmPrice === 'number' ? (
              <>
                <s>{item.velmPrice}</s> <strong>{values.price} Velm</strong>{' '}
                <span className="shop-dialog__discount">-%{discount}</span>
              </>
            ) : (
              <strong>{typeof item.velmPrice === 'number' ? item.velmPrice : '—'} Velm</strong>
            )}
          </p>
          {!owned && (
            <p className="shop-dialog__balance">
              {t('velm.balance')}:{' '}
              <span className={values.affordable ? 'shop-ok' : 'shop-short'}>
                {balance.toLocaleString()}
              </span>
            </p>
          )}
          {owned && values.serverItem && ownServers.length > 0 && (
            <label className="shop-dialog__server">
              <span>{t('decorations.selectServer')}</span>
              <select
                className="shop-select"
                value={serverId}
                onChange={(e) => setServerId(e.target.value)}
              >
                <option value="">{t('decorations.chooseServer')}</option>
                {ownServers.map((server) => (
                  <option key={server.id} value={server.id}>
                    {server.name}
                  </option>
                ))}
              </select>
            </label>
          )}
          <ItemActions
            item={item}
            values={values}
            serverId={serverId}
            giftOpen={giftOpen}
            onOpenGift={() => setGiftOpen(true)}
            onPurchased={props.onPurchased}
            onChanged={props.onChanged}
            onOpenVelmShop={props.onOpenVelmShop}
          />
          {giftOpen && values.actions === 'affordable' && (
            <GiftPanel item={item} onCancel={() => setGiftOpen(false)} onSent={props.onPurchased} />
          )}
        </div>
      </div>
    </Modal>
  );
}
