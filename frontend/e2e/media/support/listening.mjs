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

/** The noise floor (10th percentile) and the speech level (95th percentile) of frame levels. */
export function floorAndSpeech(levels) {
  const sorted = [...levels].sort((a, b) => a - b);
  return { floor: percentile(sorted, 10), speech: percentile(sorted, 95) };
}
