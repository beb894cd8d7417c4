import {
  invokeHost,
  isHostRuntime,
  openHostChannel,
  type CaptureSource,
  type HostChannel,
} from '../../shell/host/host';
import { createFrameHandler, MAX_DECODES_IN_FLIGHT } from './frameHandler';

export type { CaptureSource };

/** A running native capture: the canvas's stream and the function that ends it. */
export interface NativeCaptureHandle {
  stream: MediaStream;
  cleanup: () => void;
}

export const getCaptureSources = (): Promise<CaptureSource[]> =>
  isHostRuntime ? invokeHost('get_capture_sources') : Promise.resolve([]);

export async function stopNativeCapture(): Promise<void> {
  if (isHostRuntime) await invokeHost('stop_capture');
}

/** Where the frames of one capture go: the picture's stream and how each frame reaches it. */
interface FramePipeline {
  stream: MediaStream;
  onMessage(message: unknown): void;
  stop(): void;
}

/** The engine's track fed with pictures (Chromium 94 and later). */
type TrackGenerator = MediaStreamTrack & { readonly writable: WritableStream<VideoFrame> };
type TrackGeneratorClass = new (init: { kind: 'video' }) => TrackGenerator;

/**
 * Frames decoded in a worker and written straight into the share's track: the page's thread
 * only hands each message's bytes over (no copy), and no canvas is read back for the track.
 * Null where the engine lacks a part of it.
 */
function workerPipeline(width: number, height: number, done: () => void): FramePipeline | null {
  const Generator = (globalThis as { MediaStreamTrackGenerator?: TrackGeneratorClass })
    .MediaStreamTrackGenerator;
  if (!Generator || typeof Worker === 'undefined' || typeof VideoFrame === 'undefined') return null;
  let generator: TrackGenerator | null = null;
  let worker: Worker | null = null;
  try {
    generator = new Generator({ kind: 'video' });
    worker = new Worker(new URL('./frameWorker.ts', import.meta.url), { type: 'module' });
    const { writable } = generator;
    worker.postMessage({ writable, width, height }, [writable]);
  } catch {
    generator?.stop();
    worker?.terminate();
    return null;
  }
  const running = worker;
  // A worker that fails lets every later frame go at once, so the host keeps on sending.
  let failed = false;
  running.onerror = () => {
    failed = true;
  };
  running.onmessage = (event: MessageEvent<unknown>) => {
    if ((event.data as { done?: unknown } | null)?.done) done();
  };
  return {
    stream: new MediaStream([generator]),
    onMessage(message) {
      if (!(message instanceof ArrayBuffer)) return;
      if (failed) done();
      else running.postMessage(message, [message]);
    },
    stop: () => running.terminate(),
  };
}

/**
 * Frames drawn onto a black canvas of the given size, whose capture stream is the picture: for
 * an engine without a track generator.
 */
async function canvasPipeline(
  width: number,
  height: number,
  done: () => void,
): Promise<FramePipeline> {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  // Each frame is decoded at the canvas's size and handed to the canvas as its picture, with no
  // copy onto a 2D surface: the canvas's capture then takes three to four times the frames a 2D
  // canvas gives in this engine, for the same CPU. Opaque: the picture has no alpha.
  const context = canvas.getContext('bitmaprenderer', { alpha: false });
  if (!context) throw new Error('No bitmap canvas');
  // Black until the first frame: a transparent picture on an opaque canvas.
  context.transferFromImageBitmap(await createImageBitmap(new ImageData(width, height)));
  const frames = createFrameHandler(
    (bitmap: ImageBitmap) => context.transferFromImageBitmap(bitmap),
    (bytes) =>
      createImageBitmap(new Blob([bytes], { type: 'image/jpeg' }), {
        resizeWidth: width,
        resizeHeight: height,
      }),
    MAX_DECODES_IN_FLIGHT,
    done,
  );
  // No rate of its own: every frame handed to the canvas becomes a frame of the track, and the
  // host already sends no more than `fps` a second. Given a rate, the canvas's capture takes a
  // frame only when its own timer has ticked since the last one, which kept about half of the
  // frames of a 30 fps share (15 a second into the track of 24 to 29 drawn).
  return {
    stream: canvas.captureStream(),
    onMessage: (message) => frames.onMessage(message),
    stop: () => frames.stop(),
  };
}

// How many captures this page has started: the host runs only the newest, so only the newest
// one's clean-up tells it to stop (an older one's would end the capture that replaced it).
let capturesStarted = 0;

/**
 * Starts the host's capture of one source; the share's picture is the preset's size, black until
 * the first frame. The host is told that size and sends frames no larger, so the page decodes no
 * more pixels than it shows. Each frame is acknowledged once it is drawn or dropped, and the host
 * grabs a new one only then: a page that falls behind gets fresh frames, never a queue.
 */
export async function startNativeCapture(
  sourceId: number,
  sourceType: CaptureSource['sourceType'],
  fps: number,
  width: number,
  height: number,
): Promise<NativeCaptureHandle> {
  capturesStarted += 1;
  const number = capturesStarted;
  let channel: HostChannel | null = null;
  const done = () => channel?.acknowledge?.();
  const pipeline =
    workerPipeline(width, height, done) ?? (await canvasPipeline(width, height, done));
  channel = openHostChannel((message) => pipeline.onMessage(message), { acknowledge: 'manual' });
  const { stream } = pipeline;
  const end = () => {
    pipeline.stop();
    channel?.close();
    for (const track of stream.getTracks()) track.stop();
  };
  try {
    await invokeHost('start_capture', { sourceId, sourceType, fps, channel, width, height });
  } catch (error) {
    end();
    throw error;
  }
  return {
    stream,
    cleanup: () => {
      if (number === capturesStarted) void stopNativeCapture().catch(() => {});
      end();
    },
  };
}
