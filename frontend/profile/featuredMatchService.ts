import { answerOf } from '../session/answers';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import { profileAnswers } from './profileRecords';

/** A match shown on the profile board. */
export interface FeaturedMatch {
  matchId: string;
  champion: string;
  championIcon: string;
  kills: number;
  deaths: number;
  assists: number;
  cs: number;
  /** Seconds. */
  duration: number;
  win: boolean;
  gameMode: string;
  /** Epoch milliseconds. */
  timestamp: number;
  /** Present on matches listed on a profile. */
  id?: string;
}

/** How many matches a profile board holds. */
export const MAX_FEATURED_MATCHES = 3;

export const featuredMatchService = {
  getMyFeaturedMatches: (): Promise<FeaturedMatch[]> =>
    answerOf(
      profileAnswers.featuredMatches,
      api.get('/users/me/featured-matches'),
      'GET /users/me/featured-matches',
    ),

  /** Sends exactly the match's eleven fields, whatever else the record carries. */
  addFeaturedMatch: async (match: FeaturedMatch) => {
    const body = {
      matchId: match.matchId,
      champion: match.champion,
      championIcon: match.championIcon,
      kills: match.kills,
      deaths: match.deaths,
      assists: match.assists,
      cs: match.cs,
      duration: match.duration,
      win: match.win,
      gameMode: match.gameMode,
      timestamp: match.timestamp,
    };
    await api.post('/users/me/featured-matches', body);
  },

  removeFeaturedMatch: async (matchId: string) => {
    await api.delete(apiPath`/users/me/featured-matches/${matchId}`);
  },
};
