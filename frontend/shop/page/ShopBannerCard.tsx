import type { CSSProperties } from 'react';
import { ProfileBanner } from '../../profile/ProfileBanner';
import { useAuthStore } from '../../session/useAuthStore';
import { resolveCdnUrl } from '../../shell/media/resolveCdnUrl';
import { useT } from '../../shell/i18n/useT';
import type { CosmeticItem } from '../shopTypes';
import type { ShopItemCardProps } from './ShopItemCard';
import { ItemPrice, ItemTags, RarityLabel } from './ItemTags';

const PRODUCT_NAME = 'Brivan';
const DEFAULT_BACKGROUND = 'linear-gradient(135deg, #667eea, #764ba2)';

/** The banner's own look: its background (gradients drawn at twice their size), animation and accent. */
export function bannerStyle(item: CosmeticItem): CSSProperties {
  const config = item.styleConfig;
  const background = config?.background || DEFAULT_BACKGROUND;
  const style: CSSProperties = { background };
  if (background.includes('gradient(')) style.backgroundSize = '200% 200%';
  if (config?.cssAnimation) style.animation = config.cssAnimation;
  if (config?.borderAccent) {
    style.boxShadow = `inset 0 0 15px ${config.borderAccent}`;
    style.borderBottom = `1px solid ${config.borderAccent}`;
  }
  return style;
}

/** A profile banner in the grid: the banner with a sample identity strip, then the card's text. */
export function ShopBannerCard({ item, owned, discount, onClick }: ShopItemCardProps) {
  const t = useT();
  const user = useAuthStore((s) => s.user);
  const avatar = resolveCdnUrl(user?.avatarUrl);
  return (
    <button
      type="button"
      className="shop-card"
      aria-label={item.name}
      data-item-id={item.id}
      onClick={() => onClick(item)}
    >
      <div className="shop-banner" style={bannerStyle(item)}>
        <ProfileBanner bannerId={item.id} />
        <div className="shop-banner__strip">
          {avatar ? (
            <img className="shop-banner__avatar" src={avatar} alt="" />
          ) : (
            <span className="shop-banner__avatar">{PRODUCT_NAME[0]}</span>
          )}
          <span className="shop-banner__label">{PRODUCT_NAME}</span>
        </div>
        <ItemTags item={item} owned={owned} />
      </div>
      <div className="shop-card__body">
        <div className="shop-card__meta">
          <RarityLabel rarity={item.rarity} raw />
          <span className="shop-card__type">{t(`shop.itemType.${item.type}`, item.type)}</span>
        </div>
        <span className="shop-card__name">{item.name}</span>
        {item.description && <span className="shop-card__description">{item.description}</span>}
        <ItemPrice price={item.velmPrice} discount={discount} unit={false} />
      </div>
    </button>
  );
}
