import { useEffect, useState } from 'react';
import { riotService } from '../riotService';
import type { LiveGame, LolMatch, LolProfile } from '../riotTypes';

export interface LolDashboardData {
  loading: boolean;
  profile: LolProfile | null;
  matches: LolMatch[];
  liveGame: LiveGame | null;
}

/** The profile, the last 20 matches and the live game, each with its own fallback. */
export function useLolDashboardData(): LolDashboardData {
  const [data, setData] = useState<LolDashboardData>({
    loading: true,
    profile: null,
    matches: [],
    liveGame: null,
  });
  useEffect(() => {
    let live = true;
    void Promise.all([
      riotService.getLoLProfile().then(
        (a) => a.profile ?? null,
        () => null,
      ),
      riotService.getLoLMatches(20).then(
        (a) => (Array.isArray(a.matches) ? a.matches : []),
        () => [],
      ),
      riotService.getLoLLiveGame().then(
        (a) => a.liveGame ?? null,
        () => null,
      ),
    ]).then(([profile, matches, liveGame]) => {
      if (live) setData({ loading: false, profile, matches, liveGame });
    });
    return () => {
      live = false;
    };
  }, []);
  return data;
}
