export const TEST_TONE_HZ = 440;
export const TEST_TONE_MS = 500;

/**
 * Plays a 440 Hz tone for half a second on one device. A chosen output gets it through an audio
 * element set to that device; the context's own output carries it only for the system device,
 * or when the element cannot choose the device or play. Failures end the tone silently.
 */
export async function playTestTone(outputDevice: string, outputVolume: number): Promise<void> {
  let ctx: AudioContext | null = null;
  let audio: HTMLAudioElement | null = null;
  try {
    ctx = new AudioContext();
    const oscillator = ctx.createOscillator();
    oscillator.frequency.value = TEST_TONE_HZ;
    const gain = ctx.createGain();
    gain.gain.value = (0.3 * outputVolume) / 100;
    oscillator.connect(gain);

    let viaElement = false;
    if (outputDevice !== 'default') {
      const destination = ctx.createMediaStreamDestination();
      gain.connect(destination);
      audio = new Audio();
      audio.srcObject = destination.stream;
      // Some engines cannot choose the output of an element.
      if (typeof (audio as Partial<HTMLAudioElement>).setSinkId === 'function') {
        try {
          await audio.setSinkId(outputDevice);
          await audio.play();
          viaElement = true;
        } catch {
          // Not this device, or no playback: the context's output takes over.
        }
      }
      if (!viaElement) {
        gain.disconnect(destination);
        audio.srcObject = null;
        audio = null;
      }
    }
    if (!viaElement) gain.connect(ctx.destination);
    oscillator.start();

    const context = ctx;
    const element = audio;
    setTimeout(() => {
      try {
        oscillator.stop();
      } catch {
        /* already stopped */
      }
      if (element) {
        element.pause();
        element.srcObject = null;
      }
      void context.close().catch(() => {});
    }, TEST_TONE_MS);
  } catch {
    if (audio) audio.srcObject = null;
    if (ctx) void ctx.close().catch(() => {});
  }
}
