import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { resetUserStores } from '../../session/resetRegistry';
import { fakeApi } from '../../session/testAdapter';
import { useAuthStore } from '../../session/useAuthStore';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { MEDIA_SERVER_URL } from '../mediaServer';
import { useVoiceStore } from '../useVoiceStore';
import { leaveVoice } from '../voiceSession';
import { VoiceMergeDialog } from '../VoiceMergeDialog';
import { VoiceMergeVoteBanner } from '../VoiceMergeVoteBanner';
import { mergeSocketHandlers as on, votesNeeded } from './mergeSocketHandlers';
import { useVoiceMergeStore } from './useVoiceMergeStore';
import { composeApp } from '../../shell/composition';

composeApp();

const me = {
  id: 'u-demo',
  email: 'd@x.test',
  username: 'demo',
  displayName: 'Demo',
  avatarUrl: null,
};
const merge = () => useVoiceMergeStore.getState();
const toasts = () => useToastStore.getState().toasts.map((t) => t.message);
let server: ReturnType<typeof fakeApi>;

const voteRequest = (overrides: Record<string, unknown> = {}) => ({
  mergeId: 'm-1',
  initiator: { id: 'u-mira', displayName: 'Mira', username: 'mira' },
  sourceServer: { name: 'Other', iconUrl: null },
  sourceChannel: { name: 'Lobby' },
  targetChannel: { id: 'c-lobby' },
  targetParticipantCount: 3,
  expiresAt: new Date(Date.now() + 30_000).toISOString(),
  ...overrides,
});

beforeEach(() => {
  server = fakeApi(() => ({ status: 200, data: {} }));
  useAuthStore.setState({ user: me, isAuthenticated: true, token: 't' } as never);
  merge().reset();
  useVoiceStore.getState().reset();
  useVoiceStore.getState().setVoiceChannel('c-lobby', 'Lobby');
});
afterEach(() => {
  server.restore();
  useToastStore.setState({ toasts: [] });
  vi.useRealTimers();
});

describe('votes needed', () => {
  test.each([
    [3, 2],
    [10, 7],
    [1, 1],
    [undefined, 1],
    [0, 1],
  ])('a room of %s needs %i', (count, needed) => {
    expect(votesNeeded(count)).toBe(needed);
  });
});

describe('the merge events', () => {
  test('a vote request for the own room is pending with a fresh tally', () => {
    on['voice:merge:vote_request'](voteRequest());
    expect(merge().pendingVoteRequest).toMatchObject({
      mergeId: 'm-1',
      acceptCount: 0,
      rejectCount: 0,
      totalNeeded: 2,
      userVoted: false,
    });
    expect(merge().waitingForVoteResult).toBe(false);
  });

  test('a vote request for another room shows nothing but still sets its initiator waiting', () => {
    on['voice:merge:vote_request'](
      voteRequest({
        targetChannel: { id: 'c-elsewhere' },
        initiator: { id: 'u-demo', username: 'demo' },
      }),
    );
    expect(merge().pendingVoteRequest).toBeNull();
    expect([merge().waitingForVoteResult, merge().waitingMergeId]).toEqual([true, 'm-1']);
  });

  test('a vote update for another merge changes nothing', () => {
    on['voice:merge:vote_request'](voteRequest());
    const before = merge().pendingVoteRequest;
    on['voice:merge:vote_update']({
      mergeId: 'm-2',
      acceptCount: 5,
      rejectCount: 0,
      totalNeeded: 2,
    });
    expect(merge().pendingVoteRequest).toBe(before);
    on['voice:merge:vote_update']({
      mergeId: 'm-1',
      acceptCount: 1,
      rejectCount: 1,
      totalNeeded: 2,
    });
    expect(merge().pendingVoteRequest).toMatchObject({ acceptCount: 1, rejectCount: 1 });
  });

  test('a start without the user only clears the vote', () => {
    on['voice:merge:vote_request'](voteRequest());
    on['voice:merge:started']({
      mergeId: 'm-1',
      livekitRoom: 'merge-m-1',
      participants: ['u-mira'],
      tokenMap: { 'u-mira': { token: 'tok', url: MEDIA_SERVER_URL } },
    });
    expect(merge().pendingVoteRequest).toBeNull();
    expect(merge().isMerged).toBe(false);
  });

  test('a start moves the user to the merged room; the end hands the own room back', () => {
    on['voice:merge:started']({
      mergeId: 'm-1',
      livekitRoom: 'merge-m-1',
      participants: ['u-mira', 'u-demo'],
      tokenMap: { 'u-demo': { token: 'merged-token', url: 'wss://evil.example' } },
    });
    expect(merge()).toMatchObject({
      isMerged: true,
      mergeToken: 'merged-token',
      mergeUrl: MEDIA_SERVER_URL,
      mergeLivekitRoom: 'merge-m-1',
      originalChannelId: 'c-lobby',
    });
    on['voice:merge:user_joined']({ userId: 'u-kaan' });
    on['voice:merge:user_joined']({ userId: 'u-kaan', username: 'kaan' });
    expect(merge().activeMerge?.participants).toEqual([{ id: 'u-kaan', username: 'User' }]);
    on['voice:merge:ended']({
      returnTokenMap: { 'u-demo': { token: 'own-token', url: 'wss://evil.example' } },
    });
    expect(merge().isMerged).toBe(false);
    expect(useVoiceStore.getState()).toMatchObject({
      livekitToken: 'own-token',
      livekitUrl: MEDIA_SERVER_URL,
    });
  });

  test('the end of a merge the user has left takes them into no room', () => {
    on['voice:merge:started']({
      mergeId: 'm-1',
      livekitRoom: 'merge-m-1',
      participants: ['u-demo'],
      tokenMap: { 'u-demo': { token: 'merged-token', url: MEDIA_SERVER_URL } },
    });
    leaveVoice('bar');
    on['voice:merge:ended']({
      returnTokenMap: { 'u-demo': { token: 'own-token', url: MEDIA_SERVER_URL } },
    });
    expect(useVoiceStore.getState()).toMatchObject({ livekitToken: null, isConnected: false });
  });

  test.each([
    ['voice:merge:rejected', 'Birleştirme isteği reddedildi'],
    ['voice:merge:expired', 'Birleştirme isteği zaman aşımına uğradı'],
  ] as const)('%s ends the wait for that merge with its toast', (event, message) => {
    merge().setWaitingForVoteResult(true, 'm-1');
    on[event]({ mergeId: 'm-2' });
    expect(merge().waitingForVoteResult).toBe(true);
    on[event]({ mergeId: 'm-1' });
    expect(merge().waitingForVoteResult).toBe(false);
    expect(toasts()).toEqual([message]);
  });

  test('signing out resets the merge', () => {
    merge().setMerged('t', MEDIA_SERVER_URL, 'merge-m-1', 'c-lobby');
    resetUserStores();
    expect(merge().isMerged).toBe(false);
  });
});

