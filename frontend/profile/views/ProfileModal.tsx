import { useCallback, useEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { useAuthStore } from '../../session/useAuthStore';
import { useT } from '../../shell/i18n/useT';
import { Spinner } from '../../shell/ui/Spinner';
import { useActiveTheme } from '../useActiveTheme';
import { ActivityTab } from './ActivityTab';
import { BoardTab } from './BoardTab';
import { MutualFriendsTab, MutualServersTab } from './MutualTabs';
import { ProfileModalSidebar } from './ProfileModalSidebar';
import { useProfileModalData, type MutualList } from './useProfileModalData';
import './profileViews.css';
import { useEscapeLayer } from '../../shell/ui/useEscapeLayer';

export interface ProfileModalProps {
  userId: string;
  onClose: () => void;
}

type Tab = 'board' | 'activity' | 'mutualFriends' | 'mutualServers';

const CLOSE_MS = 200;

const countOf = (list: MutualList<unknown>) =>
  list.state === 'loaded' ? ` (${list.items.length})` : '';

/** The full profile of a user: the card on the left, the board and lists on the right. */
export function ProfileModal({ userId, onClose }: ProfileModalProps) {
  const t = useT();
  const me = useAuthStore((s) => s.user);
  const own = me?.id === userId;
  const theme = useActiveTheme();
  const data = useProfileModalData(userId, own);
  const [chosen, setChosen] = useState<{ userId: string; tab: Tab }>({ userId, tab: 'board' });
  // Another user opens on the board again.
  const tab = chosen.userId === userId ? chosen.tab : 'board';
  const setTab = (next: Tab) => setChosen({ userId, tab: next });
  const [closing, setClosing] = useState(false);
  const timer = useRef<number>();

  useEffect(() => () => window.clearTimeout(timer.current), []);

  const close = useCallback(() => {
    setClosing(true);
    window.clearTimeout(timer.current);
    timer.current = window.setTimeout(onClose, CLOSE_MS);
  }, [onClose]);

  useEscapeLayer(close);

  const tabs: Array<[Tab, string]> = [
    ['board', t('profile.board')],
    ['activity', t('profile.activity')],
  ];
  if (!own) {
    tabs.push(['mutualFriends', t('profile.mutualFriends') + countOf(data.mutualFriends)]);
    tabs.push(['mutualServers', t('profile.mutualServers') + countOf(data.mutualServers)]);
  }
  const { profile } = data;

  return createPortal(
    <div
      className={`profile-modal__backdrop${closing ? ' profile-modal__backdrop--closing' : ''}`}
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) close();
      }}
    >
      <div className="profile-modal" role="dialog" aria-modal="true" aria-label={profile?.username}>
        <button
          type="button"
          className="profile-modal__close"
          aria-label={t('common.close')}
          onClick={close}
        >
          ×
        </button>
        {data.loading && (
          <div className="profile-modal__state">
            <Spinner size={32} />
          </div>
        )}
        {!data.loading && !profile && (
          <div className="profile-modal__state">{t('common.notFound', 'User not found')}</div>
        )}
        {profile && (
          <>
            <ProfileModalSidebar profile={profile} music={data.music} own={own} />
            <div className="profile-modal__main">
              {theme?.cornerSilhouette && (
                <img className="profile-modal__corner" src={theme.cornerSilhouette} alt="" />
              )}
              <div className="profile-modal__tabs" role="tablist">
                {tabs.map(([key, label]) => (
                  <button
                    key={key}
                    type="button"
                    role="tab"
                    aria-selected={tab === key}
                    className="profile-modal__tab"
                    onClick={() => setTab(key)}
                  >
                    {label}
                  </button>
                ))}
              </div>
              <div className="profile-modal__pane" role="tabpanel">
                {tab === 'board' && <BoardTab profile={profile} own={own} />}
                {tab === 'activity' && <ActivityTab profile={profile} music={data.music} />}
                {tab === 'mutualFriends' && <MutualFriendsTab list={data.mutualFriends} />}
                {tab === 'mutualServers' && <MutualServersTab list={data.mutualServers} />}
              </div>
            </div>
          </>
        )}
      </div>
    </div>,
    document.body,
  );
}
