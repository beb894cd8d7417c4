import { Track, type Room } from 'livekit-client';
import { beforeEach, describe, expect, test, vi } from 'vitest';
import { useVoiceStore } from '../useVoiceStore';
import type { NativeCaptureHandle } from './nativeCapture';
import { SCREEN_SHARE_PRESETS } from './presets';
import { publishOptions, startShare, toOneLayer } from './screenShare';

const env = vi.hoisted(() => ({ host: true }));
vi.mock('../../shell/host/host', () => ({
  get isHostRuntime() {
    return env.host;
  },
}));

/** A promise the test settles when it wants. */
function later<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((r) => (resolve = r));
  return { promise, resolve };
}

const captures = vi.hoisted(() => ({
  started: [] as { resolve: (handle: NativeCaptureHandle) => void }[],
}));
vi.mock('./nativeCapture', () => ({
  startNativeCapture: () =>
    new Promise<NativeCaptureHandle>((resolve) => captures.started.push({ resolve })),
}));

/** A capture handle whose track and clean-up the test can look at. */
function fakeCapture(name: string) {
  const track = { name, contentHint: '' } as unknown as MediaStreamTrack;
  const handle = {
    stream: { getVideoTracks: () => [track] } as unknown as MediaStream,
    cleanup: vi.fn(),
  };
  return { track, handle };
}

/** A room whose publishes finish when the test lets them; every call is logged in order. */
function fakeRoom() {
  const log: string[] = [];
  const publishes: { resolve: (v: unknown) => void }[] = [];
  const browserShares: { resolve: (v: unknown) => void }[] = [];
  const nameOf = (track: unknown) => (track as { name: string }).name;
  const localParticipant = {
    publishTrack: vi.fn((track: unknown) => {
      log.push(`publish ${nameOf(track)}`);
      const step = later<unknown>();
      publishes.push(step);
      return step.promise.then(() => log.push(`published ${nameOf(track)}`));
    }),
    unpublishTrack: vi.fn((track: unknown) => {
      log.push(`unpublish ${nameOf(track)}`);
      return Promise.resolve();
    }),
    setScreenShareEnabled: vi.fn((on: boolean) => {
      log.push(`browser share ${on ? 'on' : 'off'}`);
      if (!on) return Promise.resolve();
      const step = later<unknown>();
      browserShares.push(step);
      return step.promise.then(() => log.push('browser share published'));
    }),
  };
  return { room: { localParticipant } as unknown as Room, log, publishes, browserShares };
}

const settle = async () => {
  for (let i = 0; i < 5; i += 1) await new Promise((r) => setTimeout(r, 0));
};
const preset = SCREEN_SHARE_PRESETS[1]!;
const stopButton = () => useVoiceStore.getState().stopScreenShare();

describe('publishOptions', () => {
  test.each([
    ['720p 30fps', 2500000, 30],
    ['1080p 30fps', 4000000, 30],
    ['1080p 60fps', 4000000, 60],
  ])('%s: one VP9 layer at %i b/s and %i fps, its size kept', (label, maxBitrate, maxFramerate) => {
    const preset = SCREEN_SHARE_PRESETS.find((p) => p.label === label);
    if (!preset) throw new Error(`no preset ${label}`);
    const encoding = { maxBitrate, maxFramerate, priority: 'high' };
    expect(publishOptions(preset, 'Game')).toEqual({
      name: 'Game',
      source: Track.Source.ScreenShare,
      videoEncoding: encoding,
      screenShareEncoding: encoding,
      simulcast: false,
      videoSimulcastLayers: [],
      screenShareSimulcastLayers: [],
      videoCodec: 'vp9',
      degradationPreference: 'maintain-resolution',
    });
  });
});

