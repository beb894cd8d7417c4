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

/**
 * Handles the frame channel's messages, one whole JPEG each. One decode runs at a time; while it
 * runs only the newest frame that arrived waits (older ones are dropped), so decodes never pile
 * up and a frame is never drawn over a newer one. A frame that cannot be decoded or drawn is
 * skipped and the last good picture stays.
 */
export function createFrameHandler(
  draw: (bitmap: ImageBitmap) => void,
  decode: DecodeFrame = (blob) => createImageBitmap(blob),
) {
  let busy = false;
  let waiting: ArrayBuffer | null = null;
  let stopped = false;

  async function show(bytes: ArrayBuffer): Promise<void> {
    busy = true;
    try {
      const bitmap = await decode(new Blob([bytes], { type: 'image/jpeg' }));
      try {
        if (!stopped) draw(bitmap);
      } finally {
        bitmap.close();
      }
    } catch {
      // Skipped: the canvas keeps the last good frame.
    }
    busy = false;
    const next = waiting;
    waiting = null;
    if (next && !stopped) void show(next);
  }

  return {
    onMessage(message: unknown): void {
      if (stopped || !(message instanceof ArrayBuffer)) return;
      if (busy) waiting = message;
      else void show(message);
    },
    stop(): void {
      stopped = true;
      waiting = null;
    },
  };
}

/**
 * Starts the host's capture of one source, drawn onto a black canvas of the given size; the
 * canvas's capture stream is the share's picture.
 */
export async function startNativeCapture(
  sourceId: number,
  sourceType: CaptureSource['sourceType'],
  fps: number,
  width: number,
  height: number,
): Promise<NativeCaptureHandle> {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('No 2d canvas');
  context.fillStyle = '#000';
  context.fillRect(0, 0, width, height);

  const frames = createFrameHandler((bitmap) => context.drawImage(bitmap, 0, 0, width, height));
  const channel: HostChannel = openHostChannel((message) => frames.onMessage(message));
  const stream = canvas.captureStream(fps);
  const end = () => {
    frames.stop();
    channel.close();
    for (const track of stream.getTracks()) track.stop();
  };
  try {
    await invokeHost('start_capture', { sourceId, sourceType, fps, channel });
  } catch (error) {
    end();
    throw error;
  }
  return {
    stream,
    cleanup: () => {
      void stopNativeCapture().catch(() => {});
      end();
    },
  };
}
