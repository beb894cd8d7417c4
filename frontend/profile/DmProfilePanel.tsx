import { useEffect, useState } from 'react';
import { useMessageStore } from '../chat/useMessageStore';
import { useAuthStore } from '../session/useAuthStore';
import { isGroupDm } from '../social/dmNames';
import { useT } from '../shell/i18n/useT';
import { Spinner } from '../shell/ui/Spinner';
import { profileService } from './profileService';
import type { UserProfile } from './types';
import { useProfileModalStore } from './useProfileModalStore';
import { useProfileRevisions } from './userChanges';
import { wearsDecorations } from './views/DecorationBadge';
import { DmPanelGame } from './views/DmPanelGame';
import { ProfileCardBody } from './views/ProfileCardBody';
import './views/profileViews.css';

const PANEL_BACKGROUND = '#111018';

/** The other member of the open one-to-one conversation, or null. */
function useDmPartnerId(): string | null {
  const meId = useAuthStore((s) => s.user?.id);
  return useMessageStore((s) => {
    const channel = s.dmChannels.find((c) => c.id === s.activeDmChannelId);
    if (!channel || isGroupDm(channel)) return null;
    return channel.members.find((m) => m.userId !== meId)?.userId ?? null;
  });
}

/** The profile of the person on the other side of a direct message, beside it. */
export function DmProfilePanel() {
  const t = useT();
  const userId = useDmPartnerId();
  // A change of the partner's profile reads it again; the one shown stays until the answer.
  const revision = useProfileRevisions((s) => (userId ? (s.revisions[userId] ?? 0) : 0));
  const [loaded, setLoaded] = useState<{ userId: string; profile: UserProfile | null } | null>(
    null,
  );
  useEffect(() => {
    if (!userId) return;
    let live = true;
    profileService.getProfile(userId).then(
      (profile) => live && setLoaded({ userId, profile }),
      () => live && setLoaded({ userId, profile: null }),
    );
    return () => {
      live = false;
    };
  }, [userId, revision]);

  if (!userId) return null;
  const current = loaded?.userId === userId ? loaded : null;
  return (
    <aside className="dm-profile-panel" aria-label={t('profile.viewFullProfile')}>
      {!current && (
        <div className="profile-popover__state">
          <Spinner size={24} />
        </div>
      )}
      {current && !current.profile && (
        <div className="profile-popover__state">{t('common.error', 'Error')}</div>
      )}
      {current?.profile && (
        <ProfileCardBody
          profile={current.profile}
          badge={wearsDecorations(current.profile, { countBubble: false })}
          fadeInto={PANEL_BACKGROUND}
          middle={
            current.profile.currentActivity && (
              <DmPanelGame
                game={current.profile.currentActivity}
                details={current.profile.currentActivityDetails}
              />
            )
          }
          footer={
            <button
              type="button"
              className="btn btn--secondary btn--sm btn--full"
              onClick={() => useProfileModalStore.getState().openProfile(userId)}
            >
              {t('profile.viewFullProfile')}
            </button>
          }
        />
      )}
    </aside>
  );
}
