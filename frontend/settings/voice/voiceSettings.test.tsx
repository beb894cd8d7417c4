import { act, render, renderHook, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { chooseDevice } from '../../voice/devices/deviceChoice';
import { VoiceVideoSettings } from '../panels/VoiceVideoSettings';
import { MicTestControl } from './MicTestControl';
import { meterPercent, meterTone } from './meter';
import { playTestTone } from './speakerTest';
import { METER_INTERVAL_MS, useMicTest } from './useMicTest';

const processors = vi.hoisted(() => [] as FakeProcessorShape[]);
// When set, building the chain fails the way a refused audio context or worklet does.
const buildFailure = vi.hoisted(() => ({ error: null as Error | null }));
interface FakeProcessorShape {
  level: number;
  gains: number[];
  destroyed: boolean;
  stream: MediaStream | null;
}

vi.mock('../../voice/processing/VoiceProcessor', () => ({
  VoiceProcessor: class {
    level = -Infinity;
    gains: number[] = [];
    destroyed = false;
    stream: MediaStream | null = null;
    constructor() {
      processors.push(this);
    }
    getProcessedStream(stream: MediaStream) {
      this.stream = stream;
      if (buildFailure.error) throw buildFailure.error;
      return stream;
    }
    setInputGain(percent: number) {
      this.gains.push(percent);
    }
    getCurrentLevel() {
      return this.level;
    }
    destroy() {
      this.destroyed = true;
    }
  },
}));

describe('meter', () => {
  test.each([
    [-Infinity, 0],
    [-70, 0],
    [-60, 0],
    [-30, 50],
    [0, 100],
    [3, 100],
  ])('%d dBFS fills %d %%', (level, percent) => {
    expect(meterPercent(level)).toBe(percent);
  });

  test.each([
    [0, 'green'],
    [40, 'green'],
    [41, 'amber'],
    [80, 'amber'],
    [81, 'red'],
    [100, 'red'],
  ])('%d %% is %s', (percent, tone) => {
    expect(meterTone(percent)).toBe(tone);
  });
});

function fakeStream() {
  const track = { stop: vi.fn() };
  return { stream: { getTracks: () => [track] } as unknown as MediaStream, track };
}

describe('microphone test', () => {
  let getUserMedia: ReturnType<typeof vi.fn>;
  beforeEach(() => {
    processors.length = 0;
    buildFailure.error = null;
    getUserMedia = vi.fn();
    Object.defineProperty(navigator, 'mediaDevices', {
      configurable: true,
      value: { getUserMedia },
    });
    useSettingsStore.setState({ inputVolume: 150, audioInputDevice: 'mic-2' });
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  test('runs the chosen microphone at the input volume, follows its changes and closes on stop', async () => {
    vi.useFakeTimers();
    const { stream, track } = fakeStream();
    getUserMedia.mockResolvedValue(stream);
    const { result } = renderHook(() => useMicTest(() => {}));
    await act(() => result.current.start());
    expect(getUserMedia.mock.calls[0]?.[0]).toMatchObject({
      audio: { deviceId: { exact: 'mic-2' }, channelCount: 1, sampleRate: 48000 },
    });
    const processor = processors[0];
    expect(processor?.gains).toEqual([150]);

    processor!.level = -30;
    await act(() => vi.advanceTimersByTimeAsync(METER_INTERVAL_MS));
    expect(result.current.level).toBe(50);

    act(() => useSettingsStore.getState().setInputVolume(80));
    expect(processor?.gains).toEqual([150, 80]);

    act(() => result.current.stop());
    expect(processor?.destroyed).toBe(true);
    expect(track.stop).toHaveBeenCalled();
    expect(result.current).toMatchObject({ active: false, level: 0 });
  });

  test('a microphone that arrives after the stop or the unmount is closed at once', async () => {
    for (const end of ['stop', 'unmount'] as const) {
      const { stream, track } = fakeStream();
      let deliver: (s: MediaStream) => void = () => {};
      getUserMedia.mockReturnValue(new Promise<MediaStream>((resolve) => (deliver = resolve)));
      const view = renderHook(() => useMicTest(() => {}));
      let started: Promise<void> = Promise.resolve();
      act(() => {
        started = view.result.current.start();
      });
      if (end === 'stop') act(() => view.result.current.stop());
      else view.unmount();
      await act(async () => {
        deliver(stream);
        await started;
      });
      expect(track.stop).toHaveBeenCalled();
      expect(processors).toHaveLength(0);
    }
  });

  test('a voice chain that cannot be built closes the opened microphone and shows the error', async () => {
    buildFailure.error = new Error('AudioWorklet refused');
    const { stream, track } = fakeStream();
    getUserMedia.mockResolvedValue(stream);
    useToastStore.setState({ toasts: [] });
    render(<MicTestControl />);
    await userEvent.click(screen.getByRole('button', { name: 'Mikrofon Testi' }));
    expect(track.stop).toHaveBeenCalled();
    // Destroying the processor closes the audio context it had made.
    expect(processors[0]?.destroyed).toBe(true);
    expect(useToastStore.getState().toasts.map((t) => [t.type, t.message])).toEqual([
      ['error', 'Mikrofon erişim hatası'],
    ]);
    expect(screen.getByRole('button', { name: 'Mikrofon Testi' })).toBeTruthy();
    expect(screen.queryByRole('meter')).toBeNull();
  });

  test('a refused microphone reports and stays off', async () => {
    getUserMedia.mockRejectedValue(new DOMException('no', 'NotAllowedError'));
    const onError = vi.fn();
    const { result } = renderHook(() => useMicTest(onError));
    await act(() => result.current.start());
    expect(onError).toHaveBeenCalledTimes(1);
    expect(result.current.active).toBe(false);
  });
});

describe('speaker test', () => {
  const made: { ctx: FakeContext[]; audio: FakeAudio[] } = { ctx: [], audio: [] };

  class FakeNode {
    targets: unknown[] = [];
    connect(target: unknown) {
      this.targets.push(target);
    }
    disconnect(target: unknown) {
      this.targets = this.targets.filter((t) => t !== target);
    }
  }
  class FakeContext {
    destination = { name: 'speakers' };
    gain = Object.assign(new FakeNode(), { gain: { value: 1 } });
    oscillator = Object.assign(new FakeNode(), {
      frequency: { value: 0 },
      start: vi.fn(),
      stop: vi.fn(),
    });
    streamDestination = { stream: { id: 'tone' }, name: 'stream' };
    close = vi.fn(() => Promise.resolve());
    constructor() {
      made.ctx.push(this);
    }
    createOscillator = () => this.oscillator;
    createGain = () => this.gain;
    createMediaStreamDestination = () => this.streamDestination;
  }
  class FakeAudio {
    static canChoose = true;
    static plays = true;
    srcObject: unknown = null;
    setSinkId?: (id: string) => Promise<void>;
    play = vi.fn(() => (FakeAudio.plays ? Promise.resolve() : Promise.reject(new Error('no'))));
    pause = vi.fn();
    constructor() {
      if (FakeAudio.canChoose) this.setSinkId = vi.fn(() => Promise.resolve());
      made.audio.push(this);
    }
  }

  beforeEach(() => {
    vi.useFakeTimers();
    made.ctx.length = 0;
    made.audio.length = 0;
    FakeAudio.canChoose = true;
    FakeAudio.plays = true;
    vi.stubGlobal('AudioContext', FakeContext);
    vi.stubGlobal('Audio', FakeAudio);
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.useRealTimers();
  });

  test.each([
    ['the system device', 'default', true, true, 'speakers'],
    ['a chosen device', 'spk-1', true, true, 'stream'],
    ['a device the element cannot choose', 'spk-1', false, true, 'speakers'],
    ['a device whose element cannot play', 'spk-1', true, false, 'speakers'],
  ])('%s: the tone goes one way only', async (_name, device, canChoose, plays, way) => {
    FakeAudio.canChoose = canChoose;
    FakeAudio.plays = plays;
    await playTestTone(device, 50);
    const ctx = made.ctx[0]!;
    expect(ctx.oscillator.frequency.value).toBe(440);
    expect(ctx.gain.gain.value).toBeCloseTo(0.15);
    expect(ctx.oscillator.targets).toEqual([ctx.gain]);
    expect(ctx.gain.targets).toEqual([
      way === 'speakers' ? ctx.destination : ctx.streamDestination,
    ]);
    if (way === 'stream') expect(made.audio[0]?.setSinkId).toHaveBeenCalledWith('spk-1');
    if (device === 'default') expect(made.audio).toHaveLength(0);
    expect(ctx.oscillator.start).toHaveBeenCalled();

    await vi.advanceTimersByTimeAsync(500);
    expect(ctx.oscillator.stop).toHaveBeenCalled();
    expect(ctx.close).toHaveBeenCalled();
    if (way === 'stream') expect(made.audio[0]).toMatchObject({ srcObject: null });
  });
});

describe('MicTestControl', () => {
  test('shows the meter while running and hides it again on stop', async () => {
    processors.length = 0;
    const { stream } = fakeStream();
    Object.defineProperty(navigator, 'mediaDevices', {
      configurable: true,
      value: { getUserMedia: vi.fn().mockResolvedValue(stream) },
    });
    const { MicTestControl } = await import('./MicTestControl');
    const user = userEvent.setup();
    render(<MicTestControl />);
    await user.click(screen.getByRole('button', { name: 'Mikrofon Testi' }));
    expect(screen.getByRole('meter')).toBeTruthy();
    await user.click(screen.getByRole('button', { name: 'Testi Durdur' }));
    expect(screen.queryByRole('meter')).toBeNull();
  });
});

describe('device lists', () => {
  const device = (kind: MediaDeviceKind, deviceId: string, label: string) =>
    ({ kind, deviceId, label, groupId: '' }) as MediaDeviceInfo;
  // Before the microphone is allowed the engine lists one unnamed entry per kind.
  const unnamed = [device('audioinput', '', ''), device('audiooutput', '', '')];
  // Allowed: the devices by name, under ids of this run.
  const named = [
    device('audioinput', 'default', 'Default'),
    device('audioinput', 'mic-run2', 'USB Mic'),
    device('audiooutput', 'spk-run2', 'Headset'),
  ];
  let allowed: boolean;

  beforeEach(() => {
    processors.length = 0;
    allowed = false;
    const { stream } = fakeStream();
    Object.defineProperty(navigator, 'mediaDevices', {
      configurable: true,
      value: {
        enumerateDevices: vi.fn(() => Promise.resolve(allowed ? named : unnamed)),
        getUserMedia: vi.fn(() => {
          allowed = true;
          return Promise.resolve(stream);
        }),
      },
    });
    Object.defineProperty(navigator, 'permissions', {
      configurable: true,
      value: { query: vi.fn(() => Promise.resolve({ state: 'prompt' })) },
    });
    // The choice of an earlier run: ids the engine no longer uses, and the names beside them.
    chooseDevice('audioinput', 'mic-run1', 'USB Mic');
    chooseDevice('audiooutput', 'spk-run1', 'Headset');
  });
  afterEach(() => {
    Object.defineProperty(navigator, 'permissions', { configurable: true, value: undefined });
    chooseDevice('audioinput', 'default', undefined);
    chooseDevice('audiooutput', 'default', undefined);
  });

  const shown = (name: string) => {
    const select = screen.getByLabelText<HTMLSelectElement>(name);
    return {
      chosen: select.selectedOptions[0]?.textContent,
      options: [...select.options].map((o) => o.textContent),
    };
  };

  test.each([
    ['the permission request', 'Mikrofon Izni Iste'],
    ['the microphone test', 'Mikrofon Testi'],
  ])(
    'the choices show by their stored names, and the lists fill once %s opens the microphone',
    async (_name, button) => {
      const user = userEvent.setup();
      render(<VoiceVideoSettings />);
      await screen.findByRole('button', { name: 'Mikrofon Izni Iste' });
      expect(shown('Input Device')).toEqual({ chosen: 'USB Mic', options: ['Default', 'USB Mic'] });
      expect(shown('Output Device')).toEqual({
        chosen: 'Headset',
        options: ['Default', 'Headset'],
      });

      await user.click(screen.getByRole('button', { name: button }));
      await waitFor(() =>
        expect(shown('Input Device')).toEqual({
          chosen: 'USB Mic',
          options: ['Default', 'USB Mic'],
        }),
      );
      await waitFor(() => expect(useSettingsStore.getState().audioInputDevice).toBe('mic-run2'));
      expect(useSettingsStore.getState().audioOutputDevice).toBe('spk-run2');
      expect(screen.getByLabelText<HTMLSelectElement>('Input Device').value).toBe('mic-run2');
      expect(shown('Output Device')).toEqual({
        chosen: 'Headset',
        options: ['Default', 'Headset'],
      });
    },
  );
});
