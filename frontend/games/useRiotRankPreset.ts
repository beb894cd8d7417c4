import { useEffect, useState } from 'react';
import { riotService } from './riotService';

export interface RankPreset {
  /** A rank name of the game's list. */
  rank: string;
  /** What the Riot account says, e.g. "GOLD III (61 LP)". */
  label: string;
}

// "GOLD" → "Gold", so that Riot's tiers match the rank names.
const capitalised = (tier: string) => tier.charAt(0).toUpperCase() + tier.slice(1).toLowerCase();

const ranked = (tier: string, division: string, leaguePoints: number): RankPreset => ({
  rank: capitalised(tier),
  label: `${tier} ${division} (${leaguePoints} LP)`,
});

async function readPreset(gameId: string): Promise<RankPreset | null> {
  if (gameId === 'lol') {
    const { profile } = await riotService.getLoLProfile();
    const solo = profile?.ranks?.find((r) => r.queueType === 'RANKED_SOLO_5x5');
    return solo ? ranked(solo.tier, solo.division, solo.leaguePoints) : null;
  }
  if (gameId === 'tft') {
    const { rank } = await riotService.getTftProfile();
    return rank ? ranked(rank.tier, rank.division, rank.leaguePoints) : null;
  }
  if (gameId === 'valorant') {
    const { rank } = await riotService.getValProfile();
    return rank ? { rank: rank.tierName, label: `${rank.tierName} (${rank.rr} RR)` } : null;
  }
  return null;
}

/** The rank of the linked Riot account for the game, read once per game; null when unknown. */
export function useRiotRankPreset(gameId: string): RankPreset | null {
  const [preset, setPreset] = useState<{ gameId: string; value: RankPreset } | null>(null);
  useEffect(() => {
    let live = true;
    readPreset(gameId).then(
      (value) => live && value && setPreset({ gameId, value }),
      () => {},
    );
    return () => {
      live = false;
    };
  }, [gameId]);
  return preset?.gameId === gameId ? preset.value : null;
}