describe('the requester’s wait', () => {
  test('the countdown ends with the timeout toast and one end of the merge', async () => {
    vi.useFakeTimers();
    render(<VoiceMergeVoteBanner />);
    act(() => merge().setWaitingForVoteResult(true, 'm-1'));
    expect(screen.getByText('30s')).toBeTruthy();
    act(() => {
      vi.advanceTimersByTime(29_000);
    });
    expect(merge().waitingForVoteResult).toBe(true);
    act(() => {
      vi.advanceTimersByTime(1_000);
    });
    expect(merge().waitingForVoteResult).toBe(false);
    expect(toasts()).toEqual(['Birleştirme isteği zaman aşımına uğradı']);
    await act(() => vi.advanceTimersByTimeAsync(5_000));
    expect(server.paths()).toEqual(['POST /voice/merge/m-1/end']);
  });

  test('cancelling ends the merge on the server', async () => {
    render(<VoiceMergeVoteBanner />);
    act(() => merge().setWaitingForVoteResult(true, 'm-1'));
    act(() => screen.getByRole('button', { name: 'İsteği İptal Et' }).click());
    expect(merge().waitingForVoteResult).toBe(false);
    await waitFor(() => expect(server.paths()).toEqual(['POST /voice/merge/m-1/end']));
  });
});

describe('the merge dialog', () => {
  test('it waits for the vote, then closes once the merge has started', async () => {
    server.restore();
    server = fakeApi((r) =>
      r.method === 'GET'
        ? {
            status: 200,
            data: [
              {
                serverId: 's-other',
                serverName: 'Other',
                serverIcon: null,
                channelId: 'c-far',
                channelName: 'Far',
                participantCount: 1,
                participants: [],
              },
            ],
          }
        : { status: 200, data: { immediate: false, merge: { id: 'm-1' } } },
    );
    const onClose = vi.fn();
    render(<VoiceMergeDialog sourceChannelId="c-lobby" onClose={onClose} />);
    await userEvent.click(await screen.findByRole('button', { name: /Far/ }));
    await userEvent.click(screen.getByRole('button', { name: 'Send Merge Request' }));
    await screen.findByText('Vote sent, waiting for result...');
    expect(onClose).not.toHaveBeenCalled();
    act(() => {
      void on['voice:merge:started']({
        mergeId: 'm-1',
        livekitRoom: 'merge-m-1',
        participants: ['u-demo'],
        tokenMap: { 'u-demo': { token: 'merged-token', url: 'wss://x' } },
      });
    });
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
