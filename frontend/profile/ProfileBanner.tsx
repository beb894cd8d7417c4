import clsx from 'clsx';
import { SEEDED_BANNERS } from './cosmetics/banners/seededBanners';
import './cosmetics/banners/banners.css';

export interface ProfileBannerProps {
  /** The id of the user's equipped profile banner. */
  bannerId?: string | null;
  className?: string;
}

/** The animated overlay of a seeded banner item; nothing for any other banner. */
export function ProfileBanner({ bannerId, className }: ProfileBannerProps) {
  const overlay =
    bannerId && Object.prototype.hasOwnProperty.call(SEEDED_BANNERS, bannerId)
      ? SEEDED_BANNERS[bannerId]
      : undefined;
  if (!overlay) return null;
  return (
    <div className={clsx(className ?? 'profile-banner-overlay')} data-banner={bannerId}>
      {overlay()}
    </div>
  );
}
