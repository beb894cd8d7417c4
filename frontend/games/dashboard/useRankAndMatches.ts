import { useEffect, useState } from 'react';

export interface RankAndMatches<R, M> {
  loading: boolean;
  rank: R | null;
  matches: M[];
}

/**
 * The rank and recent matches a game's dashboard shows, read once on mount. Either read may fail
 * on its own: a failed rank is none, failed matches are an empty list.
 */
export function useRankAndMatches<R, M>(
  readRank: () => Promise<R | null | undefined>,
  readMatches: () => Promise<M[] | null | undefined>,
): RankAndMatches<R, M> {
  const [data, setData] = useState<RankAndMatches<R, M>>({
    loading: true,
    rank: null,
    matches: [],
  });
  useEffect(() => {
    let live = true;
    void Promise.all([
      readRank().then(
        (rank) => rank ?? null,
        () => null,
      ),
      readMatches().then(
        (matches) => (Array.isArray(matches) ? matches : []),
        () => [],
      ),
    ]).then(([rank, matches]) => live && setData({ loading: false, rank, matches }));
    return () => {
      live = false;
    };
    // Read once, as the dashboard opens.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  return data;
}
