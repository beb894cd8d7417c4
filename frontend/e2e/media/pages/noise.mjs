// A page that plays a recording through the microphone chain, with or without the noise
// filter behind it, as a room publishes it, and records what comes out.
import { DeepFilterNet3Processor } from '../../../voice/processing/DeepFilterNet3Processor.ts';
import { VoiceProcessor } from '../../../voice/processing/VoiceProcessor.ts';

const RATE = 48000;
const FRAME = 480; // 10 ms

function samplesOf(base64) {
  const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  const pcm = new Int16Array(bytes.buffer);
  return Float32Array.from(pcm, (s) => s / 32768);
}

/** The level of every 10 ms of `samples`, in dBFS (−120 for digital silence). */
function frameLevels(samples) {
  const levels = [];
  for (let at = 0; at + FRAME <= samples.length; at += FRAME) {
    let sum = 0;
    for (let i = at; i < at + FRAME; i += 1) sum += samples[i] * samples[i];
    levels.push(sum === 0 ? -120 : Math.max(-120, 10 * Math.log10(sum / FRAME)));
  }
  return levels;
}

/**
 * Plays the recording (16-bit PCM, base64) into the chain once, in real time, and answers the
 * frame levels of what leaves it: the chain's output, or the filter's when `filter` is set.
 */
window.runRecording = async ({ pcm, filter }) => {
  const input = samplesOf(pcm);
  const player = new AudioContext({ sampleRate: RATE });
  const buffer = player.createBuffer(1, input.length, RATE);
  buffer.copyToChannel(input, 0);
  const source = player.createBufferSource();
  source.buffer = buffer;
  const microphone = player.createMediaStreamDestination();
  source.connect(microphone);

  const chain = new VoiceProcessor();
  let outgoing = chain.getProcessedStream(microphone.stream).getAudioTracks()[0];
  await chain.ctx.resume();
  let processor = null;
  if (filter) {
    processor = new DeepFilterNet3Processor();
    await processor.init({ kind: 'audio', track: outgoing });
    outgoing = processor.processedTrack;
  }

  const recorder = new AudioContext({ sampleRate: RATE });
  const tap = recorder.createScriptProcessor(4096, 1, 1);
  const recorded = [];
  tap.onaudioprocess = (event) =>
    recorded.push(new Float32Array(event.inputBuffer.getChannelData(0)));
  const silent = recorder.createGain();
  silent.gain.value = 0;
  recorder.createMediaStreamSource(new MediaStream([outgoing])).connect(tap);
  tap.connect(silent).connect(recorder.destination);
  await Promise.all([player.resume(), recorder.resume()]);

  source.start();
  await new Promise((resolve) => {
    source.onended = resolve;
  });
  // What is still on its way through the graphs.
  await new Promise((r) => setTimeout(r, 500));
  tap.disconnect();
  await processor?.destroy();
  chain.destroy();
  await Promise.all([player.close(), recorder.close()]);

  const output = new Float32Array(recorded.reduce((n, block) => n + block.length, 0));
  let at = 0;
  for (const block of recorded) {
    output.set(block, at);
    at += block.length;
  }
  return frameLevels(output);
};

window.pageReady = true;
