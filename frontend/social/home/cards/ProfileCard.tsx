import { DecoratedAvatar } from '../../../profile/DecoratedAvatar';
import type { ThemeRecord } from '../../../profile/themes';
import { useAuthStore } from '../../../session/useAuthStore';
import { PLAN_NAMES } from '../../../shop/plans';
import { useSubscriptionStore } from '../../../shop/useSubscriptionStore';
import { useT } from '../../../shell/i18n/useT';

export function ProfileCard({ theme }: { theme: ThemeRecord | null }) {
  const t = useT();
  const user = useAuthStore((s) => s.user);
  const plan = useSubscriptionStore((s) => s.plan) ?? 'FREE';
  return (
    <div className="home-profile">
      <DecoratedAvatar
        src={user?.avatarUrl}
        size="lg"
        decoration={user?.activeAvatarDecoration}
        alt={user?.displayName || user?.username || ''}
      />
      <div className="home-profile__text">
        <div className="home-card__big">{user?.displayName || user?.username}</div>
        <div className="home-card__line">
          <span className="home-dot" aria-hidden="true" /> {t('status.online')}
        </div>
        <div className="home-card__muted">{PLAN_NAMES[plan] ?? plan}</div>
      </div>
      {theme?.silhouetteSvg && (
        <img className="home-card__silhouette" src={theme.silhouetteSvg} alt="" />
      )}
    </div>
  );
}
