import type { LocalAudioTrack, Room } from 'livekit-client';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { FakeMediaStream, installFakeAudio } from '../test/fakeAudio';
import { DeepFilterNet3Processor } from '../processing/DeepFilterNet3Processor';
import type { NoiseEngine } from '../processing/noiseEngine';
import { useNoiseFilterStatus } from '../processing/noiseFilterStatus';
import { MicrophoneChain, type MicrophoneSettings } from './microphoneChain';
import { useMicrophoneStatus } from './microphoneStatus';

const SETTINGS: MicrophoneSettings = {
  deviceId: 'default',
  inputVolume: 100,
  noiseFilter: true,
  maxBitrate: 64000,
};

/** A room whose publications record the order of what happens to the microphone. */
function fakeRoom(events: string[]) {
  const published: unknown[] = [];
  const track = {
    setProcessor: async (processor: DeepFilterNet3Processor) => {
      events.push('filter requested');
      await processor.init({ kind: 'audio', track: published[0] } as never);
      events.push('filter running');
    },
  };
  const room = {
    localParticipant: {
      publishTrack: (outgoing: unknown) => {
        published.push(outgoing);
        events.push('published');
        return Promise.resolve({ track });
      },
    },
  };
  return { room: room as unknown as Room, published };
}

/** An engine that fails, runs, or waits until it is let go. */
function engine(initialize: () => Promise<void>): () => Promise<() => NoiseEngine> {
  const core: NoiseEngine = {
    initialize,
    createAudioWorkletNode: () => Promise.resolve({ connect() {}, disconnect() {} } as never),
    setSuppressionLevel() {},
    destroy() {},
  };
  return () => Promise.resolve(() => core);
}

