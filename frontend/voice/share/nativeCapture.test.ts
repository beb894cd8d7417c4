import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { createFrameHandler } from './frameHandler';
import { startNativeCapture } from './nativeCapture';

const host = vi.hoisted(() => ({
  calls: [] as { cmd: string; args?: unknown }[],
  startFails: false,
  onMessage: null as ((message: unknown) => void) | null,
  options: null as { acknowledge?: string } | null,
  closed: 0,
  acknowledged: 0,
}));
vi.mock('../../shell/host/host', () => ({
  isHostRuntime: true,
  invokeHost: (cmd: string, args?: unknown) => {
    host.calls.push({ cmd, args });
    if (cmd === 'start_capture' && host.startFails) return Promise.reject(new Error('refused'));
    return Promise.resolve(null);
  },
  openHostChannel: (onMessage: (message: unknown) => void, options?: { acknowledge?: string }) => {
    host.onMessage = onMessage;
    host.options = options ?? null;
    return {
      id: 1,
      close: () => (host.closed += 1),
      acknowledge: () => (host.acknowledged += 1),
      toJSON: () => '__CHANNEL__:1',
    };
  },
}));

/** A decoder whose decodes finish only when the test lets them; frame n is a one-byte JPEG n. */
function slowDecoder() {
  const pending: { n: number; finish: () => void; fail: () => void }[] = [];
  const decode = async (bytes: ArrayBuffer) => {
    const n = new Uint8Array(bytes)[0] ?? -1;
    return new Promise<ImageBitmap>((resolve, reject) => {
      pending.push({
        n,
        finish: () => resolve({ n, close: () => {} } as unknown as ImageBitmap),
        fail: () => reject(new Error('not a JPEG')),
      });
    });
  };
  return { decode, pending };
}

const settle = async () => {
  for (let i = 0; i < 4; i += 1) await new Promise((r) => setTimeout(r, 0));
};

/**
 * One step of a case: `n` frame n arrives (`'junk'` a message that is no bytes), `+n` frame n's
 * decode finishes, `!n` it fails, `stop` the capture ends.
 */
type Step = number | 'junk' | `+${number}` | `!${number}` | 'stop';

interface Case {
  name: string;
  inFlight: number;
  steps: Step[];
  drawn: number[];
  /** The decodes started, in order. */
  decoded: number[];
  /** How many frames were done with (drawn, skipped or dropped): the host's cue to send one more. */
  done: number;
}

const burst = Array.from({ length: 20 }, (_, i) => i + 1);

const cases: Case[] = [
  {
    name: 'one at a time, a burst draws the first and the newest',
    inFlight: 1,
    steps: [...burst, '+1', '+20'],
    drawn: [1, 20],
    decoded: [1, 20],
    done: 20,
  },
  {
    name: 'three at a time, a burst decodes the first three and the newest',
    inFlight: 3,
    steps: [...burst, '+1', '+2', '+3', '+20'],
    drawn: [1, 2, 3, 20],
    decoded: [1, 2, 3, 20],
    done: 20,
  },
  {
    name: 'a newer frame decoded first is drawn and the older one after it is not',
    inFlight: 3,
    steps: [1, 2, 3, '+3', '+1', '+2', 4, '+4'],
    drawn: [3, 4],
    decoded: [1, 2, 3, 4],
    done: 4,
  },
  {
    name: 'an older frame decoded after a newer is never drawn over it',
    inFlight: 2,
    steps: [1, 2, '+2', 3, '+1', '+3'],
    drawn: [2, 3],
    decoded: [1, 2, 3],
    done: 3,
  },
  {
    name: 'an undecodable frame is skipped and the last good picture stays',
    inFlight: 1,
    steps: [1, '+1', 2, '!2', 'junk', 3, '+3'],
    drawn: [1, 3],
    decoded: [1, 2, 3],
    done: 3,
  },
  {
    name: 'a failed newer decode does not hide an older good one still in flight',
    inFlight: 3,
    steps: [1, 2, '!2', '+1', 3, '!3'],
    drawn: [1],
    decoded: [1, 2, 3],
    done: 3,
  },
  {
    name: 'nothing is drawn once stopped, and the frame that waited is dropped',
    inFlight: 1,
    steps: [1, 2, 'stop', '+1', 3],
    drawn: [],
    decoded: [1],
    done: 0,
  },
  {
    name: 'nothing is drawn once stopped, with several decodes in flight',
    inFlight: 3,
    steps: [1, 2, 3, 4, 'stop', '+2', '+1', '+3', 5],
    drawn: [],
    decoded: [1, 2, 3],
    done: 0,
  },
];

