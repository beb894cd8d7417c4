import type { CSSProperties, ReactNode } from 'react';
import { useT } from '../../shell/i18n/useT';
import { getNameColorStyle, getNamePlateStyle } from '../cosmetics/styles';
import { DecoratedAvatar } from '../DecoratedAvatar';
import { DisplayName } from '../DisplayName';
import { ProfileBannerArea } from '../ProfileBannerArea';
import { ProfileEffectCanvas } from '../ProfileEffectCanvas';
import type { UserProfile } from '../types';
import { DecorationBadge } from './DecorationBadge';
import { useLongDate } from './profileDates';
import { avatarStatus, modalStatusLabel } from './statusLabels';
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
  /**
   * "modal" is the profile modal's column: a taller banner, the name as a heading in its plate,
   * and the custom status in place of the status label.
   */
  variant?: 'card' | 'modal';
  /** Whether the name carries the star of a user who wears decorations. */
  badge: boolean;
  /** A colour the banner fades into at its bottom. */
  fadeInto?: string;
  /** What lies between the effect and the banner (the theme's picture). */
  backdrop?: ReactNode;
  /** What shows between the custom status and the bio (game, music). */
  middle?: ReactNode;
  /** What shows after "Member Since" (buttons). */
  footer?: ReactNode;
}

/** The modal's name in its plate and colour: a gradient fills the letters; the plate wins a clash. */
function plateStyle(profile: CardProfile): CSSProperties {
  const colour = getNameColorStyle(profile.activeNameColor?.styleConfig);
  const plate = getNamePlateStyle(profile.activeNamePlate?.styleConfig);
  return { color: '#fff', ...colour, ...plate };
}

/** The banner, avatar, name, status, bio and join date of a profile card. */
export function ProfileCardBody(props: ProfileCardBodyProps) {
  const { profile, badge } = props;
  const t = useT();
  const longDate = useLongDate();
  const modal = props.variant === 'modal';
  const name = profile.displayName || profile.username;
  const since = longDate(profile.createdAt);
  return (
    <>
      <ProfileEffectCanvas effect={profile.activeProfileEffect} />
      {props.backdrop}
      <ProfileBannerArea
        banner={profile.activeProfileBanner}
        bannerUrl={profile.bannerUrl}
        bannerColor={profile.bannerColor}
        variant={modal ? 'modal' : undefined}
        height={modal ? 140 : 120}
        noise={!modal}
        fadeInto={props.fadeInto}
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
        {modal ? (
          <h2 className="profile-modal__name">
            <span style={plateStyle(profile)}>{name}</span>
            {badge && <span aria-hidden="true"> ⭐</span>}
          </h2>
        ) : (
          <div className="profile-card__name">
            <DisplayName name={name} nameColor={profile.activeNameColor} className="" />
            {badge && <DecorationBadge />}
          </div>
        )}
        <div className="profile-card__username">@{profile.username}</div>
        <StatusLine
          status={profile.status}
          label={modal ? profile.customStatus || modalStatusLabel(profile.status) : undefined}
        />
        {!modal && profile.customStatus && (
          <div className="profile-card__custom">💬 {profile.customStatus}</div>
        )}
        {props.middle}
        {profile.bio && (
          <section className="profile-card__section">
            <h4>{t('profile.aboutMe')}</h4>
            <p className={modal ? 'profile-modal__bio' : 'profile-card__bio'}>{profile.bio}</p>
          </section>
        )}
        {since && (
          <section className="profile-card__section">
            <h4>{t('profile.memberSince')}</h4>
            <p>{since}</p>
          </section>
        )}
        {props.footer}
      </div>
    </>
  );
}
