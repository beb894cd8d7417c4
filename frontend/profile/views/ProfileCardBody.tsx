import type { ReactNode } from 'react';
import { useT } from '../../shell/i18n/useT';
import { DecoratedAvatar } from '../DecoratedAvatar';
import { DisplayName } from '../DisplayName';
import { ProfileBannerArea } from '../ProfileBannerArea';
import { ProfileEffectCanvas } from '../ProfileEffectCanvas';
import type { UserProfile } from '../types';
import { DecorationBadge } from './DecorationBadge';
import { useLongDate } from './profileDates';
import { avatarStatus } from './statusLabels';
import { StatusLine } from './StatusLine';

export type CardProfile = Pick<
  UserProfile,
  | 'username'
  | 'displayName'
  | 'avatarUrl'
  | 'bio'
  | 'status'
  | 'customStatus'
  | 'bannerColor'
  | 'activeAvatarDecoration'
  | 'activeProfileEffect'
  | 'activeNamePlate'
  | 'activeNameColor'
  | 'activeProfileBanner'
> &
  Partial<Pick<UserProfile, 'bannerUrl' | 'createdAt'>>;

export interface ProfileCardBodyProps {
  profile: CardProfile;
  badge: boolean;
  /** A colour the banner fades into at its bottom. */
  fadeInto?: string;
  /** What shows between the custom status and the bio (game, music). */
  middle?: ReactNode;
  /** What shows after "Member Since" (buttons). */
  footer?: ReactNode;
}

/** The banner, avatar, name, status, bio and join date of a profile card. */
export function ProfileCardBody({
  profile,
  badge,
  fadeInto,
  middle,
  footer,
}: ProfileCardBodyProps) {
  const t = useT();
  const longDate = useLongDate();
  const name = profile.displayName || profile.username;
  const since = longDate(profile.createdAt);
  return (
    <>
      <ProfileEffectCanvas effect={profile.activeProfileEffect} />
      <ProfileBannerArea
        banner={profile.activeProfileBanner}
        bannerUrl={profile.bannerUrl}
        bannerColor={profile.bannerColor}
        height={120}
        noise
        fadeInto={fadeInto}
      />
      <div className="profile-card__avatar">
        <DecoratedAvatar
          src={profile.avatarUrl}
          alt={name}
          size="xl"
          status={avatarStatus(profile.status)}
          decoration={profile.activeAvatarDecoration}
        />
      </div>
      <div className="profile-card__body">
        <div className="profile-card__name">
          <DisplayName name={name} nameColor={profile.activeNameColor} className="" />
          {badge && <DecorationBadge />}
        </div>
        <div className="profile-card__username">@{profile.username}</div>
        <StatusLine status={profile.status} />
        {profile.customStatus && (
          <div className="profile-card__custom">💬 {profile.customStatus}</div>
        )}
        {middle}
        {profile.bio && (
          <section className="profile-card__section">
            <h4>{t('profile.aboutMe')}</h4>
            <p className="profile-card__bio">{profile.bio}</p>
          </section>
        )}
        {since && (
          <section className="profile-card__section">
            <h4>{t('profile.memberSince')}</h4>
            <p>{since}</p>
          </section>
        )}
        {footer}
      </div>
    </>
  );
}
