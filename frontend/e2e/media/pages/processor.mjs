// A page that runs the microphone chain on streams it makes itself.
import { levelDb, VoiceProcessor } from '../../../voice/processing/VoiceProcessor.ts';

const source = new AudioContext({ sampleRate: 48000 });

/** A stream of the given kind at the given level (dBFS, as RMS). */
function stream(kind, dbfs) {
  const out = source.createMediaStreamDestination();
  if (kind === 'tone') {
    const tone = source.createOscillator();
    tone.frequency.value = 1000;
    const gain = source.createGain();
    gain.gain.value = Math.SQRT2 * 10 ** (dbfs / 20); // a sine's RMS is its peak ÷ √2
    tone.connect(gain).connect(out);
    tone.start();
  } else if (kind === 'noise') {
    const buffer = source.createBuffer(1, source.sampleRate * 2, source.sampleRate);
    const data = buffer.getChannelData(0);
    const peak = Math.sqrt(3) * 10 ** (dbfs / 20); // uniform noise in ±p has an RMS of p ÷ √3
    for (let i = 0; i < data.length; i += 1) data[i] = (Math.random() * 2 - 1) * peak;
    const noise = source.createBufferSource();
    noise.buffer = buffer;
    noise.loop = true;
    noise.connect(out);
    noise.start();
  }
  return out.stream;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/** Runs a chain on a made stream; answers what the gate and the meter saw. */
window.runChain = async ({ kind, dbfs, inputGain = 100, ms = 600 }) => {
  await source.resume();
  const processor = new VoiceProcessor();
  processor.getProcessedStream(stream(kind, dbfs));
  await processor.ctx.resume();
  processor.setInputGain(inputGain);
  const opened = [];
  const started = performance.now();
  while (performance.now() - started < ms) {
    opened.push(processor.isVoiceActive());
    await sleep(16);
  }
  const result = {
    everOpen: opened.some(Boolean),
    openAtEnd: processor.isVoiceActive(),
    floor: processor.noiseFloor,
    level: processor.getCurrentLevel(),
  };
  processor.destroy();
  return result;
};

window.levelOf = (values) => levelDb(Float32Array.from(values));
window.pageReady = true;
