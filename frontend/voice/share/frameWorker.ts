// The share's frame worker: takes the host's JPEG frames from the page, decodes them with the
// engine's own decoder and writes each picture into the share's track, so neither the decode
// nor the picture's way into the track waits on the page's thread. Tells the page each frame it
// is done with, so the host sends the next.
import { createFrameHandler } from './frameHandler';

export interface FrameWorkerStart {
  writable: WritableStream<VideoFrame>;
  width: number;
  height: number;
}

/** What the worker tells the page: a frame is done with (drawn into the track, or not). */
export interface FrameWorkerDone {
  done: 1;
  drawn: boolean;
}

const scope = self as unknown as {
  postMessage(message: unknown): void;
  onmessage: ((event: MessageEvent<unknown>) => void) | null;
};

/** The JPEG's picture; with no ImageDecoder in the engine, through a bitmap. */
async function decodeJpeg(bytes: ArrayBuffer): Promise<VideoFrame> {
  if (typeof ImageDecoder === 'undefined') {
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/jpeg' }));
    try {
      return new VideoFrame(bitmap, { timestamp: 0 });
    } finally {
      bitmap.close();
    }
  }
  const decoder = new ImageDecoder({ data: bytes, type: 'image/jpeg' });
  try {
    return (await decoder.decode()).image;
  } finally {
    decoder.close();
  }
}

/** A picture of exactly the track's size: the host sends frames no larger, a small window smaller. */
async function fitted(frame: VideoFrame, width: number, height: number, timestamp: number) {
  if (frame.displayWidth === width && frame.displayHeight === height) {
    return new VideoFrame(frame, { timestamp });
  }
  const bitmap = await createImageBitmap(frame, { resizeWidth: width, resizeHeight: height });
  try {
    return new VideoFrame(bitmap, { timestamp });
  } finally {
    bitmap.close();
  }
}

function start({ writable, width, height }: FrameWorkerStart) {
  const writer = writable.getWriter();
  const began = performance.now();
  const timestamp = () => Math.round((performance.now() - began) * 1000);
  // Black until the first frame.
  const black = new OffscreenCanvas(width, height);
  const context = black.getContext('2d');
  if (context) {
    context.fillStyle = '#000';
    context.fillRect(0, 0, width, height);
  }
  void writer.write(new VideoFrame(black, { timestamp: timestamp() })).catch(() => {});

  const frames = createFrameHandler(
    async (frame: VideoFrame) => {
      const out = await fitted(frame, width, height, timestamp());
      // The track takes the picture over and releases it.
      await writer.write(out);
    },
    decodeJpeg,
    undefined,
    (drawn) => scope.postMessage({ done: 1, drawn } satisfies FrameWorkerDone),
  );
  return frames;
}

let frames: ReturnType<typeof start> | null = null;
scope.onmessage = (event) => {
  const data = event.data;
  if (data instanceof ArrayBuffer) frames?.onMessage(data);
  else if (data === 'stop') frames?.stop();
  else if (!frames && data && typeof data === 'object' && 'writable' in data) {
    frames = start(data as FrameWorkerStart);
  }
};
