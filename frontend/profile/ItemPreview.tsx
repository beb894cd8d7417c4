import clsx from 'clsx';
import { useAuthStore } from '../session/useAuthStore';
import { useChannelFrame } from './channelFrames';
import type { CosmeticItem } from './cosmetics/types';
import { getPlateType } from './NamePlateCanvas';
import { AvatarDecorationPreview } from './preview/AvatarDecorationPreview';
import { BannerPreview } from './preview/BannerPreview';
import { ChatBubblePreview } from './preview/ChatBubblePreview';
import { NameColorPreview } from './preview/NameColorPreview';
import { NamePlatePreview } from './preview/NamePlatePreview';
import { usePreviewKeyframes } from './preview/previewKeyframes';
import { ThemePreview } from './preview/ThemePreview';
import { TypeTile } from './preview/TypeTile';
import { ProfileEffectCanvas, getProfileEffectType } from './ProfileEffectCanvas';
import { ServerBackgroundEffect } from './ServerBackgroundEffect';
import './preview/preview.css';

export interface ItemPreviewProps {
  item: CosmeticItem;
  size?: 'small' | 'large';
}

function EffectPreview({ item }: { item: CosmeticItem }) {
  usePreviewKeyframes();
  return (
    <div className="item-preview__effect">
      <ProfileEffectCanvas effect={item} />
    </div>
  );
}

function FramePreview({ effect }: { effect: string }) {
  const [frameRef, frameClass] = useChannelFrame<HTMLDivElement>(effect);
  return (
    <div ref={frameRef} className={clsx('item-preview__inset item-preview__frame', frameClass)} />
  );
}

/** What an item looks like on the viewer, or the plain tile of its type. */
function PreviewBody({ item, large }: { item: CosmeticItem; large: boolean }) {
  const user = useAuthStore((s) => s.user);
  const name = user?.displayName || user?.username || 'Oyuncu';
  const config = item.styleConfig;
  const tile = <TypeTile type={item.type} large={large} />;

  switch (item.type) {
    case 'AVATAR_DECORATION':
      return config?.avatarDecoEffect ? (
        <AvatarDecorationPreview
          effect={config.avatarDecoEffect}
          avatarUrl={user?.avatarUrl}
          name={user?.username || 'Player'}
          large={large}
        />
      ) : (
        tile
      );
    case 'PROFILE_EFFECT':
      return getProfileEffectType(item) ? <EffectPreview item={item} /> : tile;
    case 'CHANNEL_FRAME':
      return config?.frameEffect ? <FramePreview effect={config.frameEffect} /> : tile;
    case 'SERVER_BACKGROUND':
      return config?.backgroundEffect ? (
        <div className="item-preview__background">
          <ServerBackgroundEffect effectType={config.backgroundEffect} />
        </div>
      ) : (
        tile
      );
    case 'THEME':
      return config ? <ThemePreview item={item} /> : tile;
    case 'NAME_COLOR':
      return config ? (
        <NameColorPreview config={config} rarity={item.rarity} name={name} large={large} />
      ) : (
        tile
      );
    case 'NAME_PLATE':
      if (!config) return tile;
      return getPlateType(config) ? (
        <NamePlatePreview item={item} avatarUrl={user?.avatarUrl} name={name} />
      ) : null;
    case 'CHAT_BUBBLE':
      return config ? (
        <ChatBubblePreview config={config} avatarUrl={user?.avatarUrl} name={name} large={large} />
      ) : (
        tile
      );
    case 'PROFILE_BANNER':
      return config ? <BannerPreview item={item} /> : tile;
    default:
      return tile;
  }
}

/** The preview of a cosmetic item inside a shop or picker tile; it fills its container. */
export function ItemPreview({ item, size = 'small' }: ItemPreviewProps) {
  return (
    <div className={clsx('item-preview', `item-preview--${size}`)} data-item-type={item.type}>
      <PreviewBody item={item} large={size === 'large'} />
    </div>
  );
}
