import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { useSettingsStore } from '../shell/preferences/useSettingsStore';
import * as sounds from './sounds';

interface Played {
  type: string;
  hz: number;
  gain: number;
  sweepTo?: number;
}
const played: Played[] = [];

const gains: number[] = [];
// The ends of the notes stopped so far, oldest first: a test ends a note by calling its entry.
const endings: (() => void)[] = [];
const contexts: FakeAudioContext[] = [];

class FakeAudioContext {
  currentTime = 0;
  destination = {};
  state: AudioContextState = 'running';
  constructor() {
    contexts.push(this);
  }
  suspend() {
    this.state = 'suspended';
    return Promise.resolve();
  }
  resume() {
    this.state = 'running';
    return Promise.resolve();
  }
  createOscillator() {
    const note: Played = { type: 'sine', hz: 0, gain: 0 };
    const oscillator = {
      onended: null as (() => void) | null,
      set type(value: string) {
        note.type = value;
      },
      frequency: {
        setValueAtTime: (hz: number) => (note.hz = hz),
        linearRampToValueAtTime: (hz: number) => (note.sweepTo = hz),
      },
      connect: () => {},
      start: () => played.push({ ...note, gain: gains.at(-1) ?? 0 }),
      stop: () => endings.push(() => oscillator.onended?.()),
    };
    return oscillator;
  }
  createGain() {
    return {
      gain: {
        setValueAtTime: (g: number) => gains.push(g),
        exponentialRampToValueAtTime: () => {},
      },
      connect: () => {},
    };
  }
}

test('a failing audio context is swallowed', () => {
  vi.stubGlobal(
    'AudioContext',
    class {
      constructor() {
        throw new Error('no audio');
      }
    },
  );
  expect(() => sounds.playTone(440, 0.1)).not.toThrow();
  vi.unstubAllGlobals();
});

beforeEach(() => {
  vi.useFakeTimers();
  played.length = 0;
  vi.stubGlobal('AudioContext', FakeAudioContext);
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const run = (play: () => void, prefs: { soundEnabled?: boolean; notificationVolume?: number }) => {
  useSettingsStore.setState({ soundEnabled: true, notificationVolume: 100, ...prefs });
  play();
  vi.advanceTimersByTime(1000);
  return played.map((p) => p.hz);
};

test.each([
  ['voice join', sounds.playVoiceJoinSound, [440, 587], [440, 587]],
  ['voice leave', sounds.playVoiceLeaveSound, [523, 392], [523, 392]],
  ['message', sounds.playMessageSound, [1047, 1319], []],
  ['screen share', sounds.playScreenShareSound, [880, 1100], []],
  ['mention', sounds.playMentionSound, [659, 831, 988], []],
  ['select', sounds.playSelectSound, [800], []],
  ['navigate', sounds.playNavigateSound, [300], []],
  ['toggle', sounds.playToggleSound, [700], []],
])('%s: at full volume, and at volume 0', (_, play, full, silent) => {
  expect(run(play, {})).toEqual(full);
  played.length = 0;
  expect(run(play, { notificationVolume: 0 })).toEqual(silent);
  played.length = 0;
  expect(run(play, { soundEnabled: false })).toEqual([]);
});

test('steps follow each other after their delays; the navigate tone sweeps', () => {
  useSettingsStore.setState({ soundEnabled: true, notificationVolume: 100 });
  sounds.playMentionSound();
  expect(played).toHaveLength(1);
  vi.advanceTimersByTime(80);
  expect(played).toHaveLength(2);
  vi.advanceTimersByTime(80);
  expect(played.map((p) => p.type)).toEqual(['triangle', 'triangle', 'triangle']);
  played.length = 0;
  sounds.playNavigateSound();
  expect(played[0]).toMatchObject({ hz: 300, sweepTo: 600 });
});

test('scaled tones follow the notification volume', () => {
  run(sounds.playMessageSound, { notificationVolume: 50 });
  expect(played.map((p) => +p.gain.toFixed(3))).toEqual([0.06, 0.042]);
  played.length = 0;
  run(sounds.playVoiceJoinSound, { notificationVolume: 50 });
  expect(played.map((p) => p.gain)).toEqual([0.12, 0.12]);
});

test('the audio context is suspended a moment after its last note ends, and resumed for the next', () => {
  useSettingsStore.setState({ soundEnabled: true, notificationVolume: 100 });
  for (const end of endings.splice(0)) end();
  sounds.playVoiceJoinSound();
  vi.advanceTimersByTime(100);
  const ctx = contexts.at(-1)!;
  endings.shift()!();
  vi.advanceTimersByTime(sounds.SUSPEND_AFTER_MS);
  expect(ctx.state).toBe('running');
  endings.shift()!();
  vi.advanceTimersByTime(sounds.SUSPEND_AFTER_MS - 1);
  expect(ctx.state).toBe('running');
  vi.advanceTimersByTime(1);
  expect(ctx.state).toBe('suspended');

  played.length = 0;
  sounds.playSelectSound();
  expect(ctx.state).toBe('running');
  expect(played.map((p) => p.hz)).toEqual([800]);
  // A note played while the context waits to be suspended keeps it running.
  endings.shift()!();
  vi.advanceTimersByTime(sounds.SUSPEND_AFTER_MS / 2);
  sounds.playToggleSound();
  vi.advanceTimersByTime(sounds.SUSPEND_AFTER_MS);
  expect(ctx.state).toBe('running');
  endings.shift()!();
  vi.advanceTimersByTime(sounds.SUSPEND_AFTER_MS);
  expect(ctx.state).toBe('suspended');
});
