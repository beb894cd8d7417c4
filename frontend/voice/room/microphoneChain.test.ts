import type { Room } from 'livekit-client';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { FakeMediaStream, installFakeAudio } from '../test/fakeAudio';
import { DeepFilterNet3Processor } from '../processing/DeepFilterNet3Processor';
import type { NoiseEngine } from '../processing/noiseEngine';
import { useNoiseFilterStatus } from '../processing/noiseFilterStatus';
import { MicrophoneChain, type MicrophoneSettings } from './microphoneChain';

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
