// The noise filter on a recording of speech over steady noise and keyboard clicks. The speech
// comes from Festival's HTS voice, trained on a recorded human speaker (BENCH_NOISE_VOICE=slt,
// the default when `text2wave` is there), or from espeak-ng's formant synthesis
// (BENCH_NOISE_VOICE=espeak), resampled to 48 kHz by sox; the noise and clicks from
// frontend/e2e/media/support/noisyRecording.mjs. The mix is played through the microphone
// chain in Chromium, as a room publishes it, with the filter off and on; the levels of what
// comes out are compared frame by frame (10 ms) on the frames where the clean speech is silent
// (noise) and where it speaks (speech).
import { execFileSync } from "node:child_process";
import { mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchBrowser } from "../frontend/e2e/support/browser.mjs";
import { startDevServer } from "../frontend/e2e/media/support/devServer.mjs";
import { MEDIA_ARGS } from "../frontend/e2e/media/support/media.mjs";
import {
  RATE,
  noisySpeech,
  samplesOfWav,
  wavOf,
} from "../frontend/e2e/media/support/noisyRecording.mjs";
import { figureLine, summary } from "./bench_stats.mjs";
import { benchProgress } from "./bench_deadline.mjs";

const RUNS = Number(process.env.BENCH_NOISE_RUNS ?? 3);
const NOISE_DBFS = Number(process.env.BENCH_NOISE_DBFS ?? -30);
const SPEECH_DBFS = -20;
const hasTool = (tool) => {
  try {
    execFileSync("sh", ["-c", `command -v ${tool}`], { stdio: "ignore" });
    return true;
  } catch {
    return false;
  }
};
const VOICE =
  process.env.BENCH_NOISE_VOICE ?? (hasTool("text2wave") ? "slt" : "espeak");
const FRAME = 480;
const TEXT =
  "Push to the left side, they are rotating through the middle. " +
  "I have two kills, my shield is low, cover me while I reload. " +
  "Drop the spike on site B and hold the corner.";
const { log } = benchProgress("bench", { stepSeconds: 600 });

function frameLevels(samples) {
  const levels = [];
  for (let at = 0; at + FRAME <= samples.length; at += FRAME) {
    let sum = 0;
    for (let i = at; i < at + FRAME; i += 1) sum += samples[i] * samples[i];
    levels.push(
      sum === 0 ? -120 : Math.max(-120, 10 * Math.log10(sum / FRAME)),
    );
  }
  return levels;
}

/** The power mean of the frame levels at the given indices, in dB. */
function powerMean(levels, indices) {
  if (indices.length === 0) return null;
  let sum = 0;
  for (const i of indices) sum += 10 ** ((levels[i] ?? -120) / 10);
  return 10 * Math.log10(sum / indices.length);
}

/** How many frames `output` lags `input`: the lag (up to 1 s) whose levels agree best. */
function lagOf(input, output) {
  let best = 0;
  let bestScore = -Infinity;
  const clamp = (l) => Math.max(l, -80);
  for (let lag = 0; lag <= 100; lag += 1) {
    // Correlate the centred sequences, so that a shift of the silence does not win.
    let n = 0;
    let sa = 0;
    let sb = 0;
    for (let i = 0; i + lag < output.length && i < input.length; i += 1) {
      sa += clamp(input[i]);
      sb += clamp(output[i + lag]);
      n += 1;
    }
    const ma = sa / n;
    const mb = sb / n;
    let score = 0;
    for (let i = 0; i + lag < output.length && i < input.length; i += 1)
      score += (clamp(input[i]) - ma) * (clamp(output[i + lag]) - mb);
    if (score > bestScore) {
      bestScore = score;
      best = lag;
    }
  }
  return best;
}

/** The speech at 48 kHz, mono, as samples, from the voice the run names. */
async function speechSamples(folder) {
  const raw = join(folder, "speech-raw.wav");
  const wav = join(folder, "speech.wav");
  if (VOICE === "espeak") {
    execFileSync("espeak-ng", ["-v", "en-us", "-s", "150", "-w", raw, TEXT]);
  } else {
    const text = join(folder, "speech.txt");
    await writeFile(text, TEXT);
    execFileSync("text2wave", [
      "-eval",
      `(voice_cmu_us_${VOICE}_arctic_hts)`,
      text,
      "-o",
      raw,
    ]);
  }
  execFileSync("sox", [
    raw,
    "-r",
    String(RATE),
    "-c",
    "1",
    "-b",
    "16",
    wav,
    "pad",
    "0.5",
    "0.5",
  ]);
  return samplesOfWav(await readFile(wav));
}

