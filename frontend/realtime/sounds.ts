import { useSettingsStore } from '../shell/preferences/useSettingsStore';

type Waveform = 'sine' | 'triangle' | 'square' | 'sawtooth';

let context: AudioContext | null = null;
const timers = new Set<ReturnType<typeof setTimeout>>();

// A running context renders silence on an audio thread of its own, about 1.5 % of a core for
// as long as the page lives: it is suspended a moment after its last note ends and resumed
// for the next one (notes scheduled meanwhile wait for it).
export const SUSPEND_AFTER_MS = 1000;
let sounding = 0;
let suspendTimer: ReturnType<typeof setTimeout> | null = null;

function audio(): AudioContext {
  context ??= new AudioContext();
  if (suspendTimer !== null) clearTimeout(suspendTimer);
  suspendTimer = null;
  if (context.state === 'suspended') context.resume().catch(() => {});
  return context;
}

function noteEnded() {
  sounding = Math.max(0, sounding - 1);
  if (sounding > 0 || suspendTimer !== null) return;
  suspendTimer = setTimeout(() => {
    suspendTimer = null;
    if (sounding === 0 && context?.state === 'running') context.suspend().catch(() => {});
  }, SUSPEND_AFTER_MS);
}

/** One oscillator note with an exponential fade; every failure is swallowed. */
export function playTone(
  frequency: number,
  duration: number,
  waveform: Waveform = 'sine',
  gain = 0.15,
  sweep?: { to: number },
): void {
  try {
    const ctx = audio();
    const now = ctx.currentTime;
    const oscillator = ctx.createOscillator();
    const level = ctx.createGain();
    oscillator.type = waveform;
    oscillator.frequency.setValueAtTime(frequency, now);
    if (sweep) oscillator.frequency.linearRampToValueAtTime(sweep.to, now + duration);
    level.gain.setValueAtTime(gain, now);
    level.gain.exponentialRampToValueAtTime(0.001, now + duration);
    oscillator.connect(level);
    level.connect(ctx.destination);
    oscillator.onended = noteEnded;
    oscillator.start(now);
    sounding += 1;
    oscillator.stop(now + duration);
  } catch {
    /* no sound is no fault */
  }
}

/** A step of a tone: frequency, duration, waveform, gain, the delay from the first step. */
interface Step {
  hz: number;
  s: number;
  wave: Waveform;
  gain: number;
  afterMs: number;
  sweepTo?: number;
}

const step = (
  hz: number,
  s: number,
  wave: Waveform,
  gain: number,
  afterMs = 0,
  sweepTo?: number,
): Step => ({
  hz,
  s,
  wave,
  gain,
  afterMs,
  sweepTo,
});

/** The tones; `scaled` ones follow the notification volume. */
export const TONES = {
  voiceJoin: {
    scaled: false,
    steps: [step(440, 0.12, 'sine', 0.12), step(587, 0.15, 'sine', 0.12, 100)],
  },
  voiceLeave: {
    scaled: false,
    steps: [step(523, 0.12, 'sine', 0.1), step(392, 0.18, 'sine', 0.1, 100)],
  },
  message: {
    scaled: true,
    steps: [step(1047, 0.08, 'sine', 0.12), step(1319, 0.1, 'sine', 0.084, 60)],
  },
  screenShare: {
    scaled: true,
    steps: [step(880, 0.08, 'sine', 0.12), step(1100, 0.1, 'sine', 0.096, 100)],
  },
  mention: {
    scaled: true,
    steps: [
      step(659, 0.1, 'triangle', 0.15),
      step(831, 0.1, 'triangle', 0.15, 80),
      step(988, 0.14, 'triangle', 0.135, 160),
    ],
  },
  select: { scaled: true, steps: [step(800, 0.04, 'sine', 0.04)] },
  navigate: { scaled: true, steps: [step(300, 0.08, 'sine', 0.06, 0, 600)] },
  toggle: { scaled: true, steps: [step(700, 0.05, 'triangle', 0.05)] },
} as const satisfies Record<string, { scaled: boolean; steps: readonly Step[] }>;

export type ToneName = keyof typeof TONES;

function play(name: ToneName): void {
  const { soundEnabled, notificationVolume } = useSettingsStore.getState();
  if (!soundEnabled) return;
  const tone = TONES[name];
  const v = tone.scaled ? notificationVolume / 100 : 1;
  for (const s of tone.steps) {
    const gain = s.gain * v;
    if (!(gain > 0)) continue;
    const sweep = s.sweepTo === undefined ? undefined : { to: s.sweepTo };
    if (s.afterMs === 0) {
      playTone(s.hz, s.s, s.wave, gain, sweep);
      continue;
    }
    const timer = setTimeout(() => {
      timers.delete(timer);
      playTone(s.hz, s.s, s.wave, gain, sweep);
    }, s.afterMs);
    timers.add(timer);
  }
}

export const playVoiceJoinSound = () => play('voiceJoin');
export const playVoiceLeaveSound = () => play('voiceLeave');
export const playMessageSound = () => play('message');
export const playScreenShareSound = () => play('screenShare');
export const playMentionSound = () => play('mention');
export const playSelectSound = () => play('select');
export const playNavigateSound = () => play('navigate');
export const playToggleSound = () => play('toggle');
