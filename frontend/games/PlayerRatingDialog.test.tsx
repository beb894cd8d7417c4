import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { deferred, fakeApi, type FakeAnswer, type FakeOutcome } from '../session/testAdapter';
import { useToastStore } from '../shell/feedback/useToastStore';
import type { MatchPlayer } from './matchmakingTypes';
import { PlayerRatingDialog } from './PlayerRatingDialog';

const player = (userId: string): MatchPlayer => ({
  userId,
  username: userId.slice(2),
  avatarUrl: null,
  ready: true,
});
const PLAYERS = ['u-me', 'u-ada', 'u-bo', 'u-cem'].map(player);
let server: ReturnType<typeof fakeApi>;
let outcomes: FakeAnswer[];
const onClose = vi.fn();
const toasts = () => useToastStore.getState().toasts.map((t) => [t.type, t.message]);
const rated = () => server.seen.map((r) => r.body as Record<string, unknown>);

beforeEach(() => {
  onClose.mockReset();
  useToastStore.setState({ toasts: [] });
  outcomes = [];
  server = fakeApi(() => outcomes.shift() ?? { status: 201, data: {} });
});
afterEach(() => server.restore());

const show = () =>
  render(<PlayerRatingDialog matchId="m1" players={PLAYERS} ownUserId="u-me" onClose={onClose} />);

test('with no scores chosen every other player gets 3 in every category, one after another', async () => {
  show();
  expect(screen.getByRole('dialog', { name: '🏅 Takım Arkadaşlarını Oyla' })).toBeTruthy();
  expect(screen.getByText('Oyun sonrası değerlendirme')).toBeTruthy();
  expect(screen.queryByRole('region', { name: 'me' })).toBeNull();
  fireEvent.click(screen.getByRole('button', { name: 'Gönder' }));
  await waitFor(() => expect(onClose).toHaveBeenCalledTimes(1));
  const three = { communication: 3, teamplay: 3, skill: 3, sportsmanship: 3 };
  expect(rated()).toEqual([
    { matchId: 'm1', targetId: 'u-ada', ...three },
    { matchId: 'm1', targetId: 'u-bo', ...three },
    { matchId: 'm1', targetId: 'u-cem', ...three },
  ]);
  expect(server.paths().every((p) => p === 'POST /matchmaking/rate')).toBe(true);
  expect(toasts()).toEqual([['success', 'Oylamanız kaydedildi! 🏅']]);
});

test('the second of three failing stops the third; the scores stay and a resend skips the stored one', async () => {
  const held = deferred<FakeOutcome>();
  outcomes = [{ status: 201 }, { status: 500 }];
  show();
  const score = (group: string, value: string) =>
    within(screen.getByRole('group', { name: group })).getByRole('button', { name: value });
  fireEvent.click(score('ada Beceri', '5'));
  fireEvent.click(score('bo İletişim', '1'));
  fireEvent.click(screen.getByRole('button', { name: 'Gönder' }));
  await waitFor(() => expect(toasts()).toEqual([['error', 'Oylama gönderilemedi']]));
  expect(rated().map((r) => [r.targetId, r.skill, r.communication])).toEqual([
    ['u-ada', 5, 3],
    ['u-bo', 3, 1],
  ]);
  expect(onClose).not.toHaveBeenCalled();
  expect(score('bo İletişim', '1').getAttribute('aria-pressed')).toBe('true');

  outcomes = [held.promise];
  fireEvent.click(screen.getByRole('button', { name: 'Gönder' }));
  expect(await screen.findByRole('button', { name: '...' })).toBeTruthy();
  held.resolve({ status: 201 });
  await waitFor(() => expect(onClose).toHaveBeenCalledTimes(1));
  expect(rated().map((r) => r.targetId)).toEqual(['u-ada', 'u-bo', 'u-bo', 'u-cem']);
});

test('"Atla" closes without sending', () => {
  show();
  fireEvent.click(screen.getByRole('button', { name: 'Atla' }));
  expect(onClose).toHaveBeenCalledTimes(1);
  expect(server.seen).toEqual([]);
});