const folder = await mkdtemp(join(tmpdir(), "brivan-bench-noise-"));
const services = [];
const figures = { in: {}, off: [], on: [] };
try {
  const speech = await speechSamples(folder);
  const seconds = Math.ceil(speech.length / RATE);
  const padded = new Float32Array(seconds * RATE);
  padded.set(speech);
  const { mix, voice } = noisySpeech({
    seconds,
    speech: padded,
    speechDbfs: SPEECH_DBFS,
    noiseDbfs: NOISE_DBFS,
  });
  log(
    `recording: ${seconds} s of speech (${VOICE}) at ${SPEECH_DBFS} dBFS over noise at ${NOISE_DBFS} dBFS with clicks`,
  );
  const clean = frameLevels(voice);
  const input = frameLevels(mix);
  const indices = (test) =>
    clean.flatMap((level, i) => (test(level) ? [i] : []));
  // Noise frames lie 50 ms or more away from any speech, so that a frame or two of error in
  // the alignment below cannot count speech as noise.
  const noiseFrames = indices((level) => level <= -90).filter((i) =>
    clean.slice(Math.max(0, i - 5), i + 6).every((level) => level <= -90),
  );
  const speechFrames = indices((level) => level >= SPEECH_DBFS - 15);
  figures.in = {
    noise: powerMean(input, noiseFrames),
    speech: powerMean(input, speechFrames),
  };
  log(
    `${noiseFrames.length} noise frames, ${speechFrames.length} speech frames`,
  );

  const dev = await startDevServer();
  services.push(dev);
  const browser = await launchBrowser({ args: MEDIA_ARGS });
  services.push({ stop: browser.close });
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  await page.goto(`${dev.url}/e2e/media/pages/noise.html`);
  await page.waitForFunction(() => window.pageReady === true, null, {
    timeout: 60_000,
  });
  const pcm = wavOf(mix).subarray(44).toString("base64");

  for (let run = 0; run < RUNS; run += 1) {
    const off = await page.evaluate((a) => window.runRecording(a), {
      pcm,
      filter: false,
    });
    const on = await page.evaluate((a) => window.runRecording(a), {
      pcm,
      filter: true,
    });
    const offLag = lagOf(input, off);
    const onLag = lagOf(input, on);
    const shifted = (levels, lag) =>
      input.map((_, i) => levels[i + lag] ?? -120);
    const offAligned = shifted(off, offLag);
    const onAligned = shifted(on, onLag);
    // The noise the gate lets through (it shuts in the longer pauses, filter or not).
    const open = noiseFrames.filter((i) => offAligned[i] > -80);
    figures.off.push({
      noise: powerMean(offAligned, open),
      speech: powerMean(offAligned, speechFrames),
    });
    figures.on.push({
      noise: powerMean(onAligned, open),
      speech: powerMean(onAligned, speechFrames),
    });
    log(
      `run ${run + 1}: lags ${offLag * 10}/${onLag * 10} ms, ${open.length} noise frames with the gate open`,
    );
  }
} catch (error) {
  log(`stopped early: ${error?.stack ?? error}`);
} finally {
  for (const service of services.reverse())
    await service.stop().catch(() => {});
  await rm(folder, { recursive: true, force: true });
}

const series = (runs, pick) =>
  summary(runs.map(pick).filter((v) => v !== null));
// One field's figures: its level in the recording, through the chain with the filter off
// and on, and what the filter did to it (off minus on with sign 1, on minus off with -1).
const fieldLines = (field, effectName, sign) => [
  figureLine(
    `${field}_input_db`,
    figures.in[field] == null ? null : summary([figures.in[field]]),
    1,
  ),
  figureLine(
    `${field}_chain_db`,
    series(figures.off, (r) => r[field]),
    1,
  ),
  figureLine(
    `${field}_filtered_db`,
    series(figures.on, (r) => r[field]),
    1,
  ),
  figureLine(
    effectName,
    series(figures.off, (r, i) => {
      const on = figures.on[i]?.[field];
      return r[field] == null || on == null ? null : sign * (r[field] - on);
    }),
    1,
  ),
];
const lines = [
  ...fieldLines("noise", "noise_reduction_db", 1),
  ...fieldLines("speech", "speech_change_db", -1),
];
for (const line of lines) console.log(line);
console.log("# targets: noise_reduction_db >= 15, speech_change_db within ±3");
