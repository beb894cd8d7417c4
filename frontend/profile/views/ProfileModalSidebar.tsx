import type { CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { useAuthStore } from '../../session/useAuthStore';
import { useT } from '../../shell/i18n/useT';
import { getNameColorStyle, getNamePlateStyle } from '../cosmetics/styles';
import { DecoratedAvatar } from '../DecoratedAvatar';
import { ProfileBannerArea } from '../ProfileBannerArea';
import { ProfileEffectCanvas } from '../ProfileEffectCanvas';
import { getTheme } from '../themes';
import type { UserProfile } from '../types';
import { ConnectionRows } from './ConnectionRows';
import { CurrentGame } from './CurrentGame';
import { ModalActions } from './ModalActions';
import { MusicCard } from './MusicCard';
import { modalStatusLabel, avatarStatus, statusDotColor } from './statusLabels';
import type { MusicCards } from './useMusicActivity';

/** The name in its plate and colour: a gradient fills the letters; the plate wins a clash. */
function nameStyle(profile: UserProfile): CSSProperties {
  const colour = getNameColorStyle(profile.activeNameColor?.styleConfig);
  const plate = getNamePlateStyle(profile.activeNamePlate?.styleConfig);
  return { color: '#fff', ...colour, ...plate };
}

function modalDate(iso: string | null | undefined, locale: string): string {
  const date = iso ? new Date(iso) : null;
  if (!date || Number.isNaN(date.getTime())) return '';
  return new Intl.DateTimeFormat(locale, { day: 'numeric', month: 'long', year: 'numeric' }).format(
    date,
  );
}

export interface ProfileModalSidebarProps {
  profile: UserProfile;
  music: MusicCards;
  own: boolean;
}

/** The modal's left column: the card, actions, bio, join date and linked accounts. */
export function ProfileModalSidebar({ profile, music, own }: ProfileModalSidebarProps) {
  const t = useT();
  const theme = getTheme(useAuthStore((s) => s.user?.activeThemeId));
  const name = profile.displayName || profile.username;
  const starred =
    profile.activeAvatarDecoration ||
    profile.activeNameColor ||
    profile.activeNamePlate ||
    profile.activeProfileEffect;
  const { i18n } = useTranslation();
  const since = modalDate(profile.createdAt, i18n.resolvedLanguage ?? i18n.language);
  return (
    <aside className="profile-modal__side">
      <ProfileEffectCanvas effect={profile.activeProfileEffect} />
      {theme?.extraImages?.[0] && (
        <img className="profile-modal__extra" src={theme.extraImages[0]} alt="" />
      )}
      <ProfileBannerArea
        banner={profile.activeProfileBanner}
        bannerUrl={profile.bannerUrl}
        bannerColor={profile.bannerColor}
        variant="modal"
        height={140}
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
        <h2 className="profile-modal__name">
          <span style={nameStyle(profile)}>{name}</span>
          {starred && <span aria-hidden="true"> ⭐</span>}
        </h2>
        <div className="profile-card__username">@{profile.username}</div>
        <div className="profile-card__status">
          <span
            className="profile-status-dot"
            style={{ background: statusDotColor(profile.status) }}
            aria-hidden="true"
          />
          <span>{profile.customStatus || modalStatusLabel(profile.status)}</span>
        </div>
        {profile.currentActivity && (
          <CurrentGame
            label={t('profile.playing')}
            game={profile.currentActivity}
            details={profile.currentActivityDetails}
            logoSize={36}
          />
        )}
        {music.spotify && <MusicCard kind="spotify" activity={music.spotify} withState />}
        {!music.spotify && music.youtubeMusic && (
          <MusicCard kind="youtube_music" activity={music.youtubeMusic} />
        )}
        {!own && <ModalActions profile={profile} />}
        {profile.bio && (
          <section className="profile-card__section">
            <h4>{t('profile.aboutMe')}</h4>
            <p className="profile-modal__bio">{profile.bio}</p>
          </section>
        )}
        {since && (
          <section className="profile-card__section">
            <h4>{t('profile.memberSince')}</h4>
            <p>{since}</p>
          </section>
        )}
        <ConnectionRows connections={profile.connections ?? []} />
      </div>
    </aside>
  );
}