describe('the frame handler', () => {
  test.each(cases)('$name', async ({ inFlight, steps, drawn, decoded, done }) => {
    const { decode, pending } = slowDecoder();
    const started: number[] = [];
    const seen: number[] = [];
    let doneWith = 0;
    const frames = createFrameHandler(
      (b) => {
        seen.push((b as unknown as { n: number }).n);
      },
      async (bytes) => {
        started.push(new Uint8Array(bytes)[0] ?? -1);
        return decode(bytes);
      },
      inFlight,
      () => (doneWith += 1),
    );
    for (const step of steps) {
      if (step === 'stop') frames.stop();
      else if (step === 'junk') frames.onMessage('not bytes');
      else if (typeof step === 'number') frames.onMessage(new Uint8Array([step]).buffer);
      else {
        await settle();
        const n = Number(step.slice(1));
        const decodeOf = pending.find((p) => p.n === n);
        expect(decodeOf, `frame ${n} is decoding`).toBeDefined();
        pending.splice(pending.indexOf(decodeOf!), 1);
        if (step.startsWith('+')) decodeOf!.finish();
        else decodeOf!.fail();
      }
      await settle();
    }
    expect(seen).toEqual(drawn);
    expect(started).toEqual(decoded);
    expect(doneWith).toBe(done);
  });

  test('a picture that cannot be drawn is skipped and a later frame is still drawn', async () => {
    const { decode, pending } = slowDecoder();
    const seen: number[] = [];
    const frames = createFrameHandler((b) => {
      const { n } = b as unknown as { n: number };
      if (n === 1) throw new Error('draw failed');
      seen.push(n);
    }, decode);
    frames.onMessage(new Uint8Array([1]).buffer);
    await settle();
    pending.shift()!.finish();
    await settle();
    frames.onMessage(new Uint8Array([2]).buffer);
    await settle();
    pending.shift()!.finish();
    await settle();
    expect(seen).toEqual([2]);
  });
});

describe('the capture canvas', () => {
  /** The pictures handed to the canvas, in order. */
  let events: { picture: string; options: unknown }[];
  let stopped: number;
  let contexts: { type: string; options: unknown; width: number; height: number }[];
  /** The arguments of each captureStream call. */
  let captures: unknown[][];

  beforeEach(() => {
    events = [];
    stopped = 0;
    contexts = [];
    captures = [];
    host.calls = [];
    host.startFails = false;
    host.closed = 0;
    const track = { kind: 'video', stop: () => (stopped += 1) };
    vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(function (
      this: HTMLCanvasElement,
      type: string,
      options?: unknown,
    ) {
      contexts.push({ type, options, width: this.width, height: this.height });
      return {
        transferFromImageBitmap: (b: { picture: string; options: unknown }) =>
          events.push({ picture: b.picture, options: b.options }),
      } as never;
    });
    HTMLCanvasElement.prototype.captureStream = (...args: unknown[]) => {
      captures.push(args);
      return { getTracks: () => [track], getVideoTracks: () => [track] } as unknown as MediaStream;
    };
    vi.stubGlobal(
      'ImageData',
      class {
        constructor(
          readonly width: number,
          readonly height: number,
        ) {}
      },
    );
    vi.stubGlobal('createImageBitmap', async (source: unknown, options?: unknown) => {
      const picture =
        source instanceof Blob
          ? `${source.type} [${[...new Uint8Array(await source.arrayBuffer())].join(',')}]`
          : `empty ${(source as ImageData).width}×${(source as ImageData).height}`;
      return { picture, options, close: () => {} };
    });
  });
  afterEach(() => {
    vi.restoreAllMocks();
    vi.unstubAllGlobals();
  });

  test('is a black bitmap canvas of the preset size; frames are decoded at that size', async () => {
    const handle = await startNativeCapture(7, 'window', 30, 1280, 720);
    expect(contexts).toEqual([
      { type: 'bitmaprenderer', options: { alpha: false }, width: 1280, height: 720 },
    ]);
    // Black (an empty picture on an opaque canvas) before the host is asked for frames.
    expect(events).toEqual([{ picture: 'empty 1280×720', options: undefined }]);
    const [start] = host.calls as [{ cmd: string; args: Record<string, unknown> }];
    const { channel, ...args } = start.args;
    expect([host.calls.length, start.cmd, args]).toEqual([
      1,
      'start_capture',
      { sourceId: 7, sourceType: 'window', fps: 30, width: 1280, height: 720 },
    ]);
    expect(JSON.stringify(channel)).toBe('"__CHANNEL__:1"');
    // The host paces the frames; a rate on the canvas's capture would drop some of them.
    expect(captures).toEqual([[]]);

    host.onMessage?.(new Uint8Array([1]).buffer);
    await settle();
    expect(events.slice(1)).toEqual([
      { picture: 'image/jpeg [1]', options: { resizeWidth: 1280, resizeHeight: 720 } },
    ]);

    handle.cleanup();
    host.onMessage?.(new Uint8Array([2]).buffer);
    await settle();
    expect(events).toHaveLength(2);
    expect(host.calls.map((c) => c.cmd)).toEqual(['start_capture', 'stop_capture']);
    expect([stopped, host.closed]).toEqual([1, 1]);
  });

  test('an older capture’s clean-up leaves the capture that replaced it running', async () => {
    const older = await startNativeCapture(0, 'screen', 30, 1280, 720);
    const newer = await startNativeCapture(1, 'window', 30, 1280, 720);
    older.cleanup();
    expect(host.calls.map((c) => c.cmd)).toEqual(['start_capture', 'start_capture']);
    newer.cleanup();
    expect(host.calls.map((c) => c.cmd)).toEqual([
      'start_capture',
      'start_capture',
      'stop_capture',
    ]);
  });

  test('a refused start ends the canvas and the channel', async () => {
    host.startFails = true;
    await expect(startNativeCapture(0, 'screen', 60, 1920, 1080)).rejects.toThrow('refused');
    expect([stopped, host.closed]).toEqual([1, 1]);
  });
});

