// Matchmaking: a queue per game, mode and region; a match forms when the queued players fill
// a team (the team size the client shows); every player confirms, and when all have, the match
// starts: its conversation is made and its players rate each other. A player who leaves before
// that ends the match for everyone: the others go back to the queue in their places (the
// leaver's own party to the form), and no conversation is left behind. Parties queue together;
// a member who cancels takes the party out, and the others hear who did. Stand-in players (test
// controls) queue like anyone and confirm after a delay.
import { randomUUID } from 'node:crypto';
import { groupChannel, oneToOne } from './dms.mjs';
import { fail } from './errors.mjs';
import { emitToUsers } from './realtime.mjs';
import { onReset } from './testing.mjs';

// Players per team: the mode's size where it has one, else the game's.
export const GAME_TEAMS = {
  cs2: { maxPlayers: 5, modes: { wingman: 2 } },
  valorant: { maxPlayers: 5, modes: {} },
  lol: { maxPlayers: 5, modes: {} },
  tft: { maxPlayers: 8, modes: { ranked: 8, normal: 8, hyper_roll: 8, double_up: 2 } },
  overwatch: { maxPlayers: 5, modes: {} },
  apex: { maxPlayers: 3, modes: {} },
  dota2: { maxPlayers: 5, modes: {} },
  fortnite: { maxPlayers: 4, modes: { duos: 2, squads: 4 } },
  r6: { maxPlayers: 5, modes: {} },
};

export const teamSize = (game, mode) => GAME_TEAMS[game].modes[mode] ?? GAME_TEAMS[game].maxPlayers;

/** Parties take invites while they have fewer members than this. */
export const PARTY_LIMIT = 4;
export const RATING_CATEGORIES = ['communication', 'teamplay', 'skill', 'sportsmanship'];

function fresh() {
  return {
    entries: new Map(), // entry id -> queue entry, in joining order
    entryOf: new Map(), // userId -> entry id
    matches: new Map(), // match id -> match
    matchOf: new Map(), // userId -> id of the match the user still has to confirm or leave
    parties: new Map(), // party id -> { id, members (leader first), invited }
    partyOf: new Map(), // userId -> party id
    ratings: new Map(), // "match|rater|target" -> rating
    bots: new Map(), // userId of a stand-in player -> ms it waits before confirming (null: never)
    timers: new Set(),
    botSerial: 0,
  };
}

export function matchmakingState(state) {
  if (!state.matchmaking) {
    state.matchmaking = fresh();
    onReset(state, () => {
      stopTimers(state.matchmaking);
      for (const userId of state.matchmaking.bots.keys()) state.users.delete(userId);
      Object.assign(state.matchmaking, fresh());
    });
  }
  return state.matchmaking;
}

export function stopTimers(area) {
  for (const timer of area.timers) clearTimeout(timer);
  area.timers.clear();
}

function later(area, ms, fn) {
  const timer = setTimeout(() => {
    area.timers.delete(timer);
    fn();
  }, ms);
  area.timers.add(timer);
}

const queueKey = (entry) => `${entry.game}|${entry.gameMode ?? ''}|${entry.region}`;

const playerCard = (state, userId, ready = false) => {
  const user = state.users.get(userId);
  return { userId, username: user?.username ?? 'unknown', avatarUrl: user?.avatarUrl ?? null, ready };
};

/** The queue entry as the API answers it. */
export function entryRecord(entry, status = 'QUEUED') {
  const { memberIds, ...record } = entry;
  return { ...record, memberIds: [...memberIds], status };
}

/** How many players queue for a game, over all its modes and regions. */
export function queuedForGame(area, game) {
  let count = 0;
  for (const entry of area.entries.values()) if (entry.game === game) count += entry.memberIds.length;
  return count;
}

function announceQueue(state, game) {
  const area = matchmakingState(state);
  const queued = [...area.entries.values()].filter((e) => e.game === game).flatMap((e) => e.memberIds);
  emitToUsers(state, queued, 'matchmaking:queue_update', { game, count: queued.length });
}

/** The match in the shape of the "match found" event, with who has confirmed so far. */
export function matchPayload(state, match) {
  return {
    matchId: match.id,
    game: match.game,
    gameMode: match.gameMode,
    region: match.region,
    playerIds: [...match.playerIds],
    dmChannelId: match.dmChannelId,
    players: match.playerIds.map((id) => playerCard(state, id, match.ready.has(id))),
  };
}

/** Who the user is to the queue: queued, in a match to confirm, or neither. */
export function statusOf(state, userId) {
  const area = matchmakingState(state);
  const entry = area.entries.get(area.entryOf.get(userId));
  if (entry) {
    return { status: 'queuing', entry: entryRecord(entry), match: null, queueCount: queuedForGame(area, entry.game) };
  }
  const match = area.matches.get(area.matchOf.get(userId));
  if (match) {
    return {
      status: match.ready.has(userId) ? 'ready' : 'matched',
      entry: entryRecord(match.entries.get(userId), 'MATCHED'),
      match: matchPayload(state, match),
      queueCount: queuedForGame(area, match.game),
    };
  }
  return { status: 'idle', entry: null, match: null, queueCount: 0 };
}

