import { beforeEach, describe, expect, test } from 'vitest';
import { dispatchSocketEvent } from '../realtime/socketHandlers';
import { resetUserStores } from '../session/resetRegistry';
import { useAuthStore } from '../session/useAuthStore';
import { useToastStore } from '../shell/feedback/useToastStore';
import type { Match } from './matchmakingTypes';
import { useLfgStore } from './useLfgStore';
import { useMatchmakingStore } from './useMatchmakingStore';
import { useRatingDialogStore } from './useRatingDialogStore';
import { composeApp } from '../shell/composition';
import { me } from '../session/sessionFixtures';

composeApp();

const found = {
  matchId: 'm1',
  game: 'tft',
  region: 'TR',
  playerIds: ['u-me', 'u-ada'],
  players: [
    { userId: 'u-me', username: 'me', avatarUrl: null, ready: false },
    { userId: 'u-ada', username: 'ada', avatarUrl: null, ready: false },
  ],
};
const toasts = () => useToastStore.getState().toasts.map((t) => [t.type, t.message]);
const mm = () => useMatchmakingStore.getState();

beforeEach(() => {
  useAuthStore.setState({ user: me, isAuthenticated: true, token: 't' });
  useToastStore.setState({ toasts: [] });
  useMatchmakingStore.setState({ selectedGame: 'lol' });
  mm().reset();
  useLfgStore.getState().reset();
});

describe('the app-wide matchmaking events', () => {
  test('a match found for the user: matched, the match built with its gaps as null, one toast', () => {
    mm().setQueueStatus('queuing');
    dispatchSocketEvent('matchmaking:match_found', found);
    expect(mm().queueStatus).toBe('matched');
    expect(mm().match).toMatchObject({
      id: 'm1',
      game: 'tft',
      gameMode: null,
      dmChannelId: null,
      status: 'MATCHED',
      playerIds: ['u-me', 'u-ada'],
    });
    expect(Number.isNaN(Date.parse(mm().match!.createdAt))).toBe(false);
    expect(toasts()).toEqual([['success', 'Eşleşme bulundu! 🎮']]);
  });

  test.each([
    [
      'a match found without the own id',
      'matchmaking:match_found',
      { ...found, playerIds: ['u-ada', 'u-bo'] },
    ],
    ['all ready for others', 'matchmaking:all_ready', { playerIds: ['u-ada'] }],
    ['a queue update for another game', 'matchmaking:queue_update', { game: 'lol', count: 9 }],
    ['a queue update without a count', 'matchmaking:queue_update', { game: 'tft' }],
    [
      'an accepted application of someone else',
      'lfg:application_accepted',
      { targetUserId: 'u-ada' },
    ],
    ['a team of others', 'lfg:team_ready', { memberIds: ['u-ada'] }],
    ['a half-filled match', 'matchmaking:match_found', { playerIds: ['u-me'] }],
  ] as const)('%s changes nothing', (_, event, payload) => {
    mm().setQueueStatus('queuing');
    mm().setQueueEntry({ userId: 'u-me', game: 'tft' });
    mm().setQueueCount(3);
    const before = mm();
    dispatchSocketEvent(event, payload);
    expect(mm()).toEqual(before);
    expect(toasts()).toEqual([]);
  });

  test('the own id is the signed-in user: a status without an entry still knows who the user is', () => {
    mm().setQueueEntry(null);
    dispatchSocketEvent('matchmaking:match_found', found);
    expect(mm().queueStatus).toBe('matched');
    useAuthStore.setState({ user: null });
    mm().setQueueEntry({ userId: 'u-me', game: 'tft' });
    dispatchSocketEvent('matchmaking:all_ready', { playerIds: ['u-me', 'u-ada'] });
    expect(toasts().at(-1)).toEqual(['success', 'Herkes hazır! Oyuna geçin! 🎯🔥']);
  });

  test('ready flags, the queue count of the own game and the lfg toasts', () => {
    mm().setQueueEntry({ userId: 'u-me', game: 'tft' });
    dispatchSocketEvent('matchmaking:queue_update', { game: 'tft', count: 4 });
    expect(mm().queueCount).toBe(4);
    dispatchSocketEvent('matchmaking:ready_update', { userId: 'u-ada' });
    expect(mm().match).toBeNull();
    dispatchSocketEvent('matchmaking:match_found', found);
    dispatchSocketEvent('matchmaking:ready_update', { userId: 'u-ada' });
    expect(mm().match!.players.map((p) => p.ready)).toEqual([false, true]);
    dispatchSocketEvent('lfg:application_accepted', { targetUserId: 'u-me' });
    dispatchSocketEvent('lfg:team_ready', { memberIds: ['u-ada', 'u-me'] });
    expect(toasts().slice(1)).toEqual([
      ['success', 'Başvurun kabul edildi! 🎮'],
      ['success', 'Takım hazır! 🎮🎯'],
    ]);
  });

  test('posts: a known id is ignored, updates reach both lists, a closed post leaves both', () => {
    useLfgStore.getState().setMyPosts([{ id: 'p1', title: 'mine' }]);
    dispatchSocketEvent('lfg:post_created', { id: 'p1', title: 'mine' });
    dispatchSocketEvent('lfg:post_created', { id: 'p2', title: 'new' });
    dispatchSocketEvent('lfg:post_created', { id: 'p2', title: 'again' });
    dispatchSocketEvent('lfg:post_created', { title: 'no id' });
    expect(useLfgStore.getState().posts).toEqual([
      { id: 'p2', title: 'new' },
      { id: 'p1', title: 'mine' },
    ]);
    dispatchSocketEvent('lfg:post_updated', { id: 'p1', title: 'edited' });
    expect(useLfgStore.getState().myPosts).toEqual([{ id: 'p1', title: 'edited' }]);
    expect(useLfgStore.getState().posts[1]).toEqual({ id: 'p1', title: 'edited' });
    dispatchSocketEvent('lfg:post_closed', { postId: 'p1' });
    expect(useLfgStore.getState().posts.map((p) => p.id)).toEqual(['p2']);
    expect(useLfgStore.getState().myPosts).toEqual([]);
    useLfgStore.getState().setFilters({ game: 'lol' });
    useLfgStore.getState().setFilters({ region: 'TR' });
    expect(useLfgStore.getState().filters).toEqual({ game: 'lol', region: 'TR' });
  });
});

describe('the stores', () => {
  test('reset keeps the chosen game; signing out forgets everything of the last account', () => {
    const match = { id: 'm1', players: [] } as unknown as Match;
    mm().setSelectedGame('tft');
    mm().setQueueStatus('ready');
    mm().setMatch(match);
    mm().setPartyId('p1');
    mm().reset();
    expect(mm()).toMatchObject({
      queueStatus: 'idle',
      match: null,
      partyId: null,
      selectedGame: 'tft',
    });

    mm().setQueueStatus('queuing');
    useLfgStore.getState().addPost({ id: 'p1' });
    useRatingDialogStore.getState().openNow({ matchId: 'm1', players: [], ownUserId: 'u-me' });
    resetUserStores();
    expect(mm()).toMatchObject({ queueStatus: 'idle', selectedGame: 'lol' });
    expect(useLfgStore.getState().posts).toEqual([]);
    expect(useRatingDialogStore.getState().shown).toBeNull();
  });
});
