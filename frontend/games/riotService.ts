import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import type {
  LiveGame,
  LiveRank,
  LolMatch,
  LolMatchDetail,
  LolProfile,
  LolTopChampion,
  RiotStatus,
  TftMatch,
  ValMatch,
} from './riotTypes';

const get = async <T>(path: string): Promise<T> => (await api.get<T>(path)).data;

/** The Riot statistics of the signed-in user's linked account, all read through the API. */
export const riotService = {
  getStatus: () => get<RiotStatus>('/riot/status'),
  getLoLProfile: () => get<{ profile: LolProfile | null }>('/riot/lol/profile'),
  getLoLMatches: (count = 10) => get<{ matches: LolMatch[] }>(`/riot/lol/matches?count=${count}`),
  getLoLMatchDetail: (matchId: string) =>
    get<{ match: LolMatchDetail }>(apiPath`/riot/lol/matches/${matchId}`),
  getLoLChampions: () => get<{ champions: LolTopChampion[] }>('/riot/lol/champions'),
  getLoLLiveGame: () => get<{ liveGame: LiveGame | null }>('/riot/lol/live-game'),
  getValProfile: () => get<{ rank: { tierName: string; rr: number } | null }>('/riot/val/profile'),
  getValMatches: (count = 10) => get<{ matches: ValMatch[] }>(`/riot/val/matches?count=${count}`),
  getTftProfile: () => get<{ summoner?: unknown; rank: LiveRank | null }>('/riot/tft/profile'),
  getTftMatches: (count = 10) => get<{ matches: TftMatch[] }>(`/riot/tft/matches?count=${count}`),
};

/** A friend's League data, for the player search. */
export const friendLolService = {
  getProfile: (puuid: string, region: string) =>
    get<{ profile: LolProfile | null; matches?: LolMatch[] }>(
      `/riot/lol/profile?${new URLSearchParams({ puuid, region }).toString()}`,
    ),
  getMatches: (puuid: string, region: string) =>
    get<{ matches: LolMatch[] }>(
      `/riot/lol/matches?${new URLSearchParams({ puuid, region, count: '10' }).toString()}`,
    ),
};

export interface RiotLinkStart {
  puuid: string;
  expectedIconUrl: string;
  expectedIconId: number;
}

/** Starts a link: the API names the profile icon to set within ten minutes. */
export const startRiotLink = async (gameName: string, tagLine: string, region: string) =>
  (await api.post<RiotLinkStart>('/riot/link/start', { gameName, tagLine, region })).data;

/** Asks the API whether the named icon is set now. */
export const verifyRiotLink = async (puuid: string, region: string) =>
  (
    await api.post<{ verified: boolean; error?: string | null }>('/riot/link/verify', {
      puuid,
      region,
    })
  ).data;
