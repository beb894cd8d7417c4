// A recording for the noise filter's measurements: speech (or, without a speech recording, a
// voiced stand-in for it: harmonic syllables on a gliding pitch) over steady noise and keyboard
// clicks, as 48 kHz mono 16-bit WAV. Phrases alternate with pauses, so that the listener's
// quietest frames are noise alone and its loudest are speech.
import { writeFile } from 'node:fs/promises';

export const RATE = 48000;

/** A seeded generator, so that every run hears the same noise. */
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

const gainOf = (dbfs) => 10 ** (dbfs / 20);

/** RMS level of samples in dBFS. */
export function levelOf(samples) {
  let sum = 0;
  for (const s of samples) sum += s * s;
  return sum === 0 ? -Infinity : 10 * Math.log10(sum / samples.length);
}

/**
 * Voiced syllables of 220 ms with 80 ms gaps, in phrases of `phraseSeconds` after pauses of
 * `pauseSeconds`; RMS about `dbfs` while a syllable sounds.
 */
function voicedPhrases({ seconds, dbfs, phraseSeconds, pauseSeconds }) {
  const out = new Float32Array(seconds * RATE);
  const cycle = phraseSeconds + pauseSeconds;
  const formants = [
    [700, 1200],
    [400, 2000],
    [300, 900],
    [600, 1700],
  ];
  let phase = 0;
  for (let i = 0; i < out.length; i += 1) {
    const t = i / RATE;
    const inCycle = t % cycle;
    if (inCycle < pauseSeconds) continue;
    const inPhrase = inCycle - pauseSeconds;
    const syllable = Math.floor(inPhrase / 0.3);
    const inSyllable = inPhrase - syllable * 0.3;
    if (inSyllable > 0.22) continue;
    const envelope = Math.sin((Math.PI * inSyllable) / 0.22) ** 0.5;
    const pitch = 120 + 40 * Math.sin(2 * Math.PI * 0.7 * t) + 10 * (syllable % 3);
    phase += (2 * Math.PI * pitch) / RATE;
    const [f1, f2] = formants[syllable % formants.length];
    let sample = 0;
    for (let h = 1; h * pitch < 4000; h += 1) {
      const f = h * pitch;
      const weight = 1 / (1 + ((f - f1) / 150) ** 2) + 0.5 / (1 + ((f - f2) / 200) ** 2) + 0.02;
      sample += weight * Math.sin(h * phase);
    }
    out[i] = sample * envelope;
  }
  return scaleTo(out, dbfs);
}

/** Scales the non-silent part of a signal to an RMS of `dbfs`. */
function scaleTo(samples, dbfs) {
  let sum = 0;
  let count = 0;
  for (const s of samples) {
    if (s === 0) continue;
    sum += s * s;
    count += 1;
  }
  const rms = Math.sqrt(sum / Math.max(count, 1));
  const factor = rms > 0 ? gainOf(dbfs) / rms : 0;
  for (let i = 0; i < samples.length; i += 1) samples[i] *= factor;
  return samples;
}

/** Steady noise, low-passed a little as a fan's is, at an RMS of `dbfs`. */
function steadyNoise(length, dbfs, next) {
  const out = new Float32Array(length);
  let previous = 0;
  for (let i = 0; i < length; i += 1) {
    previous = 0.6 * previous + 0.4 * (next() * 2 - 1);
    out[i] = previous;
  }
  return scaleTo(out, dbfs);
}

/** Keyboard clicks: short decaying bursts, a few per second, with a peak near `peakDbfs`. */
function clicks(length, peakDbfs, next) {
  const out = new Float32Array(length);
  const peak = gainOf(peakDbfs);
  let at = Math.floor(0.1 * RATE);
  while (at < length) {
    const size = Math.floor(0.004 * RATE);
    for (let i = 0; i < size * 4 && at + i < length; i += 1)
      out[at + i] += peak * (next() * 2 - 1) * Math.exp(-i / size);
    at += Math.floor((0.12 + next() * 0.25) * RATE);
  }
  return out;
}

/**
 * The mixed recording and its parts. `speech` is a Float32Array at 48 kHz to use instead of
 * the voiced stand-in (it is looped to length and scaled to `speechDbfs`).
 */
export function noisySpeech({
  seconds = 12,
  speechDbfs = -20,
  noiseDbfs = -30,
  clickPeakDbfs = -18,
  phraseSeconds = 2.5,
  pauseSeconds = 1.5,
  speech = null,
} = {}) {
  const next = random(45);
  const length = seconds * RATE;
  let voice;
  if (speech) {
    voice = new Float32Array(length);
    for (let i = 0; i < length; i += 1) voice[i] = speech[i % speech.length];
    voice = scaleTo(voice, speechDbfs);
  } else {
    voice = voicedPhrases({ seconds, dbfs: speechDbfs, phraseSeconds, pauseSeconds });
  }
  const noise = steadyNoise(length, noiseDbfs, next);
  const keys = clicks(length, clickPeakDbfs, next);
  const mix = new Float32Array(length);
  for (let i = 0; i < length; i += 1)
    mix[i] = Math.max(-1, Math.min(1, voice[i] + noise[i] + keys[i]));
  return { mix, voice, noise, keys };
}

/** 16-bit mono PCM WAV of samples at 48 kHz. */
export function wavOf(samples) {
  const data = Buffer.alloc(samples.length * 2);
  for (let i = 0; i < samples.length; i += 1)
    data.writeInt16LE(Math.round(Math.max(-1, Math.min(1, samples[i])) * 32767), i * 2);
  const header = Buffer.alloc(44);
  header.write('RIFF', 0);
  header.writeUInt32LE(36 + data.length, 4);
  header.write('WAVEfmt ', 8);
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20);
  header.writeUInt16LE(1, 22);
  header.writeUInt32LE(RATE, 24);
  header.writeUInt32LE(RATE * 2, 28);
  header.writeUInt16LE(2, 32);
  header.writeUInt16LE(16, 34);
  header.write('data', 36);
  header.writeUInt32LE(data.length, 40);
  return Buffer.concat([header, data]);
}

/** Reads the samples of a 16-bit mono PCM WAV (as sox writes it). */
export function samplesOfWav(buffer) {
  let at = 12;
  while (at + 8 <= buffer.length) {
    const id = buffer.toString('ascii', at, at + 4);
    const size = buffer.readUInt32LE(at + 4);
    if (id === 'data') {
      const out = new Float32Array(Math.floor(size / 2));
      for (let i = 0; i < out.length; i += 1) out[i] = buffer.readInt16LE(at + 8 + i * 2) / 32768;
      return out;
    }
    at += 8 + size + (size % 2);
  }
  throw new Error('no data chunk in the WAV file');
}

export const writeWav = (path, samples) => writeFile(path, wavOf(samples));
