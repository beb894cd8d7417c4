// The real host with the media switches, for the media suites and the call benchmarks.
import { launchHost, startDesktop } from '../../support/host.mjs';
import { HOST_MEDIA_FLAGS } from './media.mjs';

/**
 * Launches the host on the desktop with the media switches, and takes the microphone once, as
 * the host's own permission answer gives it: in a loopback-only network the engine offers its
 * loopback candidates only once the page holds a capture permission.
 */
export async function launchMediaHost(desktop, { flags = [] } = {}) {
  const host = await launchHost({
    desktop,
    env: { QTWEBENGINE_CHROMIUM_FLAGS: [HOST_MEDIA_FLAGS, ...flags].join(' ') },
  });
  try {
    await host.page.evaluate(async () => {
      const stream = await navigator.mediaDevices.getUserMedia({ audio: true });
      for (const track of stream.getTracks()) track.stop();
    });
    return host;
  } catch (error) {
    await host.stop();
    throw new Error(`the host did not take the microphone: ${error.message}`);
  }
}

/**
 * A desktop of the test's own with the media host on it, both stopped by the test's clean-up;
 * `prepare` readies the desktop before the host starts, `options.flags` are further engine
 * switches. Answers the host.
 */
export async function startMediaHost(cleanup, prepare = async () => {}, options = {}) {
  const desktop = await startDesktop();
  cleanup(() => desktop.stop());
  await prepare(desktop);
  const host = await launchMediaHost(desktop, options);
  cleanup(() => host.stop());
  return host;
}
