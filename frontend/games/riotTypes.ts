// The Riot answers of the API, as far as the dashboards read them (see riotRecords.ts).
import type * as v from 'valibot';
import type {
  liveGameRecord,
  liveRankRecord,
  lolMatchDetailRecord,
  lolMatchRecord,
  lolProfileRecord,
  lolTopChampionRecord,
  riotStatusRecord,
  tftMatchRecord,
  valMatchRecord,
  riotAnswers,
  valRankRecord,
} from './riotRecords';

export type RiotStatus = v.InferOutput<typeof riotStatusRecord>;
export type LolProfile = v.InferOutput<typeof lolProfileRecord>;
export type LolRank = LolProfile['ranks'][number];
export type LolTopChampion = v.InferOutput<typeof lolTopChampionRecord>;
export type LolMatch = v.InferOutput<typeof lolMatchRecord>;
export type LolMatchDetail = v.InferOutput<typeof lolMatchDetailRecord>;
export type LolParticipant = LolMatchDetail['participants'][number];
export type LiveRank = v.InferOutput<typeof liveRankRecord>;
export type LiveGame = v.InferOutput<typeof liveGameRecord>;
export type LiveParticipant = LiveGame['participants'][number];
export type ValRank = v.InferOutput<typeof valRankRecord>;
export type ValMatch = v.InferOutput<typeof valMatchRecord>;
export type TftMatch = v.InferOutput<typeof tftMatchRecord>;
export type RiotLinkStart = v.InferOutput<typeof riotAnswers.linkStart>;