function assertFree(area, userIds) {
  for (const userId of userIds) {
    if (area.entryOf.has(userId)) fail(409, 'Already in the queue', 'ALREADY_QUEUED');
    if (area.matchOf.has(userId)) fail(409, 'Already in a match', 'ALREADY_MATCHED');
  }
}

/** Puts a user (with their party, when `partyId` names one they lead) in a queue. */
export function joinQueue(state, userId, form) {
  const area = matchmakingState(state);
  let memberIds = [userId];
  if (form.partyId) {
    const party = area.parties.get(form.partyId);
    if (!party || !party.members.includes(userId)) fail(404, 'Party not found', 'NOT_FOUND');
    if (party.members[0] !== userId) fail(403, 'Only the party leader can queue the party', 'FORBIDDEN');
    memberIds = [...party.members];
  }
  assertFree(area, memberIds);
  if (memberIds.length > teamSize(form.game, form.gameMode)) {
    fail(400, 'The party is larger than the team', 'PARTY_TOO_LARGE');
  }
  const entry = {
    id: `queue-${randomUUID()}`,
    userId,
    memberIds,
    game: form.game,
    gameMode: form.gameMode ?? null,
    region: form.region,
    rank: form.rank ?? null,
    rankTier: form.rankTier ?? 0,
    partyId: form.partyId ?? null,
    preferredRole: form.preferredRole ?? null,
    createdAt: new Date().toISOString(),
  };
  area.entries.set(entry.id, entry);
  for (const id of memberIds) area.entryOf.set(id, entry.id);
  // The other members of a party queue with their leader and learn of it at once.
  if (entry.partyId) {
    emitToUsers(state, memberIds.slice(1), 'matchmaking:party_queued', { partyId: entry.partyId, entry: entryRecord(entry) });
  }
  // The matchmaker runs after the answer is on its way, as a server's would.
  later(area, 0, () => {
    announceQueue(state, entry.game);
    formMatches(state, queueKey(entry));
  });
  return entryRecord(entry);
}

function dropEntry(state, entry) {
  const area = matchmakingState(state);
  area.entries.delete(entry.id);
  for (const id of entry.memberIds) area.entryOf.delete(id);
}

/** Who did something, as the events name them. */
function personOf(state, userId) {
  const user = state.users.get(userId);
  return { id: userId, username: user?.username ?? 'unknown', displayName: user?.displayName ?? null };
}

/** Puts entries back at the head of their queue, in the order they had. */
function requeueFirst(area, entries) {
  const rest = [...area.entries.values()];
  area.entries.clear();
  for (const entry of [...entries, ...rest]) area.entries.set(entry.id, entry);
  for (const entry of entries) for (const id of entry.memberIds) area.entryOf.set(id, entry.id);
}

/**
 * A player left a match before everyone confirmed: it ends. Every other entry goes back to the
 * head of the queue, the leaver's own party to the form; each of the others hears who left and
 * where they are now.
 */
function cancelMatch(state, match, userId) {
  const area = matchmakingState(state);
  match.cancelledBy = userId;
  for (const id of match.playerIds) area.matchOf.delete(id);
  const own = match.entries.get(userId);
  const back = [...new Set(match.entries.values())].filter((entry) => entry !== own);
  requeueFirst(area, back);
  const leftBy = personOf(state, userId);
  for (const id of match.playerIds) {
    if (id === userId) continue;
    const entry = match.entries.get(id);
    const requeued = entry !== own;
    emitToUsers(state, [id], 'matchmaking:match_cancelled', {
      matchId: match.id,
      leftBy,
      status: requeued ? 'queuing' : 'idle',
      entry: requeued ? entryRecord(entry) : null,
    });
  }
  announceQueue(state, match.game);
  later(area, 0, () => formMatches(state, queueKey(own)));
}

/**
 * Takes the user out of the queue (with their whole party entry, whose other members hear why:
 * `reason` "cancelled" when they left the queue, "left_party" when they left the party,
 * "party_changed" when someone joined or was removed), or out of the match they had still to
 * confirm, which ends it. `byId` is who ended the search, when not the user themselves.
 */
export function leaveQueue(state, userId, reason = 'cancelled', byId = userId) {
  const area = matchmakingState(state);
  const entry = area.entries.get(area.entryOf.get(userId));
  if (entry) {
    dropEntry(state, entry);
    announceQueue(state, entry.game);
    const others = entry.memberIds.filter((id) => id !== byId);
    if (entry.partyId && others.length > 0) {
      emitToUsers(state, others, 'matchmaking:queue_cancelled', {
        partyId: entry.partyId,
        by: personOf(state, byId),
        reason,
      });
    }
    return { left: 'queue' };
  }
  const match = area.matches.get(area.matchOf.get(userId));
  if (match) {
    cancelMatch(state, match, userId);
    return { left: 'match' };
  }
  return { left: null };
}

