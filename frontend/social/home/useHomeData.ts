import { useEffect, useState } from 'react';
import { riotService } from '../../games/riotService';
import type { LolMatch, LolRank } from '../../games/riotTypes';
import { getMyConnections } from '../../profile/connections';
import { platformService } from '../../profile/links/platformService';
import type { MusicActivity, RecentGame } from '../../profile/types';
import { velmService } from '../../shop/velmService';
import { loadFriendsOnce } from '../friendLoading';

export interface HomeRank {
  tier: string;
  division: string;
  leaguePoints: number;
  queue: 'Solo/Duo' | 'Flex';
}

export interface HomeData {
  balance: number;
  riot: { linked: boolean; username: string | null };
  rank: HomeRank | null;
  matches: LolMatch[];
  spotify: { linked: boolean; activity: MusicActivity | null };
  /** `games` is null until the read answers; `failed` when it could not be read. */
  steam: { linked: boolean; games: RecentGame[] | null; failed?: boolean };
}

const initial: HomeData = {
  balance: 0,
  riot: { linked: false, username: null },
  rank: null,
  matches: [],
  spotify: { linked: false, activity: null },
  steam: { linked: false, games: null },
};

/** The solo queue's rank, else the flex queue's. */
export function pickRank(ranks: readonly LolRank[] | undefined): HomeRank | null {
  const solo = ranks?.find((r) => r.queueType === 'RANKED_SOLO_5x5');
  const flex = ranks?.find((r) => r.queueType === 'RANKED_FLEX_SR');
  const rank = solo ?? flex;
  if (!rank) return null;
  const { tier, division, leaguePoints } = rank;
  return { tier, division, leaguePoints, queue: solo ? 'Solo/Duo' : 'Flex' };
}

/** What the home cards show, loaded once per mount; each failure leaves its card empty. */
export function useHomeData(): HomeData {
  const [data, setData] = useState<HomeData>(initial);
  useEffect(() => {
    let live = true;
    const merge = (partial: Partial<HomeData>) => {
      if (live) setData((d) => ({ ...d, ...partial }));
    };
    void loadFriendsOnce();
    velmService.getBalance().then(
      (answer) => merge({ balance: typeof answer?.balance === 'number' ? answer.balance : 0 }),
      () => {},
    );
    riotService.getStatus().then(
      (status) => {
        if (!status?.linked) return;
        merge({ riot: { linked: true, username: status.username ?? null } });
        riotService.getLoLProfile().then(
          (answer) => merge({ rank: pickRank(answer?.profile?.ranks) }),
          () => {},
        );
        riotService.getLoLMatches(5).then(
          (answer) => merge({ matches: Array.isArray(answer?.matches) ? answer.matches : [] }),
          () => {},
        );
      },
      () => {},
    );
    getMyConnections().then(
      (connections) => {
        const has = (platform: string) =>
          Array.isArray(connections) &&
          connections.some((c) => c.platform?.toLowerCase() === platform);
        if (has('spotify')) {
          merge({ spotify: { linked: true, activity: null } });
          void platformService
            .getActivity('spotify')
            .then((activity) => merge({ spotify: { linked: true, activity } }));
        }
        if (has('steam')) {
          merge({ steam: { linked: true, games: null } });
          void platformService.loadRecentGames('steam').then((games) =>
            merge({
              steam: games
                ? { linked: true, games: games.slice(0, 5) }
                : { linked: true, games: [], failed: true },
            }),
          );
        }
      },
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);
  return data;
}
