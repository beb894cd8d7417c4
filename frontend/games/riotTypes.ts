// The Riot answers of the API, as far as the dashboards read them.

export interface RiotStatus {
  linked: boolean;
  username: string | null;
}

export interface LolRank {
  queueType: string;
  tier: string;
  division: string;
  leaguePoints: number;
  wins: number;
  losses: number;
  winRate: number;
}

export interface LolTopChampion {
  championId: number;
  championName: string;
  championIcon: string;
  masteryLevel: number;
  masteryPoints: number;
}

export interface LolProfile {
  summoner: { profileIconUrl: string; summonerLevel: number };
  ranks: LolRank[];
  topChampions: LolTopChampion[];
}

export interface LolMatch {
  matchId: string;
  champion: string;
  championIcon: string;
  win: boolean;
  gameMode: string;
  kills: number;
  deaths: number;
  assists: number;
  cs: number;
  /** Seconds. */
  duration: number;
  /** Epoch milliseconds. */
  timestamp: number;
}

export interface LolParticipant {
  puuid: string;
  teamId: number;
  win: boolean;
  championIcon: string;
  spell1Icon: string;
  spell2Icon: string;
  summonerName: string;
  role: string;
  champLevel: number;
  kills: number;
  deaths: number;
  assists: number;
  cs: number;
  goldEarned: number;
  totalDamageDealt: number;
  visionScore: number;
  /** Image addresses; an empty string is an empty slot. */
  items: string[];
}

export interface LolMatchDetail {
  gameMode: string;
  gameDuration: number;
  gameCreation: number;
  participants: LolParticipant[];
}

export interface LiveRank {
  tier: string;
  division: string;
  leaguePoints: number;
}

export interface LiveParticipant {
  puuid: string;
  teamId: number;
  championId: number;
  championIcon: string;
  championName: string;
  masteryLevel: number;
  masteryPoints: number;
  spell1Icon: string;
  spell2Icon: string;
  runeIcon: string;
  summonerName: string;
  rank: LiveRank | null;
}

export interface LiveGame {
  queueName?: string | null;
  gameMode: string;
  mapName: string;
  /** Seconds. */
  gameLength: number;
  bans: Array<{ teamId: number; championIcon: string; championName: string }>;
  participants: LiveParticipant[];
}

export interface ValMatch {
  matchId: string;
  win: boolean;
  score: string;
  map: string;
  kills: number;
  deaths: number;
  assists: number;
  acs?: number | null;
  timestamp: number;
}

export interface TftMatch {
  matchId: string;
  placement: number;
  level?: number | null;
  traits: string[];
  duration: number;
  timestamp: number;
}
