import { answerOf } from '../session/answers';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import { riotAnswers } from './riotRecords';

export type { RiotLinkStart } from './riotTypes';

/** The Riot statistics of the signed-in user's linked account, all read through the API. */
export const riotService = {
  getStatus: () => answerOf(riotAnswers.status, api.get('/riot/status'), 'GET /riot/status'),
  getLoLProfile: () =>
    answerOf(riotAnswers.lolProfile, api.get('/riot/lol/profile'), 'GET /riot/lol/profile'),
  getLoLMatches: (count = 10) =>
    answerOf(
      riotAnswers.lolMatches,
      api.get(`/riot/lol/matches?count=${count}`),
      'GET /riot/lol/matches',
    ),
  getLoLMatchDetail: (matchId: string) =>
    answerOf(
      riotAnswers.lolMatchDetail,
      api.get(apiPath`/riot/lol/matches/${matchId}`),
      'GET /riot/lol/matches/{matchId}',
    ),
  getLoLChampions: () =>
    answerOf(riotAnswers.lolChampions, api.get('/riot/lol/champions'), 'GET /riot/lol/champions'),
  getLoLLiveGame: () =>
    answerOf(riotAnswers.lolLiveGame, api.get('/riot/lol/live-game'), 'GET /riot/lol/live-game'),
  getValProfile: () =>
    answerOf(riotAnswers.valProfile, api.get('/riot/val/profile'), 'GET /riot/val/profile'),
  getValMatches: (count = 10) =>
    answerOf(
      riotAnswers.valMatches,
      api.get(`/riot/val/matches?count=${count}`),
      'GET /riot/val/matches',
    ),
  getTftProfile: () =>
    answerOf(riotAnswers.tftProfile, api.get('/riot/tft/profile'), 'GET /riot/tft/profile'),
  getTftMatches: (count = 10) =>
    answerOf(
      riotAnswers.tftMatches,
      api.get(`/riot/tft/matches?count=${count}`),
      'GET /riot/tft/matches',
    ),
};

/** A friend's League data, for the player search. */
export const friendLolService = {
  getProfile: (puuid: string, region: string) =>
    answerOf(
      riotAnswers.lolProfile,
      api.get(`/riot/lol/profile?${new URLSearchParams({ puuid, region }).toString()}`),
      'GET /riot/lol/profile',
    ),
  getMatches: (puuid: string, region: string) =>
    answerOf(
      riotAnswers.lolMatches,
      api.get(
        `/riot/lol/matches?${new URLSearchParams({ puuid, region, count: '10' }).toString()}`,
      ),
      'GET /riot/lol/matches',
    ),
};

/** Starts a link: the API names the profile icon to set within ten minutes. */
export const startRiotLink = (gameName: string, tagLine: string, region: string) =>
  answerOf(
    riotAnswers.linkStart,
    api.post('/riot/link/start', { gameName, tagLine, region }),
    'POST /riot/link/start',
  );

/** Asks the API whether the named icon is set now. */
export const verifyRiotLink = (puuid: string, region: string) =>
  answerOf(
    riotAnswers.linkVerify,
    api.post('/riot/link/verify', { puuid, region }),
    'POST /riot/link/verify',
  );
