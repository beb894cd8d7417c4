interface Boost {
  /** The element that holds the remote track; it stays attached and playing, muted. */
  element: HTMLMediaElement;
  ctx: AudioContext;
  gain: GainNode;
  /** Plays the boosted signal, on the chosen output device. */
  output: SinkElement;
}

export type SinkElement = HTMLMediaElement & {
  sinkId?: string;
  setSinkId?: (id: string) => Promise<void>;
};

/**
 * Plays the element on the device ("default": the system's own). A device that is not there
 * leaves the element on the one it plays on; `onFound` learns whether the device was there.
 */
export function setSink(
  element: SinkElement,
  deviceId: string,
  onFound?: (found: boolean) => void,
): void {
  if (typeof element.setSinkId !== 'function') return;
  const sink = deviceId === 'default' ? '' : deviceId;
  if ((element.sinkId ?? '') === sink) return;
  element.setSinkId(sink).then(
    () => onFound?.(true),
    (error: unknown) => onFound?.(!(error instanceof Error && error.name === 'NotFoundError')),
  );
}

/**
 * Playback above 100 %: the element that plays a participant stays attached (Chromium feeds a
 * remote track to Web Audio only while an element holds it) but muted, and its stream plays once,
 * through a gain, on an element of its own that is set to the chosen output device (Chromium 102
 * has no output-device choice on an audio context).
 */
export class PlaybackBoosts {
  private boosts = new Map<string, Boost>();
  private sinkId = 'default';

  constructor(private readonly host: HTMLElement) {}

  keys(): string[] {
    return [...this.boosts.keys()];
  }

  has(key: string): boolean {
    return this.boosts.has(key);
  }

  /** Plays `element`'s stream at `volume` (above 1) under `key`. */
  apply(key: string, element: HTMLMediaElement, volume: number): void {
    const existing = this.boosts.get(key);
    if (existing && existing.element === element) {
      existing.element.muted = true;
      existing.gain.gain.value = volume;
      return;
    }
    if (existing) this.close(key);
    const stream = element.srcObject;
    if (!(stream instanceof MediaStream)) return;
    let ctx: AudioContext | null = null;
    try {
      ctx = new AudioContext();
      const source = ctx.createMediaStreamSource(stream);
      const gain = ctx.createGain();
      gain.gain.value = volume;
      const destination = ctx.createMediaStreamDestination();
      source.connect(gain);
      gain.connect(destination);
      const output: SinkElement = document.createElement('audio');
      output.autoplay = true;
      output.dataset.voiceBoost = key;
      // The device first, so that not even the first sample plays elsewhere.
      setSink(output, this.sinkId);
      output.srcObject = destination.stream;
      this.host.appendChild(output);
      element.muted = true;
      void output.play().catch(() => {});
      if (ctx.state === 'suspended') void ctx.resume().catch(() => {});
      this.boosts.set(key, { element, ctx, gain, output });
    } catch {
      // No boost: the element keeps playing at its own (clamped) volume.
      if (ctx && ctx.state !== 'closed') void ctx.close().catch(() => {});
      element.muted = false;
    }
  }

  /** Ends the boost under `key`: its element plays on its own again. */
  close(key: string): void {
    const boost = this.boosts.get(key);
    if (!boost) return;
    this.boosts.delete(key);
    try {
      boost.gain.disconnect();
    } catch {
      // already disconnected
    }
    if (boost.ctx.state !== 'closed') void boost.ctx.close().catch(() => {});
    boost.output.srcObject = null;
    boost.output.remove();
    boost.element.muted = false;
  }

  /** Ends every boost whose key is not in `keep`. */
  closeOthers(keep: ReadonlySet<string>): void {
    for (const key of this.keys()) if (!keep.has(key)) this.close(key);
  }

  closeAll(): void {
    for (const key of this.keys()) this.close(key);
  }

  /** The output device of every boost, now and later. */
  setOutputDevice(deviceId: string): void {
    this.sinkId = deviceId;
    for (const boost of this.boosts.values()) setSink(boost.output, deviceId);
  }
}
