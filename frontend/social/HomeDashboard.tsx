import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { useActiveTheme } from '../profile/useActiveTheme';
import { useServerStore } from '../servers/useServerStore';
import { useAuthStore } from '../session/useAuthStore';
import { useT } from '../shell/i18n/useT';
import { useSettingsStore } from '../shell/preferences/useSettingsStore';
import { DASHBOARD_CARDS, shownCards, tipOfDay, type CardId } from './home/dashboardLayout';
import { FriendRequestBox } from './home/FriendRequestBox';
import { HiddenCards } from './home/HiddenCards';
import { HomeCard } from './home/HomeCard';
import { HomeCardContent } from './home/HomeCardContent';
import { IncomingRequests } from './home/IncomingRequests';
import { useDashboardLayout } from './home/useDashboardLayout';
import { useHomeData, type HomeData } from './home/useHomeData';
import { openProfile } from '../profile/useProfileModalStore';
import './home/home.css';

const TITLES = new Map<CardId, string>(DASHBOARD_CARDS.map((card) => [card.id, card.title]));
const TITLE_KEYS: Partial<Record<CardId, string>> = {
  'find-team': 'home.findTeam',
  friends: 'nav.friends',
  shop: 'nav.shop',
  servers: 'home.myServers',
};

type Go = (path: string) => void;

/** What a click on a card does outside edit mode; undefined for cards without an action. */
function cardAction(
  id: CardId,
  data: HomeData,
  go: Go,
  openSettings: () => void,
  meId: string | undefined,
): (() => void) | undefined {
  switch (id) {
    case 'profile':
      return meId ? () => openProfile(meId) : undefined;
    case 'find-team':
    case 'matches':
      return () => go('/lfg');
    case 'riot':
      return data.riot.linked ? () => go('/lfg') : openSettings;
    case 'friends':
    case 'active-friends':
      return () => go('/friends');
    case 'shop':
      return () => go('/shop');
    case 'subscription':
      return () => go('/orbels');
    case 'spotify':
      return data.spotify.linked ? undefined : openSettings;
    case 'steam':
      return data.steam.linked ? undefined : openSettings;
    case 'servers':
      return () => {
        const first = useServerStore.getState().servers[0];
        if (!first) return;
        useServerStore.getState().setActiveServer(first.id);
        go('/');
      };
    default:
      return undefined;
  }
}

/** The home screen: greeting, friend requests and the rearrangeable cards. */
export function HomeDashboard() {
  const t = useT();
  const navigate = useNavigate();
  const user = useAuthStore((s) => s.user);
  const theme = useActiveTheme();
  const data = useHomeData();
  const board = useDashboardLayout();
  const [tip] = useState(() => tipOfDay(Date.now()));
  const openSettings = () => useSettingsStore.getState().setShowSettingsModal(true);
  const name = user?.displayName || user?.username || 'Oyuncu';
  const cardTitle = (id: CardId) => {
    const fixed = TITLES.get(id) ?? id;
    const key = TITLE_KEYS[id];
    return key ? t(key, fixed) : fixed;
  };

  return (
    <div className="home">
      <header className="home__header">
        <div className="home__greeting">
          <h1 className="home__welcome">
            {t('home.welcome', 'Hoş geldin')}, {name}!
          </h1>
          <p className="home__subtitle">
            {t('home.subtitle', 'Bugün takımını bul, maçını kazan.')}
          </p>
        </div>
        <button type="button" className="home__edit" onClick={board.toggleEditing}>
          {board.editing ? 'Kaydet' : 'Kartları Düzenle'}
        </button>
      </header>
      <FriendRequestBox />
      <IncomingRequests />
      {board.editing && <HiddenCards visible={board.layout.visible} onShow={board.show} />}
      <div className="home__grid">
        {shownCards(board.layout).map((id) => (
          <HomeCard
            key={id}
            id={id}
            title={cardTitle(id)}
            editing={board.editing}
            onOpen={cardAction(id, data, navigate, openSettings, user?.id)}
            onHide={board.hide}
            onDragStart={board.dragStart}
            onDragEnter={board.dragEnter}
            onDragEnd={board.dragEnd}
          >
            <HomeCardContent
              id={id}
              data={data}
              theme={theme}
              tip={tip}
              openSettings={openSettings}
            />
          </HomeCard>
        ))}
      </div>
    </div>
  );
}