/** The conversation of a match's players, in the direct-messages area. */
function matchConversation(state, playerIds) {
  if (playerIds.length === 2) return oneToOne(state, playerIds[0], playerIds[1]).id;
  return groupChannel(state, playerIds).id;
}

function startMatch(state, entries) {
  const area = matchmakingState(state);
  const [first] = entries;
  const playerIds = entries.flatMap((e) => e.memberIds);
  const match = {
    id: `match-${randomUUID()}`,
    game: first.game,
    gameMode: first.gameMode,
    region: first.region,
    playerIds,
    // Made when everyone has confirmed: a match that never starts leaves no conversation.
    dmChannelId: null,
    roomId: null,
    entries: new Map(entries.flatMap((e) => e.memberIds.map((id) => [id, e]))),
    ready: new Set(),
    allReady: false,
    createdAt: new Date().toISOString(),
  };
  match.roomId = `matchroom-${match.id.slice('match-'.length)}`;
  for (const entry of entries) dropEntry(state, entry);
  area.matches.set(match.id, match);
  for (const id of playerIds) area.matchOf.set(id, match.id);
  emitToUsers(state, playerIds, 'matchmaking:match_found', matchPayload(state, match));
  announceQueue(state, match.game);
  for (const id of playerIds) {
    const wait = area.bots.get(id);
    if (typeof wait === 'number') later(area, wait, () => confirmIfStillIn(state, id, match.id));
  }
  return match;
}

function confirmIfStillIn(state, userId, matchId) {
  if (matchmakingState(state).matchOf.get(userId) === matchId) setReady(state, userId, matchId);
}

/** Forms every full team the queue holds, earliest entries first. */
export function formMatches(state, key) {
  const area = matchmakingState(state);
  for (;;) {
    const waiting = [...area.entries.values()].filter((e) => queueKey(e) === key);
    if (waiting.length === 0) return;
    const size = teamSize(waiting[0].game, waiting[0].gameMode);
    const team = [];
    let count = 0;
    for (const entry of waiting) {
      if (count + entry.memberIds.length > size) continue;
      team.push(entry);
      count += entry.memberIds.length;
      if (count === size) break;
    }
    if (count < size) return;
    startMatch(state, team);
  }
}

/** Forms a match now from everyone in the queue, full or not (a test control). */
export function formMatchNow(state, key) {
  const area = matchmakingState(state);
  const waiting = [...area.entries.values()].filter((e) => queueKey(e) === key);
  if (waiting.reduce((n, e) => n + e.memberIds.length, 0) < 2) return null;
  return startMatch(state, waiting);
}

/** Why a match cannot be confirmed or rated any more, as its players read it. */
export function cancelledText(state, match, userId) {
  if (match.cancelledBy === userId) return 'You left this match';
  return `${state.users.get(match.cancelledBy)?.username ?? 'A player'} left this match; it never started`;
}

/** A player confirms; when the last one does, the match is done. Answers { allReady }. */
export function setReady(state, userId, matchId) {
  const area = matchmakingState(state);
  const match = area.matches.get(matchId);
  if (!match || !match.playerIds.includes(userId)) fail(404, 'Match not found', 'NOT_FOUND');
  if (match.cancelledBy) fail(409, cancelledText(state, match, userId), 'MATCH_CANCELLED');
  if (match.allReady) return { allReady: true, dmChannelId: match.dmChannelId };
  if (area.matchOf.get(userId) !== matchId) fail(409, 'You left this match', 'LEFT_MATCH');
  if (!match.ready.has(userId)) {
    match.ready.add(userId);
    emitToUsers(state, match.playerIds, 'matchmaking:ready_update', { matchId, userId });
  }
  if (match.playerIds.every((id) => match.ready.has(id))) {
    match.allReady = true;
    for (const id of match.playerIds) area.matchOf.delete(id);
    match.dmChannelId = matchConversation(state, match.playerIds);
    emitToUsers(state, match.playerIds, 'dm:channel_created', { dmChannelId: match.dmChannelId });
    emitToUsers(state, match.playerIds, 'matchmaking:all_ready', {
      matchId,
      playerIds: [...match.playerIds],
      dmChannelId: match.dmChannelId,
    });
    emitToUsers(state, match.playerIds, 'matchmaking:room_ready', {
      matchId,
      playerIds: [...match.playerIds],
      roomId: match.roomId,
      dmChannelId: match.dmChannelId,
    });
  }
  return match.allReady ? { allReady: true, dmChannelId: match.dmChannelId } : { allReady: false };
}

/** Adds a stand-in player who confirms a found match after `readyAfterMs` (null: never). */
export function addBot(state, readyAfterMs) {
  const area = matchmakingState(state);
  area.botSerial += 1;
  const id = `u-mmbot-${area.botSerial}-${randomUUID().slice(0, 8)}`;
  state.users.set(id, {
    id,
    username: `oyuncu_${area.botSerial}`,
    email: `${id}@players.brivan.test`,
    displayName: `Oyuncu ${area.botSerial}`,
    hasPassword: false,
    needsSetup: false,
    createdAt: new Date().toISOString(),
  });
  area.bots.set(id, readyAfterMs);
  return id;
}
