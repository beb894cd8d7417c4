import { act, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { fakeApi } from '../../session/testAdapter';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { DmCallButton } from '../DmCallButton';
import { callDuration } from './callTimer';
import { DmCallBar } from './DmCallBar';

let server: ReturnType<typeof fakeApi>;
beforeEach(() => {
  vi.useFakeTimers({ now: 1_000_000 });
  server = fakeApi(() => ({ status: 200, data: {} }));
  useVoiceStore.getState().reset();
});
afterEach(() => {
  server.restore();
  vi.useRealTimers();
});

test.each([
  [null, 0, '00:00'],
  [0, 999, '00:00'],
  [0, 61_000, '01:01'],
  [0, 3_599_000, '59:59'],
  [0, 6_000_000, '100:00'],
  [5_000, 0, '00:00'],
])('connected at %s, now %s: %s', (since, now, shown) => {
  expect(callDuration(since, now)).toBe(shown);
});

test('calling, then the running time every second, mute while active, hang up', async () => {
  const voice = () => useVoiceStore.getState();
  voice().setDmCall('dm-1', 'calling', null);
  const { container } = render(<DmCallBar dmChannelId="dm-1" />);
  expect(screen.getByText('Calling...')).toBeTruthy();
  expect(screen.queryByRole('button', { name: 'Mute' })).toBeNull();

  act(() => voice().setDmCall('dm-1', 'active', null));
  expect(screen.getByText('00:00')).toBeTruthy();
  act(() => voice().setDmCallConnectedAt(Date.now()));
  await act(() => vi.advanceTimersByTimeAsync(65_000));
  expect(screen.getByText('01:05')).toBeTruthy();

  act(() => screen.getByRole('button', { name: 'Mute' }).click());
  expect(voice().isMuted).toBe(true);
  expect(screen.getByRole('button', { name: 'Unmute' })).toBeTruthy();

  act(() => screen.getByRole('button', { name: 'End Call' }).click());
  await act(() => vi.advanceTimersByTimeAsync(0));
  expect(server.paths()).toEqual(['DELETE /voice/dm/dm-1/end']);
  expect(voice().dmCallState).toBeNull();
  expect(container.textContent).toBe('');
});

test('nothing for another DM’s call or a ringing one', () => {
  useVoiceStore.getState().setDmCall('dm-2', 'active', null);
  const { container, rerender } = render(<DmCallBar dmChannelId="dm-1" />);
  expect(container.textContent).toBe('');
  act(() => useVoiceStore.getState().setDmCall('dm-1', 'ringing', 'u-mira'));
  rerender(<DmCallBar dmChannelId="dm-1" />);
  expect(container.textContent).toBe('');
});

test('the conversation header’s button starts a call, and says so', () => {
  const onCall = vi.fn();
  const { rerender } = render(<DmCallButton dmChannelId="dm-1" onCall={onCall} />);
  act(() => screen.getByRole('button', { name: 'Start Call' }).click());
  expect(onCall).toHaveBeenCalledWith('dm-1');
  rerender(<DmCallButton dmChannelId="dm-1" onCall={onCall} busy />);
  expect(screen.getByRole('button', { name: 'Start Call' }).hasAttribute('disabled')).toBe(true);
});
