import clsx from 'clsx';
import { useEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { useNavigate } from 'react-router-dom';
import { getApiErrorReason } from '../../session/apiErrors';
import { useAuthStore } from '../../session/useAuthStore';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Spinner } from '../../shell/ui/Spinner';
import { shopService } from '../../shop/shopService';
import type { CosmeticItem, CosmeticType } from '../cosmetics/types';
import { ItemPreview } from '../ItemPreview';
import { useDismiss } from '../../shell/ui/useDismiss';
import './profileEditor.css';

export interface DecorationPickerProps {
  type: CosmeticType;
  activeItemId: string | null;
  onClose: () => void;
  onEquipped: () => void;
}

const RARITIES = ['COMMON', 'RARE', 'EPIC', 'LEGENDARY'];

/** The tile's rarity class; a rarity of no known kind is drawn as a common one. */
const rarityClass = (rarity: string) =>
  `rarity--${(RARITIES.includes(rarity) ? rarity : 'COMMON').toLowerCase()}`;

/** A dialog of the owned items of one type: choose one to wear, or take the worn one off. */
export function DecorationPicker({
  type,
  activeItemId,
  onClose,
  onEquipped,
}: DecorationPickerProps) {
  const t = useT();
  const navigate = useNavigate();
  const ref = useRef<HTMLDivElement>(null);
  const [items, setItems] = useState<CosmeticItem[] | null>(null);
  const [busy, setBusy] = useState(false);
  useDismiss([ref], onClose);

  useEffect(() => {
    let live = true;
    shopService.getInventory().then(
      (entries) =>
        live && setItems(entries.flatMap((e) => (e.item && e.item.type === type ? [e.item] : []))),
      () => live && setItems([]),
    );
    return () => {
      live = false;
    };
  }, [type]);

  const run = async (action: () => Promise<unknown>, done: string) => {
    setBusy(true);
    try {
      await action();
      await useAuthStore
        .getState()
        .refreshMe()
        .catch(() => undefined);
      toast.success(done);
      onEquipped();
    } catch (error) {
      const reason = getApiErrorReason(error);
      if (reason) toast.error(reason);
    } finally {
      setBusy(false);
    }
  };

  return createPortal(
    <div className="decoration-picker__backdrop">
      <div
        ref={ref}
        className="decoration-picker"
        role="dialog"
        aria-label={t('profile.selectDecoration')}
      >
        <h3>{t('profile.selectDecoration')}</h3>
        {!items && <Spinner size={24} />}
        {items?.length === 0 && <p className="profile-hint">{t('shop.noOwnedItems')}</p>}
        <div className="decoration-picker__grid">
          {items?.map((item) => (
            <button
              key={item.id}
              type="button"
              disabled={busy}
              className={clsx(
                'decoration-picker__item',
                rarityClass(item.rarity),
                item.id === activeItemId && 'decoration-picker__item--active',
              )}
              onClick={() =>
                void run(() => shopService.equipItem(type, item.id), t('decorations.applied'))
              }
            >
              <span className="decoration-picker__preview">
                <ItemPreview item={item} size="small" />
              </span>
              <span className="decoration-picker__name">{item.name}</span>
              {item.id === activeItemId && (
                <span className="decoration-picker__badge">{t('profile.activeItem')}</span>
              )}
            </button>
          ))}
        </div>
        <div className="decoration-picker__buttons">
          {activeItemId && (
            <button
              type="button"
              className="btn btn--ghost btn--sm"
              disabled={busy}
              onClick={() =>
                void run(() => shopService.unequipItem(type), t('decorations.removed'))
              }
            >
              {t('shop.removeEquipped')}
            </button>
          )}
          <button
            type="button"
            className="btn btn--secondary btn--sm"
            disabled={busy}
            onClick={() => {
              navigate(`/shop?category=${type}`);
              onClose();
            }}
          >
            {t('shop.buyMore')}
          </button>
        </div>
      </div>
    </div>,
    document.body,
  );
}
