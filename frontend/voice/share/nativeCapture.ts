import {
  invokeHost,
  isHostRuntime,
  openHostChannel,
  type CaptureSource,
  type HostChannel,
} from '../../shell/host/host';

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

export type DecodeFrame = (jpeg: Blob) => Promise<ImageBitmap>;

/** How many frames may be decoding at once; the engine decodes them on threads of its own. */
export const MAX_DECODES_IN_FLIGHT = 3;

/**
 * Handles the frame channel's messages, one whole JPEG each, in the order the host sent them.
 * Up to `maxInFlight` decodes run at once; past that only the newest frame that arrived waits
 * (older ones are dropped), so decodes never pile up. Frames are numbered as they arrive and a
 * decoded frame is drawn only when it is newer than the last one drawn, so a slow decode never
 * puts an older picture over a newer one. A frame that cannot be decoded or drawn is skipped
 * and the last good picture stays. Nothing is drawn after `stop`.
 */
export function createFrameHandler(
  draw: (bitmap: ImageBitmap) => void,
  decode: DecodeFrame = (blob) => createImageBitmap(blob),
  maxInFlight = MAX_DECODES_IN_FLIGHT,
) {
  let inFlight = 0;
  let waiting: { bytes: ArrayBuffer; seq: number } | null = null;
  let nextSeq = 0;
  let lastDrawn = -1;
  let stopped = false;

  async function show(bytes: ArrayBuffer, seq: number): Promise<void> {
    inFlight += 1;
    try {
      const bitmap = await decode(new Blob([bytes], { type: 'image/jpeg' }));
      try {
        if (!stopped && seq > lastDrawn) {
          draw(bitmap);
          lastDrawn = seq;
        }
      } finally {
        bitmap.close();
      }
    } catch {
      // Skipped: the canvas keeps the last good frame.
    }
    inFlight -= 1;
    const next = waiting;
    waiting = null;
    if (next && !stopped) void show(next.bytes, next.seq);
  }

  return {
    onMessage(message: unknown): void {
      if (stopped || !(message instanceof ArrayBuffer)) return;
      const seq = nextSeq;
      nextSeq += 1;
      if (inFlight >= maxInFlight) waiting = { bytes: message, seq };
      else void show(message, seq);
    },
    stop(): void {
      stopped = true;
      waiting = null;
    },
  };
}

// How many captures this page has started: the host runs only the newest, so only the newest
// one's clean-up tells it to stop (an older one's would end the capture that replaced it).
let capturesStarted = 0;

/**
 * Starts the host's capture of one source, drawn onto a black canvas of the given size; the
 * canvas's capture stream is the share's picture. The host is told the canvas's size and sends
 * frames no larger than it, so the page decodes and draws no more pixels than it shows.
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
    (bitmap) => context.transferFromImageBitmap(bitmap),
    (blob) => createImageBitmap(blob, { resizeWidth: width, resizeHeight: height }),
  );
  const channel: HostChannel = openHostChannel((message) => frames.onMessage(message));
  // No rate of its own: every frame handed to the canvas becomes a frame of the track, and the
  // host already sends no more than `fps` a second. Given a rate, the canvas's capture takes a
  // frame only when its own timer has ticked since the last one, which kept about half of the
  // frames of a 30 fps share (15 a second into the track of 24 to 29 drawn).
  const stream = canvas.captureStream();
  const end = () => {
    frames.stop();
    channel.close();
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