beforeEach(() => {
  installFakeAudio();
  useNoiseFilterStatus.getState().reset();
  const raw = { kind: 'audio', id: 'raw', stop: vi.fn() };
  vi.stubGlobal('navigator', {
    mediaDevices: { getUserMedia: () => Promise.resolve(new FakeMediaStream([raw])) },
  });
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('the noise filter on the published microphone', () => {
  test.each([
    ['off', false, () => Promise.resolve(), 'idle', null, ['published']],
    [
      'on, engine runs',
      true,
      () => Promise.resolve(),
      'active',
      null,
      ['published', 'filter requested', 'filter running'],
    ],
    [
      'on, engine cannot load',
      true,
      () => Promise.reject(new Error('could not load /assets/rnnoise.wasm')),
      'unavailable',
      'could not load /assets/rnnoise.wasm',
      ['published', 'filter requested'],
    ],
  ])('%s', async (_name, noiseFilter, initialize, state, reason, order) => {
    const events: string[] = [];
    const { room, published } = fakeRoom(events);
    const chain = new MicrophoneChain(room, () => new DeepFilterNet3Processor(engine(initialize)));
    const publication = await chain.publish({ ...SETTINGS, noiseFilter });
    expect(publication).toBeDefined();
    // What goes out is the chain's output, never the raw capture, filter or not.
    expect((published[0] as { id: string }).id).toMatch(/^processed-/);
    expect(events).toEqual(order);
    expect(useNoiseFilterStatus.getState()).toMatchObject({ state, reason });
    chain.destroy();
  });

  test('a failing engine is reported, not swallowed', async () => {
    const warn = vi.mocked(console.warn);
    const chain = new MicrophoneChain(
      fakeRoom([]).room,
      () => new DeepFilterNet3Processor(engine(() => Promise.reject(new Error('no worklets')))),
    );
    await chain.publish(SETTINGS);
    expect(warn).toHaveBeenCalledWith('noise suppression is unavailable:', expect.any(Error));
    chain.destroy();
  });

  test('the microphone is published before a slow engine has finished setting up', async () => {
    const events: string[] = [];
    let release = () => {};
    const slow = engine(
      () =>
        new Promise<void>((resolve) => {
          release = resolve;
        }),
    );
    const chain = new MicrophoneChain(
      fakeRoom(events).room,
      () => new DeepFilterNet3Processor(slow),
    );
    const publishing = chain.publish(SETTINGS);
    await vi.waitFor(() => expect(events).toEqual(['published', 'filter requested']));
    expect(useNoiseFilterStatus.getState().state).toBe('idle');
    release();
    await publishing;
    expect(events).toEqual(['published', 'filter requested', 'filter running']);
    expect(useNoiseFilterStatus.getState().state).toBe('active');
    chain.destroy();
  });

  test('a chain prepared while the room connects publishes that capture, taken once', async () => {
    const events: string[] = [];
    const { room, published } = fakeRoom(events);
    const getUserMedia = vi.spyOn(navigator.mediaDevices, 'getUserMedia');
    const chain = new MicrophoneChain(room);
    const prepared = await chain.prepare({ ...SETTINGS, noiseFilter: false });
    expect(events).toEqual([]);
    await chain.publish({ ...SETTINGS, noiseFilter: false });
    expect(published).toEqual([prepared]);
    expect(getUserMedia).toHaveBeenCalledTimes(1);
    chain.destroy();
  });

  test('a chain destroyed before the room connected publishes nothing', async () => {
    const events: string[] = [];
    const chain = new MicrophoneChain(fakeRoom(events).room);
    const preparing = chain.prepare(SETTINGS);
    chain.destroy();
    expect(await preparing).toBeUndefined();
    expect(await chain.publish(SETTINGS)).toBeUndefined();
    expect(events).toEqual([]);
  });
});

describe('a microphone that fails, is gone or is switched', () => {
  const failure = (name: string) => Object.assign(new Error(name), { name });
  const overconstrained: unknown = { name: 'OverconstrainedError', constraint: 'deviceId' };
  /** getUserMedia that answers each device id by the table, and records what was asked. */
  function devices(answers: Record<string, string | null>) {
    const asked: string[] = [];
    const raws: { id: string; stop: () => void }[] = [];
    const getUserMedia = vi.fn((constraints: { audio: MediaTrackConstraints }) => {
      const exact = (constraints.audio.deviceId as { exact?: string } | undefined)?.exact;
      const id = exact ?? 'default';
      asked.push(id);
      const error = answers[id];
      // The desktop engine's own error for an unknown id is no `Error`.
      // eslint-disable-next-line @typescript-eslint/prefer-promise-reject-errors
      if (error === undefined) return Promise.reject(overconstrained);
      if (error) return Promise.reject(failure(error));
      const raw = { kind: 'audio', id: `raw-${id}`, stop: vi.fn() };
      raws.push(raw);
      return Promise.resolve(new FakeMediaStream([raw]));
    });
    vi.stubGlobal('navigator', { mediaDevices: { getUserMedia } });
    return { asked, raws };
  }
  beforeEach(() => useMicrophoneStatus.getState().reset());

  test.each([
    ['no microphone', 'NotFoundError', 'missing'],
    ['refused', 'NotAllowedError', 'denied'],
    ['busy device', 'NotReadableError', 'failed'],
  ])('%s: the reason is kept and the next publish captures again', async (_n, error, problem) => {
    const answers: Record<string, string | null> = { default: error };
    const { asked } = devices(answers);
    const { room, published } = fakeRoom([]);
    const chain = new MicrophoneChain(room);
    expect(await chain.publish(SETTINGS)).toBeUndefined();
    expect(useMicrophoneStatus.getState().problem).toBe(problem);
    answers.default = null;
    expect(await chain.publish(SETTINGS)).toBeDefined();
    expect(asked).toEqual(['default', 'default']);
    expect(published).toHaveLength(1);
    expect(useMicrophoneStatus.getState().problem).toBeNull();
    chain.destroy();
  });

  test('a chosen microphone that is gone gives way to the default one, with a note', async () => {
    const { asked } = devices({ default: null });
    const chain = new MicrophoneChain(fakeRoom([]).room);
    expect(await chain.publish({ ...SETTINGS, deviceId: 'gone-mic' })).toBeDefined();
    expect(asked).toEqual(['gone-mic', 'default']);
    expect(useMicrophoneStatus.getState()).toMatchObject({ problem: null, deviceGone: true });
    chain.destroy();
  });

  test('another device goes out under the same publication; the former capture ends', async () => {
    const { raws } = devices({ default: null, 'usb-mic': null });
    const chain = new MicrophoneChain(fakeRoom([]).room);
    await chain.publish({ ...SETTINGS, noiseFilter: false });
    const replaceTrack = vi.fn((_track: unknown, _own: boolean) => Promise.resolve());
    const track = { replaceTrack } as unknown as LocalAudioTrack;

    expect(await chain.switchDevice({ ...SETTINGS, deviceId: 'usb-mic' }, track)).toBe(true);
    const [sent, ownTrack] = replaceTrack.mock.calls[0]!;
    expect((sent as { id: string }).id).toMatch(/^processed-/);
    expect(ownTrack).toBe(true);
    expect(raws.map((r) => [r.id, vi.mocked(r.stop).mock.calls.length])).toEqual([
      ['raw-default', 1],
      ['raw-usb-mic', 0],
    ]);

    // A device that fails leaves the running capture in place, with the reason shown.
    devices({ default: null, 'usb-mic': 'NotReadableError' });
    expect(await chain.switchDevice({ ...SETTINGS, deviceId: 'usb-mic' }, track)).toBe(false);
    expect(replaceTrack).toHaveBeenCalledTimes(1);
    expect(useMicrophoneStatus.getState().problem).toBe('failed');
    chain.destroy();
  });
});
