import clsx from 'clsx';
import type { CSSProperties, ReactNode } from 'react';
import { resolveCdnUrl } from '../shell/media/resolveCdnUrl';
import { cssUrl, getBannerStyle, hasStyle } from './cosmetics/styles';
import type { CosmeticItem } from './cosmetics/types';
import { ProfileBanner } from './ProfileBanner';
import { useActiveTheme } from './useActiveTheme';
import './cosmetics/banners/banners.css';

const MODAL_DEFAULT = 'linear-gradient(135deg, #667eea 0%, #764ba2 100%)';

export interface ProfileBannerAreaProps {
  /** The user's equipped profile banner. */
  banner: CosmeticItem | null | undefined;
  /** The user's own uploaded banner picture (a media path). */
  bannerUrl?: string | null;
  bannerColor?: string | null;
  /** "modal" is the profile modal's form; "card" every other profile card. */
  variant?: 'card' | 'modal';
  height: number;
  /** The fine grain over the banners of the popovers, the side panel and the editor preview. */
  noise?: boolean;
  /** A colour the banner's bottom 48 pixels fade into (the side panel's background). */
  fadeInto?: string;
  className?: string;
  children?: ReactNode;
}

/** The first background that applies: the item's style, its picture, the upload, the colour. */
function backgroundOf(props: ProfileBannerAreaProps): CSSProperties | null {
  const { banner, bannerUrl, bannerColor, variant = 'card' } = props;
  const config = banner?.styleConfig;
  if (config) {
    const style = getBannerStyle(config);
    if (variant === 'card' || hasStyle(style)) return style;
  }
  const picture = resolveCdnUrl(banner?.imageUrl) ?? resolveCdnUrl(bannerUrl);
  if (picture) {
    return {
      backgroundImage: cssUrl(picture),
      backgroundSize: 'cover',
      backgroundPosition: 'center',
    };
  }
  if (bannerColor) return { background: bannerColor };
  return variant === 'modal' ? { background: MODAL_DEFAULT } : null;
}

/**
 * The top of a profile card in four layers: the banner's background, the seeded banner's
 * overlay, the viewer's theme silhouette and a faint grain (or the modal's fade).
 */
export function ProfileBannerArea(props: ProfileBannerAreaProps) {
  const { banner, variant = 'card', height, noise = false, fadeInto, className, children } = props;
  const theme = useActiveTheme();
  const background = backgroundOf(props);
  const modal = variant === 'modal';
  return (
    <div
      className={clsx('profile-banner-area', `profile-banner-area--${variant}`, className)}
      style={{ height }}
    >
      <div
        className={clsx('banner-layer', !background && 'profile-banner-area__default')}
        style={background ?? undefined}
      />
      <ProfileBanner bannerId={banner?.id} />
      {theme?.silhouetteSvg && (
        <img className="profile-banner-area__silhouette" src={theme.silhouetteSvg} alt="" />
      )}
      {noise && !modal && <div className="banner-layer profile-banner-area__noise" />}
      {modal && <div className="banner-layer profile-banner-area__modal-fade" />}
      {fadeInto && !modal && (
        <div
          className="profile-banner-area__fade"
          style={{ background: `linear-gradient(to bottom, transparent, ${fadeInto})` }}
        />
      )}
      {children}
    </div>
  );
}
