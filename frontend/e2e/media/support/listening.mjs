// What a listener's page actually plays: the level of every 20 ms of the remote audio that its
// audio elements receive, read through Web Audio, and the quiet and loud ends of those levels.

/** Frame levels (dBFS) of the page's remote audio over `ms`, one per 20 ms. */
export function receivedLevels(page, ms) {
  return page.evaluate(async (duration) => {
    const streams = [...document.querySelectorAll('audio')]
      .map((element) => element.srcObject)
      .filter((stream) => stream instanceof MediaStream && stream.getAudioTracks().length > 0);
    if (streams.length === 0) throw new Error('no remote audio is playing');
    const context = new AudioContext({ sampleRate: 48000 });
    await context.resume();
    const analyser = context.createAnalyser();
    analyser.fftSize = 1024;
    for (const stream of streams) context.createMediaStreamSource(stream).connect(analyser);
    const buffer = new Float32Array(960);
    const levels = [];
    const started = performance.now();
    await new Promise((resolve) => {
      const timer = setInterval(() => {
        analyser.getFloatTimeDomainData(buffer);
        let sum = 0;
        for (const s of buffer) sum += s * s;
        levels.push(sum === 0 ? -120 : Math.max(-120, 10 * Math.log10(sum / buffer.length)));
        if (performance.now() - started >= duration) {
          clearInterval(timer);
          resolve();
        }
      }, 20);
    });
    await context.close();
    return levels;
  }, ms);
}

const percentile = (sorted, p) =>
  sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];

/** The level `receivedLevels` gives a frame of digital silence. */
export const SILENT_DBFS = -120;

/**
 * The noise floor (10th percentile) and the speech level (95th percentile) of frame levels;
 * `soundFloor` is the floor of the frames that carry any sound, `silentShare` the share of
 * frames of digital silence (nothing came out: the speaker's gate shut and its encoder paused,
 * or the listener's playback ran dry).
 */
export function floorAndSpeech(levels) {
  const sorted = [...levels].sort((a, b) => a - b);
  const sounding = sorted.filter((level) => level > SILENT_DBFS);
  return {
    floor: percentile(sorted, 10),
    speech: percentile(sorted, 95),
    soundFloor: sounding.length > 0 ? percentile(sounding, 10) : SILENT_DBFS,
    silentShare: (sorted.length - sounding.length) / Math.max(1, sorted.length),
  };
}

/**
 * The receiving side's counts for its inbound audio, to tell a speaker that sent nothing (few
 * packets, silent concealment) from a listener that could not keep up (loss, concealment).
 */
export function inboundCounts(page) {
  return page.evaluate(async () => {
    const counts = { packets: 0, lost: 0, samples: 0, concealed: 0, silentConcealed: 0 };
    for (const pc of window.__peerConnections ?? []) {
      if (pc.connectionState === 'closed') continue;
      for (const s of (await pc.getStats()).values()) {
        if (s.type !== 'inbound-rtp' || s.kind !== 'audio') continue;
        counts.packets += s.packetsReceived ?? 0;
        counts.lost += s.packetsLost ?? 0;
        counts.samples += s.totalSamplesReceived ?? 0;
        counts.concealed += s.concealedSamples ?? 0;
        counts.silentConcealed += s.silentConcealedSamples ?? 0;
      }
    }
    return counts;
  });
}

/** What `inboundCounts` grew by between two readings. */
export function countsGrowth(before, after) {
  return Object.fromEntries(Object.keys(after).map((key) => [key, after[key] - before[key]]));
}
