import { useState } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { shopService } from '../shopService';
import type { CosmeticItem } from '../shopTypes';
import { runShopAction } from './runShopAction';
import { useGiftFriends } from './useGiftFriends';

export const GIFT_MESSAGE_MAX = 200;

interface GiftPanelProps {
  item: CosmeticItem;
  onCancel: () => void;
  onSent: () => void;
}

/** Gives the item to a friend, with an optional message; the sender pays. */
export function GiftPanel({ item, onCancel, onSent }: GiftPanelProps) {
  const t = useT();
  const friends = useGiftFriends();
  const [friendId, setFriendId] = useState('');
  const [message, setMessage] = useState('');
  const [sending, setSending] = useState(false);

  const send = async () => {
    const friend = friends.find((f) => f.id === friendId);
    if (!friend || sending) return;
    setSending(true);
    const sent = await runShopAction(() =>
      shopService.giftItem(item.id, friend.id, message || undefined),
    );
    setSending(false);
    if (!sent) return;
    toast.success(t('shop.giftSent', { name: friend.username }));
    onSent();
  };

  return (
    <section className="shop-gift" aria-label={t('shop.giftToFriend')}>
      <h3 className="shop-gift__title">{t('shop.giftToFriend')}</h3>
      <select
        className="shop-select"
        aria-label={t('shop.selectFriend')}
        value={friendId}
        onChange={(e) => setFriendId(e.target.value)}
      >
        <option value="">{t('shop.selectFriend')}</option>
        {friends.map((friend) => (
          <option key={friend.id} value={friend.id}>
            {friend.username}
          </option>
        ))}
      </select>
      <textarea
        className="shop-gift__message"
        placeholder={t('shop.giftMessage')}
        aria-label={t('shop.giftMessage')}
        maxLength={GIFT_MESSAGE_MAX}
        value={message}
        onChange={(e) => setMessage(e.target.value.slice(0, GIFT_MESSAGE_MAX))}
      />
      <div className="shop-gift__actions">
        <Button onClick={() => void send()} loading={sending} disabled={!friendId}>
          {t('shop.sendGift')}
        </Button>
        <Button variant="secondary" onClick={onCancel} disabled={sending}>
          {t('common.cancel')}
        </Button>
      </div>
    </section>
  );
}
