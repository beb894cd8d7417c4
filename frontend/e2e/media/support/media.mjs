// What the media suites give Chromium, and how they read a page's peer connections.

/** Fake capture devices (a beeping microphone), no permission prompt, loopback candidates. */
export const MEDIA_ARGS = [
  '--use-fake-device-for-media-stream',
  '--use-fake-ui-for-media-stream',
  '--allow-loopback-in-peer-connection',
  '--autoplay-policy=no-user-gesture-required',
];

/** The same switches for the host's engine; its permission answer is the host's own. */
export const HOST_MEDIA_FLAGS = MEDIA_ARGS.filter(
  (flag) => flag !== '--use-fake-ui-for-media-stream',
).join(' ');

/** Keeps every peer connection the page makes, for getStats from the test. */
export const RECORD_PEER_CONNECTIONS = `(() => {
  if (window.__peerConnections) return;
  const Native = window.RTCPeerConnection;
  if (!Native) return;
  window.__peerConnections = [];
  window.RTCPeerConnection = function RTCPeerConnection(...args) {
    const pc = new Native(...args);
    window.__peerConnections.push(pc);
    return pc;
  };
  window.RTCPeerConnection.prototype = Native.prototype;
  Object.setPrototypeOf(window.RTCPeerConnection, Native);
})();`;

/**
 * The page's inbound audio: packets and energy summed over every inbound audio stream, and the
 * addresses of the candidate pairs in use.
 */
export function inboundAudio(page) {
  return page.evaluate(async () => {
    let packets = 0;
    let energy = 0;
    const pairs = [];
    for (const pc of window.__peerConnections ?? []) {
      if (pc.connectionState === 'closed') continue;
      const stats = await pc.getStats();
      const byId = new Map([...stats.values()].map((s) => [s.id, s]));
      for (const s of stats.values()) {
        if (s.type === 'inbound-rtp' && s.kind === 'audio') {
          packets += s.packetsReceived ?? 0;
          energy += s.totalAudioEnergy ?? 0;
        }
        if (s.type === 'transport' && s.selectedCandidatePairId) {
          const pair = byId.get(s.selectedCandidatePairId);
          const local = byId.get(pair?.localCandidateId);
          const remote = byId.get(pair?.remoteCandidateId);
          pairs.push([local?.address ?? local?.ip, remote?.address ?? remote?.ip]);
        }
      }
    }
    return { packets, energy, pairs };
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/** How much inbound audio energy arrives during `ms`. */
export async function energyGain(page, ms = 1500) {
  const before = await inboundAudio(page);
  await sleep(ms);
  const after = await inboundAudio(page);
  return {
    gain: after.energy - before.energy,
    packets: after.packets - before.packets,
    pairs: after.pairs,
  };
}
