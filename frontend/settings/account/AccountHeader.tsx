import type { CSSProperties } from 'react';
import { cssUrl } from '../../profile/cosmetics/styles';
import type { SessionUser } from '../../session/types';
import { useT } from '../../shell/i18n/useT';
import { resolveCdnUrl } from '../../shell/media/resolveCdnUrl';
import { Avatar } from '../../shell/ui/Avatar';
import { Button } from '../../shell/ui/Button';

const DEFAULT_BANNER = 'linear-gradient(135deg, #6c5ce7 0%, #5865f2 50%, #3b82f6 100%)';

/** The strip behind the avatar: the active profile banner, else the banner colour, else a gradient. */
export function bannerStyle(user: SessionUser): CSSProperties {
  const image = resolveCdnUrl(user.activeProfileBanner?.imageUrl ?? undefined);
  if (image) {
    // The address is used as it is, only quoted: an encoded one stays as encoded.
    return { backgroundImage: cssUrl(image), backgroundSize: 'cover' };
  }
  return { background: user.bannerColor || DEFAULT_BANNER };
}

export function AccountHeader({
  user,
  onEditProfile,
}: {
  user: SessionUser;
  onEditProfile: () => void;
}) {
  const t = useT();
  const name = user.displayName || user.username;
  return (
    <header className="account-header">
      <div className="account-header__banner" style={bannerStyle(user)} />
      <div className="account-header__row">
        <Avatar
          className="account-header__avatar"
          src={user.avatarUrl}
          alt={name}
          size="xl"
          status={user.status ?? 'OFFLINE'}
        />
        <div className="account-header__names">
          <span className="account-header__name">{name}</span>
          <span className="account-header__username">{user.username}</span>
        </div>
        <Button onClick={onEditProfile}>{t('account.editProfile')}</Button>
      </div>
    </header>
  );
}
