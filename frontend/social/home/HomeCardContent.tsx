import type { ThemeRecord } from '../../profile/themes';
import type { CardId } from './dashboardLayout';
import { ActiveFriendsCard } from './cards/ActiveFriendsCard';
import { FindTeamCard } from './cards/FindTeamCard';
import { FriendsCard } from './cards/FriendsCard';
import { MatchesCard } from './cards/MatchesCard';
import { ProfileCard } from './cards/ProfileCard';
import { QuickStartCard } from './cards/QuickStartCard';
import { RiotCard } from './cards/RiotCard';
import { ServersCard } from './cards/ServersCard';
import { ShopCard } from './cards/ShopCard';
import { SpotifyCard } from './cards/SpotifyCard';
import { SteamCard } from './cards/SteamCard';
import { SubscriptionCard } from './cards/SubscriptionCard';
import type { HomeData } from './useHomeData';

export interface HomeCardContentProps {
  id: CardId;
  data: HomeData;
  theme: ThemeRecord | null;
  tip: string;
  openSettings: () => void;
}

/** The content of one home card. */
export function HomeCardContent({ id, data, theme, tip, openSettings }: HomeCardContentProps) {
  switch (id) {
    case 'profile':
      return <ProfileCard theme={theme} />;
    case 'find-team':
      return <FindTeamCard theme={theme} />;
    case 'riot':
      return <RiotCard riot={data.riot} rank={data.rank} />;
    case 'friends':
      return <FriendsCard />;
    case 'shop':
      return <ShopCard balance={data.balance} />;
    case 'subscription':
      return <SubscriptionCard />;
    case 'matches':
      return <MatchesCard riot={data.riot} matches={data.matches} onConnect={openSettings} />;
    case 'spotify':
      return <SpotifyCard spotify={data.spotify} />;
    case 'quick-start':
      return <QuickStartCard />;
    case 'active-friends':
      return <ActiveFriendsCard />;
    case 'tip':
      return <p className="home-tip">{tip}</p>;
    case 'steam':
      return <SteamCard steam={data.steam} />;
    case 'servers':
      return <ServersCard />;
  }
}
