import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { useT } from '../shell/i18n/useT';
import { Spinner } from '../shell/ui/Spinner';
import { profileService } from './profileService';
import { useActiveTheme } from './useActiveTheme';
import type { UserProfile } from './types';
import { CurrentGame } from './views/CurrentGame';
import { wearsDecorations } from './views/DecorationBadge';
import { MusicCard } from './views/MusicCard';
import { placePopover } from './views/placement';
import { cachedProfile, profileStorer } from './views/popoverCache';
import { PopoverActions } from './views/PopoverActions';
import { ProfileCardBody } from './views/ProfileCardBody';
import { useDismiss } from '../shell/ui/useDismiss';
import { useMusicActivity } from './views/useMusicActivity';
import './views/profileViews.css';

export interface UserProfilePopoverProps {
  userId: string;
  x: number;
  y: number;
  onClose: () => void;
}

type Loaded = { userId: string; profile: UserProfile | null; failed: boolean };

function useCachedProfile(userId: string): Loaded | null {
  const [loaded, setLoaded] = useState<Loaded | null>(() => {
    const fresh = cachedProfile(userId);
    return fresh ? { userId, profile: fresh, failed: false } : null;
  });
  useEffect(() => {
    let live = true;
    const fresh = cachedProfile(userId);
    const store = profileStorer(userId);
    const read = fresh
      ? Promise.resolve(fresh)
      : profileService.getProfile(userId).then((profile) => {
          store(profile);
          return profile;
        });
    read.then(
      (profile) => live && setLoaded({ userId, profile, failed: false }),
      () => live && setLoaded({ userId, profile: null, failed: true }),
    );
    return () => {
      live = false;
    };
  }, [userId]);
  return loaded?.userId === userId ? loaded : null;
}

/** A user's profile card at the pointer, over the page. */
export function UserProfilePopover({ userId, x, y, onClose }: UserProfilePopoverProps) {
  const t = useT();
  const ref = useRef<HTMLDivElement>(null);
  const loaded = useCachedProfile(userId);
  const profile = loaded?.profile ?? null;
  const music = useMusicActivity(userId, profile?.status);
  const viewerTheme = useActiveTheme();
  const [position, setPosition] = useState({ left: x, top: y });
  useDismiss([ref], onClose);

  useLayoutEffect(() => {
    const box = ref.current?.getBoundingClientRect();
    if (!box) return;
    setPosition(
      placePopover(x, y, box.width, box.height, {
        width: window.innerWidth,
        height: window.innerHeight,
      }),
    );
  }, [x, y, profile, loaded]);

  return createPortal(
    <div
      ref={ref}
      className="profile-popover"
      role="dialog"
      aria-label={profile?.displayName || profile?.username || t('common.loading')}
      data-user-id={userId}
      style={{ left: position.left, top: position.top }}
    >
      {viewerTheme?.profileBorderGradient && (
        <div
          className="profile-popover__theme-bar"
          style={{ background: viewerTheme.profileBorderGradient }}
        />
      )}
      {!loaded && (
        <div className="profile-popover__state">
          <Spinner size={24} />
        </div>
      )}
      {loaded?.failed && <div className="profile-popover__state">{t('common.error')}</div>}
      {profile && (
        <ProfileCardBody
          profile={profile}
          badge={wearsDecorations(profile, { countBubble: true })}
          middle={
            <>
              {profile.currentActivity && (
                <CurrentGame
                  label="Playing"
                  game={profile.currentActivity}
                  details={profile.currentActivityDetails}
                />
              )}
              {music.spotify && <MusicCard kind="spotify" activity={music.spotify} withLink />}
              {!music.spotify && music.youtubeMusic && (
                <MusicCard kind="youtube_music" activity={music.youtubeMusic} withLink />
              )}
            </>
          }
          footer={<PopoverActions profile={profile} onClose={onClose} />}
        />
      )}
    </div>,
    document.body,
  );
}
