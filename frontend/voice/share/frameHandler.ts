/** A decoded picture: an `ImageBitmap` or a `VideoFrame`, released with `close`. */
export interface Picture {
  close(): void;
}

/** How many frames may be decoding at once; the engine decodes them on threads of its own. */
export const MAX_DECODES_IN_FLIGHT = 3;

/**
 * Handles the frame channel's messages, one whole JPEG each, in the order the host sent them.
 * Up to `maxInFlight` decodes run at once; past that only the newest frame that arrived waits
 * (older ones are dropped), so decodes never pile up. Frames are numbered as they arrive and a
 * decoded frame is drawn only when it is newer than the last one drawn, so a slow decode never
 * puts an older picture over a newer one. A frame that cannot be decoded or drawn is skipped
 * and the last good picture stays. Nothing is drawn after `stop`.
 *
 * `done` runs once for every frame taken, when it is drawn (true), skipped or dropped: the host
 * sends a new frame for each one done, so frames the page could not take in time are never sent.
 */
export function createFrameHandler<P extends Picture>(
  draw: (picture: P) => void | Promise<void>,
  decode: (jpeg: ArrayBuffer) => Promise<P>,
  maxInFlight = MAX_DECODES_IN_FLIGHT,
  done: (drawn: boolean) => void = () => {},
) {
  let inFlight = 0;
  let waiting: { bytes: ArrayBuffer; seq: number } | null = null;
  let nextSeq = 0;
  let lastDrawn = -1;
  let stopped = false;

  async function show(bytes: ArrayBuffer, seq: number): Promise<void> {
    inFlight += 1;
    let drawn = false;
    try {
      const picture = await decode(bytes);
      try {
        if (!stopped && seq > lastDrawn) {
          lastDrawn = seq;
          await draw(picture);
          drawn = true;
        }
      } finally {
        picture.close();
      }
    } catch {
      // Skipped: the canvas keeps the last good frame.
    }
    inFlight -= 1;
    if (!stopped) done(drawn);
    const next = waiting;
    waiting = null;
    if (next && !stopped) void show(next.bytes, next.seq);
  }

  return {
    onMessage(message: unknown): void {
      if (stopped || !(message instanceof ArrayBuffer)) return;
      const seq = nextSeq;
      nextSeq += 1;
      if (inFlight < maxInFlight) {
        void show(message, seq);
        return;
      }
      if (waiting) done(false);
      waiting = { bytes: message, seq };
    },
    stop(): void {
      stopped = true;
      waiting = null;
    },
  };
}
