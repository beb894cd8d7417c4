// The Riot answers of the API, as far as the dashboards read them. Every answer is read through
// these schemas before a dashboard sees it: a record without its id is dropped, a list keeps its
// good items, and a missing or wrong display field takes its default.
import {
  MAX_ID,
  MAX_LABEL,
  MAX_NAME,
  MAX_URL,
  flagOr,
  id,
  integerOr,
  listOr,
  orNull,
  numberOr,
  text,
  textOr,
  v,
} from '../shell/records/check';

/** A week in seconds: longer than any game. */
const SECONDS = 7 * 24 * 3600;
/** The latest time a date can hold, in epoch milliseconds. */
const EPOCH_MS = 8.64e15;
const STAT = 1_000_000;
const BIG_STAT = 1_000_000_000;
/** The most matches an answer lists. */
const MATCHES = 100;

const label = textOr(MAX_LABEL, '');
const name = textOr(MAX_NAME, '');
const image = textOr(MAX_URL, '');
const stat = (max = STAT) => integerOr(0, max, 0);
/** A list of checked items; absent, not a list or too long, it is empty. */
const items = <S extends v.GenericSchema>(item: S, max: number) =>
  listOr(item, [] as v.InferOutput<S>[], max);

/** A team of a match: blue 100 or red 200. */
const teamId = v.picklist([100, 200]);

const lolRankRecord = v.object({
  queueType: label,
  tier: label,
  division: label,
  leaguePoints: stat(),
  wins: stat(),
  losses: stat(),
  winRate: numberOr(0, 100, 0),
});

export const lolTopChampionRecord = v.object({
  championId: stat(),
  championName: name,
  championIcon: image,
  masteryLevel: stat(),
  masteryPoints: stat(BIG_STAT),
});

export const lolProfileRecord = v.object({
  summoner: v.fallback(
    v.optional(v.object({ profileIconUrl: image, summonerLevel: stat() }), {
      profileIconUrl: '',
      summonerLevel: 0,
    }),
    { profileIconUrl: '', summonerLevel: 0 },
  ),
  ranks: items(lolRankRecord, 16),
  topChampions: items(lolTopChampionRecord, 300),
});

export const lolMatchRecord = v.object({
  matchId: id(),
  champion: name,
  championIcon: image,
  win: flagOr(false),
  gameMode: label,
  kills: stat(),
  deaths: stat(),
  assists: stat(),
  cs: stat(),
  /** Seconds. */
  duration: stat(SECONDS),
  /** Epoch milliseconds. */
  timestamp: numberOr(0, EPOCH_MS, 0),
});

const lolParticipantRecord = v.object({
  puuid: id(),
  teamId,
  win: flagOr(false),
  championIcon: image,
  spell1Icon: image,
  spell2Icon: image,
  summonerName: name,
  role: label,
  champLevel: stat(100),
  kills: stat(),
  deaths: stat(),
  assists: stat(),
  cs: stat(),
  goldEarned: stat(BIG_STAT),
  totalDamageDealt: stat(BIG_STAT),
  visionScore: stat(),
  /** Image addresses; an empty text is an empty slot. */
  items: items(image, 16),
});

export const lolMatchDetailRecord = v.object({
  gameMode: label,
  gameDuration: stat(SECONDS),
  gameCreation: numberOr(0, EPOCH_MS, 0),
  participants: items(lolParticipantRecord, 20),
});

export const liveRankRecord = v.object({ tier: label, division: label, leaguePoints: stat() });

const liveParticipantRecord = v.object({
  puuid: id(),
  teamId,
  championId: stat(),
  championIcon: image,
  championName: name,
  masteryLevel: stat(),
  masteryPoints: stat(BIG_STAT),
  spell1Icon: image,
  spell2Icon: image,
  runeIcon: image,
  summonerName: name,
  rank: orNull(liveRankRecord),
});

const banRecord = v.object({ teamId, championIcon: image, championName: name });

export const liveGameRecord = v.object({
  queueName: orNull(v.pipe(v.string(), v.maxLength(MAX_LABEL))),
  gameMode: label,
  mapName: name,
  /** Seconds. */
  gameLength: stat(SECONDS),
  bans: items(banRecord, 20),
  participants: items(liveParticipantRecord, 20),
});

export const valRankRecord = v.object({ tierName: label, rr: stat() });

export const valMatchRecord = v.object({
  matchId: id(),
  win: flagOr(false),
  score: label,
  map: name,
  kills: stat(),
  deaths: stat(),
  assists: stat(),
  acs: integerOr(0, STAT, null),
  timestamp: numberOr(0, EPOCH_MS, 0),
});

export const tftMatchRecord = v.object({
  matchId: id(),
  placement: v.pipe(v.number(), v.integer(), v.minValue(1), v.maxValue(8)),
  level: integerOr(0, 100, null),
  traits: items(text(MAX_LABEL), 64),
  duration: stat(SECONDS),
  timestamp: numberOr(0, EPOCH_MS, 0),
});

export const riotStatusRecord = v.object({
  linked: flagOr(false),
  username: orNull(v.pipe(v.string(), v.maxLength(MAX_NAME))),
});

/** The answers of the Riot endpoints, one schema each. */
export const riotAnswers = {
  status: riotStatusRecord,
  lolProfile: v.object({
    profile: orNull(lolProfileRecord),
    matches: listOr(lolMatchRecord, undefined, MATCHES),
  }),
  lolMatches: v.object({ matches: items(lolMatchRecord, MATCHES) }),
  lolMatchDetail: v.object({ match: lolMatchDetailRecord }),
  lolChampions: v.object({ champions: items(lolTopChampionRecord, 300) }),
  lolLiveGame: v.object({ liveGame: orNull(liveGameRecord) }),
  valProfile: v.object({ rank: orNull(valRankRecord) }),
  valMatches: v.object({ matches: items(valMatchRecord, MATCHES) }),
  tftProfile: v.object({ rank: orNull(liveRankRecord) }),
  tftMatches: v.object({ matches: items(tftMatchRecord, MATCHES) }),
  linkStart: v.object({
    puuid: id(),
    expectedIconUrl: image,
    expectedIconId: stat(),
  }),
  linkVerify: v.object({
    verified: flagOr(false),
    error: orNull(v.pipe(v.string(), v.maxLength(MAX_ID * 4))),
  }),
};
