// A continuous recording as the fake microphone of the voice and call benchmarks: game
// call-outs spoken by espeak-ng, starting at once, over steady pink noise about 55 dB below
// the speech, so that no stretch of the capture is digital silence. Chromium's own fake
// device beeps with silence between, and with discontinuous transmission nothing goes out
// until the next beep: that wait, not the join's path, then decides the first packet.
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

// The capture format of the fake device: 48 kHz mono 16-bit.
const PCM = ["-r", "48000", "-c", "1", "-b", "16"];

const here = dirname(fileURLToPath(import.meta.url));
const folder = join(here, "results");
const CALL_OUTS =
  "Enemy jungler top side, two pushing mid, I am going in now, follow me. " +
  "Dragon spawns in thirty seconds, group bot after this wave. " +
  "Watch the flank, they have ultimate up, back off, back off. " +
  "Nice, we got two, push the tower, push it now.";

function run(command, args) {
  execFileSync(command, args, { stdio: ["ignore", "ignore", "pipe"] });
}

/** Makes (once) the recording and answers its path; throws when espeak-ng or sox is missing. */
export function speechRecording() {
  const out = join(folder, "fake-microphone.wav");
  if (existsSync(out)) return out;
  mkdirSync(folder, { recursive: true });
  const spoken = join(folder, "fake-microphone-spoken.wav");
  const speech = join(folder, "fake-microphone-speech.wav");
  const noise = join(folder, "fake-microphone-noise.wav");
  run("espeak-ng", [
    "-v",
    "en-us",
    "-s",
    "175",
    "-g",
    "1",
    "-w",
    spoken,
    CALL_OUTS,
  ]);
  // 48 kHz mono 16-bit, the leading silence cut so that speech starts with the capture.
  run("sox", [
    spoken,
    ...PCM,
    speech,
    "silence",
    "1",
    "0.01",
    "1%",
    "norm",
    "-3",
  ]);
  const seconds = execFileSync("soxi", ["-D", speech]).toString().trim();
  run("sox", [
    "-n",
    ...PCM,
    noise,
    "synth",
    seconds,
    "pinknoise",
    "vol",
    "0.003",
  ]);
  run("sox", ["-m", speech, noise, out]);
  return out;
}

/**
 * The engine switches that make the recording the fake microphone (it loops), and what the
 * figures were taken with; BENCH_FAKE_MICROPHONE=beeps keeps the engine's beeping device.
 */
export function fakeMicrophone() {
  if (process.env.BENCH_FAKE_MICROPHONE === "beeps")
    return { flags: [], source: "the engine's beeps" };
  try {
    const file = speechRecording();
    return {
      flags: [`--use-file-for-fake-audio-capture=${file}`],
      source: "a continuous speech recording",
    };
  } catch (error) {
    process.stderr.write(
      `bench: no speech recording (${error.message.split("\n")[0]}); apt-get install espeak-ng sox, or the engine's beeps are measured\n`,
    );
    return {
      flags: [],
      source: "the engine's beeps (espeak-ng or sox missing)",
    };
  }
}