describe('the capture through a worker and a track generator', () => {
  let workers: {
    posted: { message: unknown; transfer: unknown[] }[];
    terminated: boolean;
    onmessage: ((event: { data: unknown }) => void) | null;
  }[];
  let trackStopped: number;

  beforeEach(() => {
    workers = [];
    trackStopped = 0;
    host.calls = [];
    host.startFails = false;
    host.closed = 0;
    host.acknowledged = 0;
    vi.stubGlobal('VideoFrame', class {});
    vi.stubGlobal(
      'MediaStreamTrackGenerator',
      class {
        kind = 'video';
        writable = { name: 'writable' };
        stop() {
          trackStopped += 1;
        }
      },
    );
    vi.stubGlobal(
      'MediaStream',
      class {
        constructor(readonly tracks: MediaStreamTrack[]) {}
        getTracks() {
          return this.tracks;
        }
        getVideoTracks() {
          return this.tracks;
        }
      },
    );
    vi.stubGlobal(
      'Worker',
      class {
        posted: { message: unknown; transfer: unknown[] }[] = [];
        terminated = false;
        onmessage: ((event: { data: unknown }) => void) | null = null;
        constructor() {
          workers.push(this);
        }
        postMessage(message: unknown, transfer: unknown[] = []) {
          this.posted.push({ message, transfer });
        }
        terminate() {
          this.terminated = true;
        }
      },
    );
  });
  afterEach(() => vi.unstubAllGlobals());

  test('hands each frame to the worker without a copy and acknowledges it once the worker is done', async () => {
    const handle = await startNativeCapture(0, 'screen', 60, 1920, 1080);
    const [worker] = workers;
    expect(worker?.posted[0]).toEqual({
      message: { writable: { name: 'writable' }, width: 1920, height: 1080 },
      transfer: [{ name: 'writable' }],
    });
    expect(host.options).toEqual({ acknowledge: 'manual' });
    expect(handle.stream.getVideoTracks()).toHaveLength(1);

    const frame = new Uint8Array([1, 2, 3]).buffer;
    host.onMessage?.(frame);
    expect(worker?.posted[1]).toEqual({ message: frame, transfer: [frame] });
    // Nothing goes back to the host until the worker has drawn or dropped the frame.
    expect(host.acknowledged).toBe(0);
    worker?.onmessage?.({ data: { done: 1 } });
    expect(host.acknowledged).toBe(1);

    handle.cleanup();
    expect([worker?.terminated, trackStopped, host.closed]).toEqual([true, 1, 1]);
    expect(host.calls.map((c) => c.cmd)).toEqual(['start_capture', 'stop_capture']);
  });
});
