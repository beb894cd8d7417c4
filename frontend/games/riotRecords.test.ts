import { describe, expect, it } from 'vitest';
import { v } from '../shell/records/check';
import { matchmakingAnswers } from './matchmakingRecords';
import { liveGameRecord, lolMatchRecord, riotAnswers, tftMatchRecord } from './riotRecords';

const read = <S extends v.GenericSchema>(schema: S, value: unknown) => {
  const result = v.safeParse(schema, value);
  return result.success ? result.output : 'dropped';
};

describe('a League match row', () => {
  it.each<[string, unknown, unknown]>([
    ['a good row', { matchId: 'm', kills: 3, win: true }, { matchId: 'm', kills: 3, win: true }],
    ['thin: defaults', { matchId: 'm' }, { champion: '', kills: 0, win: false, timestamp: 0 }],
    [
      'huge and negative figures',
      { matchId: 'm', kills: 1e308, deaths: -4 },
      { kills: 1_000_000, deaths: 0 },
    ],
    [
      'figures of the wrong type',
      { matchId: 'm', cs: '150', duration: {} },
      { cs: 0, duration: 0 },
    ],
    ['a 1 MB champion name', { matchId: 'm', champion: 'x'.repeat(1_000_000) }, { champion: '' }],
  ])('%s', (_, value, expected) => {
    expect(read(lolMatchRecord, value)).toMatchObject(expected as object);
  });

  it.each([null, 5, 'm', [], {}, { matchId: '' }, { matchId: 7 }])('%j is dropped', (value) => {
    expect(read(lolMatchRecord, value)).toBe('dropped');
  });
});

describe('the Riot answers', () => {
  it.each<[string, v.GenericSchema, unknown, unknown]>([
    ['a profile of null', riotAnswers.lolProfile, { profile: null }, { profile: null }],
    ['a profile of a text', riotAnswers.lolProfile, { profile: 'x' }, { profile: null }],
    [
      'a thin profile',
      riotAnswers.lolProfile,
      { profile: {} },
      { profile: { ranks: [], topChampions: [] } },
    ],
    [
      'matches of nulls',
      riotAnswers.lolMatches,
      { matches: [null, { matchId: 'm' }] },
      { matches: [{ matchId: 'm' }] },
    ],
    [
      'matches past the bound',
      riotAnswers.lolMatches,
      { matches: Array(101).fill({ matchId: 'm' }) },
      { matches: [] },
    ],
    ['no live game', riotAnswers.lolLiveGame, {}, { liveGame: null }],
    [
      'a Valorant rank of the wrong type',
      riotAnswers.valProfile,
      { rank: [] },
      { rank: { tierName: '', rr: 0 } },
    ],
    [
      'a verify answer without error',
      riotAnswers.linkVerify,
      { verified: false },
      { verified: false, error: null },
    ],
  ])('%s', (_, schema, value, expected) => {
    expect(read(schema, value)).toMatchObject(expected as object);
  });

  it.each<[string, v.GenericSchema, unknown]>([
    ['a match detail without a match', riotAnswers.lolMatchDetail, {}],
    ['a link start without a puuid', riotAnswers.linkStart, { expectedIconId: 4 }],
    ['a status that is a list', riotAnswers.status, null],
  ])('%s is dropped', (_, schema, value) => {
    expect(read(schema, value)).toBe('dropped');
  });

  it('a live player of a third team or without an id is left out', () => {
    const game = read(liveGameRecord, {
      participants: [{ puuid: 'a', teamId: 100 }, { puuid: 'b', teamId: 300 }, { teamId: 200 }],
    });
    expect(game).toMatchObject({ participants: [{ puuid: 'a', rank: null }] });
  });

  it.each([0, 9, 1.5, 1e308, '1'])('a TFT placement of %j is dropped', (placement) => {
    expect(read(tftMatchRecord, { matchId: 't', placement })).toBe('dropped');
  });
});

describe('the matchmaking answers', () => {
  it.each<[string, v.GenericSchema, unknown, unknown]>([
    [
      'a party',
      matchmakingAnswers.party,
      { partyId: 'p', members: ['a', 7, 'b'] },
      { members: ['a', 'b'] },
    ],
    ['a thin leave', matchmakingAnswers.leaveParty, {}, { disbanded: false, members: [] }],
    [
      'a queue entry keeps its fields',
      matchmakingAnswers.queueEntry,
      { userId: 'u', game: 'lol', x: 1 },
      { x: 1 },
    ],
  ])('%s', (_, schema, value, expected) => {
    expect(read(schema, value)).toMatchObject(expected as object);
  });

  it.each<[string, v.GenericSchema, unknown]>([
    ['a party without an id', matchmakingAnswers.party, { members: [] }],
    ['a queue entry without a game', matchmakingAnswers.queueEntry, { userId: 'u' }],
    ['a status that is a list', matchmakingAnswers.queueStatus, []],
  ])('%s is dropped', (_, schema, value) => {
    expect(read(schema, value)).toBe('dropped');
  });
});