describe('stopping a share', () => {
  beforeEach(() => {
    env.host = true;
    captures.started = [];
    useVoiceStore.getState().reset();
  });

  test('a stop while the host capture starts: the capture ends when it arrives, nothing is published', async () => {
    const { room, log } = fakeRoom();
    const done = startShare(room, 0, 'screen', preset, false);
    expect(useVoiceStore.getState().isScreenSharing).toBe(true);
    stopButton();
    expect(useVoiceStore.getState().isScreenSharing).toBe(false);
    const a = fakeCapture('a');
    captures.started[0]!.resolve(a.handle);
    await done;
    expect(a.handle.cleanup).toHaveBeenCalledTimes(1);
    expect(log.filter((l) => l.startsWith('publish'))).toEqual([]);
    expect(useVoiceStore.getState().isScreenSharing).toBe(false);
  });

  test('a stop while the publish is on its way takes the picture back once it is out', async () => {
    const { room, log, publishes } = fakeRoom();
    const done = startShare(room, 0, 'screen', preset, false);
    const a = fakeCapture('a');
    captures.started[0]!.resolve(a.handle);
    await settle();
    expect(log).toEqual(['publish a']);
    stopButton();
    expect(a.handle.cleanup).toHaveBeenCalledTimes(1);
    publishes[0]!.resolve(null);
    await done;
    expect(log.slice(-2)).toEqual(['published a', 'unpublish a']);
    expect(useVoiceStore.getState().isScreenSharing).toBe(false);
  });

  test('the preview’s stop after a share went out ends it', async () => {
    const { room, log, publishes } = fakeRoom();
    const done = startShare(room, 0, 'screen', preset, false);
    const a = fakeCapture('a');
    captures.started[0]!.resolve(a.handle);
    await settle();
    publishes[0]!.resolve(null);
    await done;
    stopButton();
    expect(log).toEqual(['publish a', 'published a', 'unpublish a', 'browser share off']);
    expect(a.handle.cleanup).toHaveBeenCalledTimes(1);
  });

  test.each([
    ['running', true],
    ['still starting', false],
  ])('a second share replaces a first one %s and ends its capture', async (_, firstOut) => {
    const { room, log, publishes } = fakeRoom();
    const first = startShare(room, 0, 'screen', preset, false);
    const a = fakeCapture('a');
    if (firstOut) {
      captures.started[0]!.resolve(a.handle);
      await settle();
      publishes[0]!.resolve(null);
      await first;
    }
    const second = startShare(room, 1, 'window', preset, false);
    const b = fakeCapture('b');
    if (!firstOut) {
      captures.started[0]!.resolve(a.handle);
      await first;
    }
    captures.started[1]!.resolve(b.handle);
    await settle();
    publishes.at(-1)!.resolve(null);
    await second;
    expect(a.handle.cleanup).toHaveBeenCalledTimes(1);
    expect(b.handle.cleanup).not.toHaveBeenCalled();
    // The first picture went out only when it was running, and was taken back before the second.
    expect(log.filter((l) => l.startsWith('publish'))).toEqual([
      ...(firstOut ? ['publish a', 'published a'] : []),
      'publish b',
      'published b',
    ]);
    if (firstOut) expect(log.indexOf('unpublish a')).toBeLessThan(log.indexOf('publish b'));
    expect(useVoiceStore.getState().isScreenSharing).toBe(true);

    stopButton();
    expect(b.handle.cleanup).toHaveBeenCalledTimes(1);
  });

  test('in a browser, a stop while its picker is open ends the share once it is out', async () => {
    env.host = false;
    const { room, log, browserShares } = fakeRoom();
    const done = startShare(room, 0, 'screen', preset, false);
    stopButton();
    browserShares[0]!.resolve(null);
    await done;
    expect(log).toEqual([
      'browser share on',
      'browser share off',
      'browser share published',
      'browser share off',
    ]);
    expect(useVoiceStore.getState().isScreenSharing).toBe(false);
  });
});

describe('toOneLayer', () => {
  /** A room whose share's sender has `mode` as its scalability mode; `set` holds what was set. */
  function roomWithSender(mode: string | undefined, refuses = false) {
    const set: string[] = [];
    const sender = {
      getParameters: () => ({ encodings: [{ maxBitrate: 4_000_000, scalabilityMode: mode }] }),
      setParameters: (p: { encodings: { scalabilityMode?: string }[] }) => {
        set.push(p.encodings[0]?.scalabilityMode ?? '');
        return refuses ? Promise.reject(new Error('refused')) : Promise.resolve();
      },
    };
    const localParticipant = {
      getTrackPublication: (source: Track.Source) =>
        source === Track.Source.ScreenShare ? { track: { sender } } : undefined,
    };
    return { room: { localParticipant } as unknown as Room, set };
  }

  test.each([
    ['temporal layers go to one', 'L1T3', false, ['L1T1']],
    ['one layer already: left alone', 'L1T1', false, []],
    ['no mode (an engine that sends one layer): left alone', undefined, false, []],
    ['a browser that refuses keeps its share going', 'L1T3', true, ['L1T1']],
  ])('%s', async (_, mode, refuses, expected) => {
    const { room, set } = roomWithSender(mode, refuses);
    await toOneLayer(room);
    expect(set).toEqual(expected);
  });
});
