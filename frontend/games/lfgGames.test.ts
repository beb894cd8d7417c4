import { describe, expect, test } from 'vitest';
import { LFG_GAMES, hasTeamFinding, lfgGameOf, teamSizeOf } from './lfgGames';
import { queueFormBody, type QueueChoices } from './queueFormBody';
import { rankTier } from './rankTiers';

describe('the games', () => {
  test('nine games in order; team finding for League, Valorant and TFT only', () => {
    expect(LFG_GAMES.map((g) => g.id)).toEqual([
      'cs2',
      'valorant',
      'lol',
      'tft',
      'overwatch',
      'apex',
      'dota2',
      'fortnite',
      'r6',
    ]);
    expect(LFG_GAMES.filter(hasTeamFinding).map((g) => g.id)).toEqual(['valorant', 'lol', 'tft']);
    expect(lfgGameOf('valorant').ranks).toHaveLength(25);
    expect(lfgGameOf('unknown').id).toBe('cs2');
  });

  test.each([
    ['tft', 'double_up', 2],
    ['tft', 'ranked', 8],
    ['apex', 'ranked', 3],
    ['cs2', 'wingman', 2],
    ['fortnite', 'ranked', 4],
    ['lol', null, 5],
  ])('%s %s plays in teams of %i', (game, mode, size) => {
    expect(teamSizeOf(lfgGameOf(game), mode)).toBe(size);
  });
});

describe('what a search sends', () => {
  const choices: QueueChoices = {
    gameId: 'lol',
    mode: 'solo_duo',
    rank: null,
    region: 'TR',
    role: null,
    partyId: null,
  };

  test.each([
    ['Emerald', { rank: 'Emerald', rankTier: 0 }],
    ['Gold', { rank: 'Gold', rankTier: 7 }],
    ['Gold 2', { rank: 'Gold 2', rankTier: 0 }],
    ['Radiant', { rank: 'Radiant', rankTier: 22 }],
    [null, { rankTier: 0 }],
  ])('the rank %s sends %j', (rank, expected) => {
    expect(queueFormBody({ ...choices, rank })).toEqual({
      game: 'lol',
      gameMode: 'solo_duo',
      region: 'TR',
      ...expected,
    });
  });

  test('every choice made is sent; none made leaves its key out', () => {
    expect(
      queueFormBody({ ...choices, mode: null, role: 'mid', partyId: 'p1', rank: 'Silver' }),
    ).toEqual({
      game: 'lol',
      region: 'TR',
      rank: 'Silver',
      rankTier: 3,
      partyId: 'p1',
      preferredRole: 'mid',
    });
    expect(rankTier(undefined)).toBe(0);
    expect(rankTier('toString')).toBe(0);
  });
});
