// The Riot service the API reads for linking and statistics, played by fixture
// files (fixtures/riot): the fixture accounts, what each endpoint answers for
// them, the links in progress and the test controls.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { onReset } from './testing.mjs';

const FIXTURES = join(dirname(fileURLToPath(import.meta.url)), '..', 'fixtures', 'riot');

/** The static-data version whose images the answers name. */
export const LOL_DATA_VERSION = '14.6.1';
export const RIOT_REGIONS = ['TR', 'EUW', 'EUNE', 'NA', 'KR', 'JP', 'BR', 'OCE'];
/** How long a started link waits for the icon change. */
export const LINK_WINDOW_MS = 600_000;
/** Icons a link may ask for; never the account's current one. */
const LINK_ICONS = [7, 12, 23, 28, 29];

const readJson = (name) => JSON.parse(readFileSync(join(FIXTURES, name), 'utf8'));

export const RIOT_ACCOUNTS = readJson('accounts.json');

const lower = (text) => String(text ?? '').toLowerCase();

export const riotAccountById = (gameName, tagLine) =>
  RIOT_ACCOUNTS.find((a) => lower(a.gameName) === lower(gameName) && lower(a.tagLine) === lower(tagLine));

export const riotAccountByPuuid = (puuid) => RIOT_ACCOUNTS.find((a) => a.puuid === puuid);

export const riotIdOf = (account) => `${account.gameName}#${account.tagLine}`;

export function linkIconFor(account) {
  const choices = LINK_ICONS.filter((id) => id !== account.profileIconId);
  return choices[Math.floor(Math.random() * choices.length)];
}

const fixtureCache = new Map();

/** One answer of an account ("lol-profile", …), or undefined when the account has none. */
function fixture(account, name) {
  const key = `${account.data}/${name}`;
  if (!fixtureCache.has(key)) {
    try {
      fixtureCache.set(key, readJson(`${key}.json`));
    } catch {
      fixtureCache.set(key, undefined);
    }
  }
  return fixtureCache.get(key);
}

// Fixtures name their images on "{lolData}" at "{version}" and their times as minutes ago.
function materialise(value, imageBase, now) {
  if (typeof value === 'string') {
    return value.replaceAll('{lolData}', imageBase).replaceAll('{version}', LOL_DATA_VERSION);
  }
  if (Array.isArray(value)) return value.map((v) => materialise(v, imageBase, now));
  if (value && typeof value === 'object') {
    const out = {};
    for (const [key, v] of Object.entries(value)) {
      if (key === 'agoMinutes') {
        out['participants' in value ? 'gameCreation' : 'timestamp'] = now - v * 60_000;
      } else {
        out[key] = materialise(v, imageBase, now);
      }
    }
    return out;
  }
  return value;
}

/** An account's answer with its images on `imageBase` and its times relative to now. */
export function riotAnswer(account, name, imageBase) {
  const data = fixture(account, name);
  return data === undefined ? undefined : materialise(data, imageBase, Date.now());
}

function freshRiot() {
  return {
    pending: new Map(), // userId → { puuid, region, expectedIconId, expiresAt }
    // Test controls for everyone ("*") or one user (their id); a user's own win.
    controls: new Map(), // key → { verify: [answers of the next verify calls], failures: { endpoint key → status }, liveGame }
  };
}

/** The test controls of a key ("*" or a user id), created on first use. */
export function riotControls(riot, key) {
  if (!riot.controls.has(key)) riot.controls.set(key, { verify: [], failures: {}, liveGame: undefined });
  return riot.controls.get(key);
}

/** The status an endpoint answers the user with, when a test made it fail. */
export function riotFailure(riot, userId, endpoint) {
  return riot.controls.get(userId)?.failures[endpoint] ?? riot.controls.get('*')?.failures[endpoint];
}

/** The answer of the user's next verify: a queued test outcome, else a match. */
export function nextVerifyOutcome(riot, userId) {
  const own = riot.controls.get(userId)?.verify;
  const queue = own?.length ? own : riot.controls.get('*')?.verify;
  return queue?.shift() ?? { verified: true };
}

/** Whether the user is in a live game now (the fixture's unless a test switched it). */
export const riotInLiveGame = (riot, userId) =>
  riot.controls.get(userId)?.liveGame ?? riot.controls.get('*')?.liveGame ?? true;

export function riotState(state) {
  if (!state.riot) {
    state.riot = freshRiot();
    onReset(state, () => Object.assign(state.riot, freshRiot()));
  }
  return state.riot;
}
