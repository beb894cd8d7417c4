import { act, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { useToastStore } from '../shell/feedback/useToastStore';
import { ScreenShareNotifier } from './ScreenShareNotifier';
import { useVoiceStore } from './useVoiceStore';

const sounds = vi.hoisted(() => ({ playScreenShareSound: vi.fn() }));
vi.mock('../realtime/sounds', () => ({
  playScreenShareSound: sounds.playScreenShareSound,
}));

const toasts = () => useToastStore.getState().toasts.map((t) => t.message);
const share = (name: string | null) =>
  act(() => useVoiceStore.getState().setScreenSharerName(name));

beforeEach(() => {
  useVoiceStore.getState().reset();
  useVoiceStore.getState().setConnected(true);
  sounds.playScreenShareSound.mockClear();
});
afterEach(() => useToastStore.setState({ toasts: [] }));

describe('the share notice', () => {
  test.each<[string, () => void, string[], number]>([
    [
      'another user starts: one toast and one sound',
      () => share('Mira'),
      ['Mira ekran paylaşıyor'],
      1,
    ],
    [
      'a second sharer while the first is shown: nothing more',
      () => {
        share('Mira');
        share('Kaan');
      },
      ['Mira ekran paylaşıyor'],
      1,
    ],
    [
      'the own share: nothing',
      () => {
        act(() => useVoiceStore.getState().toggleScreenShare());
        share('Demo');
      },
      [],
      0,
    ],
  ])('%s', (_name, steps, expected, played) => {
    render(<ScreenShareNotifier />);
    steps();
    expect(toasts()).toEqual(expected);
    expect(sounds.playScreenShareSound).toHaveBeenCalledTimes(played);
  });
});
