import { useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { useNavigate } from 'react-router-dom';
import { useAuthStore } from '../session/useAuthStore';
import { copyText } from '../shell/clipboard';
import { toast } from '../shell/feedback/useToastStore';
import { useT } from '../shell/i18n/useT';
import { DecoratedAvatar } from './DecoratedAvatar';
import { DisplayName } from './DisplayName';
import { ProfileBannerArea } from './ProfileBannerArea';
import { ProfileEffectCanvas } from './ProfileEffectCanvas';
import { CustomStatusEditor } from './views/CustomStatusEditor';
import { StatusChoices } from './views/StatusChoices';
import { useDismiss } from '../shell/ui/useDismiss';
import './views/profileViews.css';

export interface OwnProfilePopoverProps {
  /** The bottom bar's user panel, which the card opens above. */
  anchorRef: RefObject<HTMLElement | null>;
  onClose: () => void;
}

/** The signed-in user's card above the bottom bar, with the status controls. */
export function OwnProfilePopover({ anchorRef, onClose }: OwnProfilePopoverProps) {
  const t = useT();
  const navigate = useNavigate();
  const user = useAuthStore((s) => s.user);
  const ref = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState<{ left: number; bottom: number } | null>(null);
  useDismiss([ref, anchorRef], onClose);

  useLayoutEffect(() => {
    const box = anchorRef.current?.getBoundingClientRect();
    if (box) setPlace({ left: box.left, bottom: window.innerHeight - box.top + 8 });
  }, [anchorRef]);

  if (!user) return null;
  const name = user.displayName || user.username || 'User';
  const copyId = async () => {
    if (await copyText(user.id)) toast.success(t('profilePopover.idCopied'));
    onClose();
  };
  return (
    <div
      ref={ref}
      className="own-profile"
      role="dialog"
      aria-label={name}
      style={place ?? { left: 8, bottom: 64 }}
    >
      <ProfileEffectCanvas effect={user.activeProfileEffect} />
      <ProfileBannerArea
        banner={user.activeProfileBanner}
        bannerColor={user.bannerColor}
        height={120}
        noise
      />
      <div className="profile-card__avatar">
        <DecoratedAvatar
          src={user.avatarUrl}
          alt={name}
          size="xl"
          status={user.status ?? 'ONLINE'}
          decoration={user.activeAvatarDecoration}
        />
      </div>
      <div className="profile-card__body">
        <div className="profile-card__name">
          <DisplayName name={name} nameColor={user.activeNameColor} className="" />
        </div>
        <div className="profile-card__username">@{user.username}</div>
        <CustomStatusEditor />
        <button
          type="button"
          className="own-profile__item"
          onClick={() => {
            onClose();
            navigate('/profile');
          }}
        >
          {t('profilePopover.editProfile')}
        </button>
        <StatusChoices />
        <button type="button" className="own-profile__item" onClick={() => void copyId()}>
          {t('profilePopover.copyId')}
        </button>
      </div>
    </div>
  );
}
