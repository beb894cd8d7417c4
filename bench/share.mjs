// Screen share on the real media server. The measured user (Demo) shares one window, a still
// page of text with a box that changes on every frame (bench/share_scene.html), to a viewer
// (Mira, in a headless Chromium) in the same voice room. Two sharers, one after the other: the
// host (build/brivan, its own capture of the window drawn onto a canvas) and Debian's Chromium
// (the app from loopback, the browser's own capture through getDisplayMedia), each at
// 1080p 30 fps and 1080p 60 fps, for BENCH_SHARE_SECONDS (default 60) at each preset.
//
// Per run: the CPU of the sharer's whole process tree, in per cent of one core, and the frames
// counted at each stage over the same window. The app exposes no frame counters, so the page's
// stages are counted here, in the sharer's page: the host's frame messages as they arrive
// (its frame socket's binary messages) and the draws onto the capture canvas. The rest are the
// peer connections' own counters (getStats): the track's source, the encoder and the sender in
// the sharer's page, the decoder in the viewer's. Beside them the floor (share_floor.mjs): a
// bare page in each engine publishing a canvas of the same scene with the same encoding.
import { execFile, spawn } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { launchBrowser } from "../frontend/e2e/support/browser.mjs";
import {
  attachAppPage,
  freePort,
  invoke,
  launchHost,
  repoRoot,
  sleep,
  startDesktop,
  waitFor,
  xdotool,
} from "../frontend/e2e/support/host.mjs";
import { startPreview } from "../frontend/e2e/support/preview.mjs";
import {
  HOST_MEDIA_FLAGS,
  MEDIA_ARGS,
} from "../frontend/e2e/media/support/media.mjs";
import { ok } from "../frontend/e2e/support/accounts.mjs";
import { startStack } from "../frontend/e2e/media/support/stack.mjs";
import {
  DEMO,
  MIRA,
  SQUAD_HQ,
  join as joinRoom,
  openAsUser,
  openChannel,
  signInHost,
} from "../frontend/e2e/media/support/voiceApp.mjs";
import { CHROMIUM, CHROMIUM_FLAGS } from "./bench_launch.mjs";
import { processTree } from "./bench_memory.mjs";
import { treeCpu } from "./bench_cpu.mjs";
import {
  floorSharpness,
  floorStats,
  startFloor,
  stopFloor,
} from "./share_floor.mjs";
import { benchProgress } from "./bench_deadline.mjs";

const { chromium } = createRequire(join(repoRoot, "frontend/package.json"))(
  "playwright-core",
);

const SECONDS = Number(process.env.BENCH_SHARE_SECONDS ?? 60);
const WITH_CAPTURE = process.env.BENCH_SHARE_CAPTURE !== "0";
const SCENE_TITLE = "Share bench scene";
const SCENE_URL = pathToFileURL(join(repoRoot, "bench/share_scene.html")).href;
const PRESETS = [
  {
    key: "1080p30",
    label: "1080p 30fps",
    width: 1920,
    height: 1080,
    fps: 30,
    bitrate: 4000000,
  },
  {
    key: "1080p60",
    label: "1080p 60fps",
    width: 1920,
    height: 1080,
    fps: 60,
    bitrate: 4000000,
  },
];
const WITH_FLOOR = process.env.BENCH_SHARE_FLOOR !== "0";
// The host's 1080p 30 fps share with its window shown, minimised and closed to the tray, as a
// player leaves it: BENCH_SHARE_AWAY=0 leaves it out, BENCH_SHARE_AWAY_ONLY=1 runs only it.
const AWAY_ONLY = process.env.BENCH_SHARE_AWAY_ONLY === "1";
const WITH_AWAY = AWAY_ONLY || process.env.BENCH_SHARE_AWAY !== "0";
// Each state of the window settles (the window manager, the engine's visibility) before its
// window starts.
const AWAY_SETTLE_MS = 3000;
// The floor as the share's sender publishes, then with the content hint "detail" (screen
// content), which caps this engine's VP9 at 5 frames a second; in the host's engine once more
// beside a decode of the scene's JPEG at the rate the host's share received frames, to tell
// what the share's decodes alone take from the floor.
const FLOORS = [
  { suffix: "", tuning: {} },
  {
    suffix: "_detail",
    tuning: { hint: "detail", degradationPreference: null },
  },
  { suffix: "_decode", tuning: { decodeAtHostRate: true }, engines: ["host"] },
];
// Another build/brivan to measure beside this one (side "before"), e.g. main's.
const BEFORE = process.env.BENCH_SHARE_BEFORE || null;
// The share settles (encoder ramp-up, the viewer's first frames) before the window starts.
const SETTLE_MS = 5000;
const { lobby } = SQUAD_HQ;
const { log } = benchProgress("bench", { stepSeconds: SECONDS * 4 + 300 });
const lines = [];
const print = (line) => {
  lines.push(line);
  process.stdout.write(`${line}\n`);
};
// Flags that keep a window that is covered by another one drawing and sending at full rate.
const UNTHROTTLED = [
  "--disable-backgrounding-occluded-windows",
  "--disable-renderer-backgrounding",
  "--disable-background-timer-throttling",
];

// Counts and times, in the sharer's page, the stages of the host's frames: the frame messages
// of the host's frame socket (and the page thread's time in their handler), the JPEG decodes
// (createImageBitmap of a JPEG blob: from the call to the bitmap, and how many ran at once) and
// the draws onto a canvas whose capture stream was taken. Installed before the share starts:
// the wrappers are looked up when they are called.
const COUNT_PAGE_FRAMES = `(() => {
  if (window.__benchFrames) return;
  const counts = {
    fromHost: 0, bytes: 0, handlerMs: 0,
    decodes: 0, decoded: 0, decodeMs: 0, decoding: 0, maxDecoding: 0,
    drawn: 0, drawMs: 0,
  };
  window.__benchFrames = counts;
  const message = Object.getOwnPropertyDescriptor(WebSocket.prototype, 'onmessage');
  Object.defineProperty(WebSocket.prototype, 'onmessage', {
    configurable: true,
    get() { return message.get.call(this); },
    set(handler) {
      const isFrames = String(this.url).includes('&channel=');
      message.set.call(this, !isFrames || typeof handler !== 'function' ? handler : function (event) {
        const t0 = performance.now();
        if (event.data instanceof ArrayBuffer) {
          counts.fromHost += 1;
          counts.bytes += event.data.byteLength;
        }
        try {
          return handler.call(this, event);
        } finally {
          counts.handlerMs += performance.now() - t0;
        }
      });
    },
  });
  const createImageBitmap = window.createImageBitmap;
  window.createImageBitmap = function (source, ...rest) {
    const promise = createImageBitmap.call(this, source, ...rest);
    if (!(source instanceof Blob) || source.type !== 'image/jpeg') return promise;
    const t0 = performance.now();
    counts.decodes += 1;
    counts.decoding += 1;
    counts.maxDecoding = Math.max(counts.maxDecoding, counts.decoding);
    const done = () => { counts.decoding -= 1; };
    return promise.then((bitmap) => {
      done();
      counts.decoded += 1;
      counts.decodeMs += performance.now() - t0;
      return bitmap;
    }, (error) => { done(); throw error; });
  };
  // Where the page hands its frames to a worker that decodes them and writes the pictures into
  // the share's track: a decode is the time from the hand-over to the worker's word that it is
  // done with the frame, and a draw is a frame it wrote into the track. A worker's hand-overs
  // and answers keep their order, so the summed times are exact whatever frame each answer is
  // for; the frames a worker still held when its share ended count no more.
  const handedOver = new WeakMap();
  const post = Worker.prototype.postMessage;
  Worker.prototype.postMessage = function (message, ...rest) {
    if (message instanceof ArrayBuffer) {
      if (!handedOver.has(this)) handedOver.set(this, []);
      handedOver.get(this).push(performance.now());
      counts.decodes += 1;
      counts.decoding += 1;
      counts.maxDecoding = Math.max(counts.maxDecoding, counts.decoding);
    }
    return post.call(this, message, ...rest);
  };
  const terminate = Worker.prototype.terminate;
  Worker.prototype.terminate = function (...args) {
    counts.decoding -= (handedOver.get(this) ?? []).length;
    handedOver.delete(this);
    return terminate.apply(this, args);
  };
  const answer = Object.getOwnPropertyDescriptor(Worker.prototype, 'onmessage');
  Object.defineProperty(Worker.prototype, 'onmessage', {
    configurable: true,
    get() { return answer.get.call(this); },
    set(handler) {
      answer.set.call(this, typeof handler !== 'function' ? handler : function (event) {
        const times = handedOver.get(this) ?? [];
        if (event.data && event.data.done && times.length > 0) {
          counts.decoding -= 1;
          counts.decoded += 1;
          counts.decodeMs += performance.now() - times.shift();
          if (event.data.drawn) counts.drawn += 1;
        }
        return handler.call(this, event);
      });
    },
  });
  const captureStream = HTMLCanvasElement.prototype.captureStream;
  HTMLCanvasElement.prototype.captureStream = function (...args) {
    this.__benchCapture = true;
    return captureStream.apply(this, args);
  };
  // The host's share hands each frame to a bitmap canvas: that hand-over is its draw.
  const transfer = ImageBitmapRenderingContext.prototype.transferFromImageBitmap;
  ImageBitmapRenderingContext.prototype.transferFromImageBitmap = function (...args) {
    if (!this.canvas || !this.canvas.__benchCapture) return transfer.apply(this, args);
    const t0 = performance.now();
    try {
      return transfer.apply(this, args);
    } finally {
      counts.drawn += 1;
      counts.drawMs += performance.now() - t0;
    }
  };
  const drawImage = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (...args) {
    if (!this.canvas || !this.canvas.__benchCapture) return drawImage.apply(this, args);
    const t0 = performance.now();
    try {
      return drawImage.apply(this, args);
    } finally {
      counts.drawn += 1;
      counts.drawMs += performance.now() - t0;
    }
  };
})();`;

/**
 * The engine's own account of the page thread over a window: `read()` answers the task and
 * script time (s) since `open`, `close()` ends the session. Null where the engine has none.
 */
async function mainThread(page) {
  try {
    const session = await page.context().newCDPSession(page);
    await session.send("Performance.enable");
    const read = async () => {
      const { metrics } = await session.send("Performance.getMetrics");
      const m = Object.fromEntries(metrics.map((x) => [x.name, x.value]));
      return { task: m.TaskDuration ?? 0, script: m.ScriptDuration ?? 0 };
    };
    return { read, close: () => session.detach().catch(() => {}) };
  } catch {
    return null;
  }
}

/** The sharer page's counters: its own frame counts and the outbound video's getStats. */
const sharerCounters = (page) =>
  page.evaluate(async () => {
    const f = window.__benchFrames;
    const out = {
      fromHost: f?.fromHost ?? null,
      bytes: f?.bytes ?? null,
      handlerMs: f?.handlerMs ?? null,
      decoded: f?.decoded ?? null,
      decodeMs: f?.decodeMs ?? null,
      maxDecoding: f?.maxDecoding ?? null,
      drawn: f?.drawn ?? null,
      drawMs: f?.drawMs ?? null,
      source: null,
      encodeSeconds: 0,
      encoded: 0,
      sent: 0,
      outbound: 0,
      width: null,
      height: null,
      encoder: null,
      limitation: null,
      hint: null,
      degradation: null,
    };
    for (const pc of window.__peerConnections ?? []) {
      if (pc.connectionState === "closed") continue;
      // What the encoder was told: the track's content hint and the sender's degradation.
      for (const sender of pc.getSenders()) {
        if (sender.track?.kind !== "video") continue;
        out.hint = sender.track.contentHint;
        out.degradation = sender.getParameters().degradationPreference ?? null;
      }
      for (const s of (await pc.getStats()).values()) {
        if (
          s.type === "media-source" &&
          s.kind === "video" &&
          typeof s.frames === "number"
        )
          out.source = (out.source ?? 0) + s.frames;
        if (s.type === "outbound-rtp" && s.kind === "video") {
          out.outbound += 1;
          out.encoded += s.framesEncoded ?? 0;
          out.encodeSeconds += s.totalEncodeTime ?? 0;
          out.sent += s.framesSent ?? 0;
          out.width = s.frameWidth ?? out.width;
          out.height = s.frameHeight ?? out.height;
          out.encoder = s.encoderImplementation ?? out.encoder;
          out.limitation = s.qualityLimitationReason ?? out.limitation;
        }
      }
    }
    return out;
  });

/** The viewer's inbound video, summed over every stream (one share runs at a time). */
const viewerCounters = (page) =>
  page.evaluate(async () => {
    const out = {
      decoded: 0,
      dropped: 0,
      received: 0,
      width: null,
      height: null,
      decoder: null,
    };
    for (const pc of window.__peerConnections ?? []) {
      if (pc.connectionState === "closed") continue;
      for (const s of (await pc.getStats()).values()) {
        if (s.type !== "inbound-rtp" || s.kind !== "video") continue;
        out.decoded += s.framesDecoded ?? 0;
        out.dropped += s.framesDropped ?? 0;
        out.received += s.framesReceived ?? 0;
        if (s.framesDecoded > 0) {
          out.width = s.frameWidth ?? out.width;
          out.height = s.frameHeight ?? out.height;
          out.decoder = s.decoderImplementation ?? out.decoder;
        }
      }
    }
    return out;
  });

/** The colour at a point of the viewer's picture, in the picture's own pixels. */
const viewerColour = (page, fx, fy) =>
  page.evaluate(
    ([x, y]) => {
      const video = document.querySelector(".share-pip video");
      if (!video || video.videoWidth === 0) return null;
      const canvas = document.createElement("canvas");
      canvas.width = video.videoWidth;
      canvas.height = video.videoHeight;
      const context = canvas.getContext("2d");
      context.drawImage(video, 0, 0);
      const [r, g, b] = context.getImageData(
        Math.floor(canvas.width * x),
        Math.floor(canvas.height * y),
        1,
        1,
      ).data;
      return { r, g, b };
    },
    [fx, fy],
  );

/** A headed Chromium on the desktop, attached over its debugging port; `pid` roots its tree. */
async function launchHeaded(desktop, args, url = "about:blank") {
  // `url` null: the arguments name the page (--app).
  const profile = mkdtempSync(join(tmpdir(), "brivan-bench-share-"));
  const port = await freePort();
  const proc = spawn(
    CHROMIUM,
    [
      ...CHROMIUM_FLAGS,
      ...UNTHROTTLED,
      `--user-data-dir=${profile}`,
      `--remote-debugging-port=${port}`,
      ...args,
      ...(url ? [url] : []),
    ],
    { env: desktop.env, stdio: ["ignore", "ignore", "pipe"] },
  );
  let stderr = "";
  proc.stderr.on("data", (d) => (stderr = (stderr + d).slice(-4000)));
  const exited = new Promise((r) => proc.on("exit", r));
  let browser = null;
  const stop = async () => {
    const tree = processTree(proc.pid).slice(1);
    await browser?.close().catch(() => {});
    if (proc.exitCode === null && proc.signalCode === null)
      proc.kill("SIGTERM");
    if (
      !(await Promise.race([
        exited.then(() => true),
        sleep(5000).then(() => false),
      ]))
    )
      proc.kill("SIGKILL");
    for (const pid of tree) {
      try {
        process.kill(pid, "SIGKILL");
      } catch {
        /* already gone */
      }
    }
    rmSync(profile, {
      recursive: true,
      force: true,
      maxRetries: 10,
      retryDelay: 100,
    });
  };
  try {
    const endpoint = `http://127.0.0.1:${port}`;
    await waitFor(
      async () => {
        if (proc.exitCode !== null)
          throw new Error(`chromium exited: ${stderr}`);
        const list = await (await fetch(`${endpoint}/json`)).json();
        return list.some((t) => t.type === "page");
      },
      { timeout: 30000, what: "the Chromium page" },
    );
    browser = await chromium.connectOverCDP(endpoint, { noDefaults: true });
    const context = browser.contexts()[0];
    return { pid: proc.pid, context, stop };
  } catch (error) {
    await stop();
    throw error;
  }
}

/** Whether the window of `title` is on the desktop. */
const windowShown = (desktop, title) =>
  new Promise((resolve) => {
    const probe = spawn("xdotool", ["search", "--name", `^${title}$`], {
      env: desktop.env,
    });
    let out = "";
    probe.stdout.on("data", (d) => (out += d));
    probe.on("exit", () => resolve(out.trim() !== ""));
  });

/** bench/capture's figures for the capture alone, or the reason there are none. */
async function captureAlone() {
  if (!WITH_CAPTURE) return { why: "BENCH_SHARE_CAPTURE=0" };
  log("the capture alone (bench/capture)");
  // bench/capture builds in a directory of this checkout's own.
  const child = spawn(join(repoRoot, "bench/capture"), [], {
    stdio: ["ignore", "pipe", "pipe"],
  });
  let out = "";
  let err = "";
  child.stdout.on("data", (d) => (out += d));
  child.stderr.on("data", (d) => (err += d));
  const code = await new Promise((r) => child.on("exit", r));
  const figures = Object.fromEntries(
    out
      .split("\n")
      .map((line) => line.match(/^([a-z0-9_]+): ([\d.]+)/))
      .filter(Boolean)
      .map((m) => [m[1], Number(m[2])]),
  );
  if (code !== 0 && Object.keys(figures).length === 0) {
    const last = err.trim().split("\n").pop();
    return {
      why: `bench/capture exited with code ${code} before printing a figure${last ? `: ${last}` : ""}`,
    };
  }
  return { figures };
}

/**
 * CPU seconds of the host's capture threads (named "brivan-capture") in `pid`:
 * grab, shrink and JPEG. Their wall time less this is waiting: for the page's
 * acknowledgements, the X server or the frame interval. null without them.
 */
function captureThreadSeconds(pid) {
  let ticks = null;
  try {
    for (const tid of readdirSync(`/proc/${pid}/task`)) {
      try {
        const dir = `/proc/${pid}/task/${tid}`;
        if (readFileSync(`${dir}/comm`, "utf8").trim() !== "brivan-capture")
          continue;
        const stat = readFileSync(`${dir}/stat`, "utf8");
        const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
        ticks = (ticks ?? 0) + Number(fields[11]) + Number(fields[12]);
      } catch {
        // the thread ended meanwhile
      }
    }
  } catch {
    return null;
  }
  return ticks == null ? null : ticks / 100; // USER_HZ
}

/**
 * CPU seconds of every thread of `pid`'s process tree, by the process's kind (its `--type=`,
 * else its name) and the thread's name: where the tree's CPU goes.
 */
function threadSeconds(pid) {
  const out = new Map();
  for (const p of processTree(pid)) {
    let kind;
    try {
      const cmd = readFileSync(`/proc/${p}/cmdline`, "utf8");
      kind =
        /--type=([a-z-]+)/.exec(cmd)?.[1] ??
        readFileSync(`/proc/${p}/comm`, "utf8").trim();
      for (const tid of readdirSync(`/proc/${p}/task`)) {
        try {
          const dir = `/proc/${p}/task/${tid}`;
          const name = `${kind}:${readFileSync(`${dir}/comm`, "utf8").trim()}`;
          const stat = readFileSync(`${dir}/stat`, "utf8");
          const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
          const ticks = Number(fields[11]) + Number(fields[12]);
          out.set(name, (out.get(name) ?? 0) + ticks / 100); // USER_HZ
        } catch {
          // the thread ended meanwhile
        }
      }
    } catch {
      // the process ended meanwhile
    }
  }
  return out;
}

/** The busiest threads between two `threadSeconds` readings, in per cent of a core. */
function busiestThreads(before, after, seconds, count = 10) {
  return [...after]
    .map(([name, s]) => [name, (s - (before.get(name) ?? 0)) / seconds])
    .filter(([, share]) => share > 0.005)
    .sort((a, b) => b[1] - a[1])
    .slice(0, count)
    .map(([name, share]) => `${name} ${(share * 100).toFixed(0)}`)
    .join(", ");
}

/**
 * The CPU of the DevTools threads between two `threadSeconds` readings, in per cent of a core:
 * the bench's own connection to the sharer (it is told of every frame message the page takes).
 */
function devtoolsPct(before, after, seconds) {
  let total = 0;
  for (const [name, s] of after)
    if (name.endsWith(":Chrome_DevTools")) total += s - (before.get(name) ?? 0);
  return (total / seconds) * 100;
}

/** One measured window of a running share. */
async function measure(name, pid, sharer, viewer) {
  const sceneFrame = () =>
    scenePage?.evaluate("frame").catch(() => null) ?? Promise.resolve(null);
  await sleep(SETTLE_MS);
  const s0 = await sharerCounters(sharer);
  const v0 = await viewerCounters(viewer);
  const f0 = await sceneFrame();
  const metrics = await mainThread(sharer);
  const m0 = await metrics?.read().catch(() => null);
  const c0 = captureThreadSeconds(pid);
  const th0 = threadSeconds(pid);
  const t0 = performance.now();
  const n0 = process.cpuUsage();
  const cpu = await treeCpu(pid, SECONDS * 1000);
  const node = process.cpuUsage(n0);
  const c1 = captureThreadSeconds(pid);
  const th1 = threadSeconds(pid);
  const s1 = await sharerCounters(sharer);
  const v1 = await viewerCounters(viewer);
  const f1 = await sceneFrame();
  const m1 = await metrics?.read().catch(() => null);
  await metrics?.close();
  const seconds = (performance.now() - t0) / 1000;
  const colour = await viewerColour(viewer, 0.1, 0.5).catch(() => null);
  return {
    name,
    cpu,
    s0,
    s1,
    v0,
    v1,
    seconds,
    colour,
    busy:
      m0 && m1
        ? { task: m1.task - m0.task, script: m1.script - m0.script }
        : null,
    sceneFps: f0 != null && f1 != null ? (f1 - f0) / seconds : null,
    captureCpu: c0 != null && c1 != null ? c1 - c0 : null,
    threads: busiestThreads(th0, th1, seconds),
    devtools: devtoolsPct(th0, th1, seconds),
    node: nodePct(node, seconds),
  };
}

/** The bench's own Node process (its DevTools clients) in per cent of a core over the window. */
const nodePct = ({ user, system }, seconds) =>
  ((user + system) / 1e6 / seconds) * 100;

function framesLine(name, before, after, seconds, why) {
  if (before == null || after == null) return `${name}: n/a (${why})`;
  const n = after - before;
  return `${name}: ${n} (${(n / seconds).toFixed(1)}/s)`;
}

// The rate that reached the viewer and the CPU of each share and floor, by side and preset.
const results = {};

const perFrame = (total, frames, digits = 1) =>
  total == null || !(frames > 0) ? "n/a" : (total / frames).toFixed(digits);

/** Where the time of each frame goes, stage by stage, over the window. */
function stagesReport(p, run) {
  const { s0, s1, seconds } = run;
  const d = (key) =>
    s0[key] == null || s1[key] == null ? null : s1[key] - s0[key];
  const received = d("fromHost");
  if (run.captureCpu != null && received != null) {
    print(
      `${p}_stage_host_capture: ${((run.captureCpu / seconds) * 100).toFixed(0)} % of a core on the capture thread, ` +
        `${perFrame(run.captureCpu * 1000, received)} ms of it a frame (grab, shrink, JPEG); the rest of each frame's ` +
        `${perFrame(seconds * 1000, received)} ms waits for the page, the X server or the interval`,
    );
  }
  if (received != null) {
    print(
      `${p}_stage_receive: ${(received / seconds).toFixed(1)} frames/s, ${perFrame(d("bytes") / 1024, received, 0)} KB a frame, ` +
        `${perFrame(d("handlerMs"), received, 2)} ms of the page thread a frame`,
    );
    print(
      `${p}_stage_decode_ms: ${perFrame(d("decodeMs"), d("decoded"))} (${(d("decoded") / seconds).toFixed(1)} decoded/s, at most ${s1.maxDecoding} at once)`,
    );
    print(
      `${p}_stage_draw_ms: ${perFrame(d("drawMs"), d("drawn"), 2)} (${(d("drawn") / seconds).toFixed(1)} drawn/s)`,
    );
  }
  const source = d("source");
  print(
    `${p}_stage_canvas_capture: ${source == null ? "n/a (no media-source stats)" : `${(source / seconds).toFixed(1)} frames/s into the track`}`,
  );
  const encoded = d("encoded");
  print(
    `${p}_stage_encode_ms: ${perFrame(d("encodeSeconds") * 1000, encoded)} (${(encoded / seconds).toFixed(1)} encoded/s)`,
  );
  print(
    `${p}_page_thread_busy_pct: ${run.busy ? `${((run.busy.task / seconds) * 100).toFixed(1)} (script ${((run.busy.script / seconds) * 100).toFixed(1)})` : "n/a (no performance metrics)"}`,
  );
}

function report(run, side) {
  const p = `share_${side}_${run.preset}`;
  const { s0, s1, v0, v1, seconds } = run;
  print(`${p}_cpu_pct: ${run.cpu.cpuPct.toFixed(1)}`);
  print(
    `${p}_bench_devtools_cpu_pct: ${run.devtools.toFixed(1)} (part of the above: the bench's DevTools connection to the sharer)`,
  );
  print(
    `${p}_bench_node_cpu_pct: ${run.node.toFixed(1)} (not part of the above: the bench's own process, on the same cores)`,
  );
  const noCanvas =
    "the browser’s capture feeds the track itself, with no page in between";
  print(
    framesLine(
      `${p}_frames_from_host`,
      s0.fromHost,
      s1.fromHost,
      seconds,
      side !== "chromium"
        ? "no frame socket: the frames came through the bridge"
        : noCanvas,
    ),
  );
  print(framesLine(`${p}_frames_drawn`, s0.drawn, s1.drawn, seconds, noCanvas));
  print(
    framesLine(
      `${p}_frames_source`,
      s0.source,
      s1.source,
      seconds,
      "no media-source stats",
    ),
  );
  const out = s1.outbound > 0;
  print(
    framesLine(
      `${p}_frames_encoded`,
      out ? s0.encoded : null,
      out ? s1.encoded : null,
      seconds,
      "no outbound video",
    ),
  );
  print(
    framesLine(
      `${p}_frames_sent`,
      out ? s0.sent : null,
      out ? s1.sent : null,
      seconds,
      "no outbound video",
    ),
  );
  const inb = v1.received > 0;
  print(
    framesLine(
      `${p}_frames_decoded`,
      inb ? v0.decoded : null,
      inb ? v1.decoded : null,
      seconds,
      "no inbound video",
    ),
  );
  print(
    framesLine(
      `${p}_frames_dropped`,
      inb ? v0.dropped : null,
      inb ? v1.dropped : null,
      seconds,
      "no inbound video",
    ),
  );
  stagesReport(p, run);
  results[`${side}_${run.preset}`] = {
    rate: inb ? (v1.decoded - v0.decoded) / seconds : null,
    fromHostRate:
      s0.fromHost == null || s1.fromHost == null
        ? null
        : (s1.fromHost - s0.fromHost) / seconds,
    cpu: run.cpu.cpuPct,
    ownCpu: run.cpu.cpuPct - run.devtools,
  };
  const c = run.colour;
  print(
    `# ${side} ${run.preset}: ${seconds.toFixed(1)} s, ${run.cpu.processes} processes (busiest ${run.cpu.busiest?.cpuPct.toFixed(1) ?? "?"} %); ` +
      `sent ${s1.width ?? "?"}×${s1.height ?? "?"} by ${s1.encoder ?? "?"} (limited by ${s1.limitation ?? "?"}; content hint "${s1.hint ?? "?"}", degradation ${s1.degradation ?? "?"}); ` +
      `decoded ${v1.width ?? "?"}×${v1.height ?? "?"} by ${v1.decoder ?? "?"}; ` +
      `viewer's picture at (10 %, 50 %): ${c ? `rgb(${c.r}, ${c.g}, ${c.b})` : "none"} (the scene's page there is rgb(244, 244, 244)); ` +
      `the scene drew ${run.sceneFps == null ? "?" : run.sceneFps.toFixed(1)} frames/s`,
  );
  print(`# ${side} ${run.preset} busiest threads, % of a core: ${run.threads}`);
}

/** Opens the share picker, picks the preset (and in the host the scene's window), shares. */
async function startShare(page, preset, { window: pickWindow }) {
  await page
    .locator(".voice-bar")
    .getByRole("button", { name: "Share Screen" })
    .click();
  const picker = page.getByRole("dialog", { name: "Screen Share" });
  if (pickWindow) {
    await picker.getByRole("tab", { name: /^Pencereler \(\d+\)$/ }).click();
    await picker.getByRole("button", { name: SCENE_TITLE }).click();
  }
  await picker
    .getByRole("button", { name: new RegExp(`^${preset.label}`) })
    .click();
  await picker.getByRole("button", { name: "Share", exact: true }).click();
}

async function stopShare(page) {
  await page
    .getByRole("button", { name: "Paylasimi Durdur" })
    .first()
    .click({ timeout: 30_000 });
}

/** The viewer opens the new share from its toast and waits for decoded frames. */
async function watch(viewer) {
  await viewer
    .getByRole("button", { name: "Izle" })
    .first()
    .click({ timeout: 60_000 });
  await waitFor(async () => (await viewerCounters(viewer)).decoded > 0, {
    timeout: 60_000,
    what: "decoded frames at the viewer",
  });
}

async function waitViewerGone(viewer) {
  await viewer
    .getByTestId("share-pip")
    .waitFor({ state: "detached", timeout: 30_000 })
    .catch(() => {});
}

async function sharerRuns(side, pid, page, viewer) {
  for (const preset of PRESETS) {
    log(`${side} shares at ${preset.label} for ${SECONDS} s`);
    try {
      await startShare(page, preset, { window: side !== "chromium" });
      await watch(viewer);
      const run = await measure(side, pid, page, viewer);
      report({ ...run, preset: preset.key }, side);
    } catch (error) {
      print(
        `share_${side}_${preset.key}_error: ${String(error.message).split("\n")[0]}`,
      );
    }
    await stopShare(page).catch(() => {});
    await waitViewerGone(viewer);
    await sleep(1000);
  }
}

/** The bare canvas share of the scene in `page`, at each preset: the engine's own limit. */
async function floorRuns(engine, pid, page) {
  if (!WITH_FLOOR) return;
  for (const { suffix, tuning, engines } of FLOORS) {
    if (engines && !engines.includes(engine)) continue;
    for (const preset of PRESETS) {
      const { decodeAtHostRate, ...rest } = tuning;
      const decodeRate = decodeAtHostRate
        ? results[`host_${preset.key}`]?.fromHostRate
        : undefined;
      if (decodeAtHostRate && !(decodeRate > 0)) {
        print(
          `share_floor_${engine}_${preset.key}${suffix}_error: no host share rate to decode at`,
        );
        continue;
      }
      await floorRun(engine, pid, page, preset, suffix, {
        ...rest,
        ...(decodeRate ? { decodeRate } : {}),
      });
    }
  }
}

async function floorRun(engine, pid, page, preset, suffix, tuning) {
  const p = `share_floor_${engine}_${preset.key}${suffix}`;
  log(`the floor${suffix} in ${engine} at ${preset.label} for ${SECONDS} s`);
  try {
    await startFloor(page, preset, tuning);
    await sleep(SETTLE_MS);
    const a = await floorStats(page);
    const th0 = threadSeconds(pid);
    const t0 = performance.now();
    const n0 = process.cpuUsage();
    const cpu = await treeCpu(pid, SECONDS * 1000);
    const node = process.cpuUsage(n0);
    const th1 = threadSeconds(pid);
    const b = await floorStats(page);
    const seconds = (performance.now() - t0) / 1000;
    const sharp = await floorSharpness(page).catch(() => null);
    const encoded = b.encoded - a.encoded;
    results[`floor_${engine}_${preset.key}${suffix}`] = {
      rate: encoded / seconds,
      cpu: cpu.cpuPct,
    };
    print(`${p}_cpu_pct: ${cpu.cpuPct.toFixed(1)}`);
    print(
      `${p}_bench_node_cpu_pct: ${nodePct(node, (performance.now() - t0) / 1000).toFixed(1)} (not part of the above)`,
    );
    print(
      `${p}_frames_encoded: ${encoded} (${(encoded / seconds).toFixed(1)}/s)`,
    );
    print(
      `${p}_stage_encode_ms: ${perFrame((b.encodeSeconds - a.encodeSeconds) * 1000, encoded)}`,
    );
    print(
      `# floor${suffix} ${engine} ${preset.key}: ${b.codec ?? "?"} ${b.width ?? "?"}×${b.height ?? "?"} by ${b.encoder ?? "?"} ` +
        `(limited by ${b.limitation ?? "?"}); canvas capture ${((b.sourceFrames - a.sourceFrames) / seconds).toFixed(1)}/s; ` +
        `decoded on the loopback ${((b.decoded - a.decoded) / seconds).toFixed(1)}/s at ${b.receivedWidth ?? "?"}×${b.receivedHeight ?? "?"}, ` +
        `text sharpness ${sharp == null ? "?" : sharp.toFixed(2)} of the canvas's` +
        (tuning.decodeRate
          ? `; beside it ${((b.loadDecoded - a.loadDecoded) / seconds).toFixed(1)} decodes/s of a ${(b.loadBytes / 1024).toFixed(0)} KB JPEG (asked ${tuning.decodeRate.toFixed(1)}/s)`
          : ""),
    );
    print(
      `# floor${suffix} ${engine} ${preset.key} busiest threads, % of a core: ${busiestThreads(th0, th1, seconds)}`,
    );
  } catch (error) {
    print(`${p}_error: ${String(error.message).split("\n")[0]}`);
  }
  await stopFloor(page);
  await sleep(1000);
}

/** Each preset's host against Chromium and against the floor in its own engine. */
function ratiosReport() {
  const ratio = (a, b) =>
    a == null || b == null || !(b > 0) ? "n/a" : (a / b).toFixed(2);
  for (const { key } of PRESETS) {
    const host = results[`host_${key}`];
    const before = results[`before_${key}`];
    if (before)
      print(
        `share_${key}_host_vs_before_rate_ratio: ${ratio(host?.rate, before.rate)} (cpu ${ratio(host?.cpu, before.cpu)})`,
      );
    const chromium = results[`chromium_${key}`];
    const floorHost = results[`floor_host_${key}`];
    const floorChromium = results[`floor_chromium_${key}`];
    print(
      `share_${key}_host_vs_chromium_rate_ratio: ${ratio(host?.rate, chromium?.rate)} (target ≥ 1)`,
    );
    print(
      `share_${key}_host_vs_chromium_cpu_ratio: ${ratio(host?.cpu, chromium?.cpu)} (target ≤ 1)`,
    );
    print(
      `share_${key}_host_vs_chromium_own_cpu_ratio: ${ratio(host?.ownCpu, chromium?.ownCpu)} (without the bench's DevTools connection on each side)`,
    );
    print(
      `share_${key}_host_vs_floor_rate_ratio: ${ratio(host?.rate, floorHost?.rate)} (target ≥ 0.9; the floor in the host's engine)`,
    );
    const floorDecode = results[`floor_host_${key}_decode`];
    if (floorDecode)
      print(
        `share_${key}_floor_decode_vs_floor_rate_ratio: ${ratio(floorDecode.rate, floorHost?.rate)} (the host's floor beside the share's decodes ÷ without; host ÷ it ${ratio(host?.rate, floorDecode.rate)})`,
      );
    print(
      `share_${key}_chromium_vs_floor_rate_ratio: ${ratio(chromium?.rate, floorChromium?.rate)} (the floor in Chromium)`,
    );
  }
}

/** A host build shares at each preset, then (with `floor`) runs the floor in its engine. */
// Signs the host's page in as the demo user and joins the lobby, counting the page's frames.
async function hostInRoom(page) {
  // The engine offers loopback candidates only after a media grant.
  await page.evaluate(async () => {
    const stream = await navigator.mediaDevices.getUserMedia({ audio: true });
    for (const track of stream.getTracks()) track.stop();
  });
  await signInHost(page, DEMO, lobby);
  await openChannel(page, lobby);
  await joinRoom(page);
  await page.evaluate(COUNT_PAGE_FRAMES);
}

// Waits, at most 30 s, until the stand-in no longer lists the host's user in the lobby's room.
function hostLeftRoom() {
  return waitFor(
    async () =>
      !(await ok("GET", "/__test/voice")).participants[lobby.id]?.includes(
        DEMO.id,
      ),
    { timeout: 30000, what: "the host out of the room" },
  ).catch(() => {});
}

async function hostRuns(side, binary, desktop, viewer, floor) {
  log(`the host (${binary ?? "build/brivan"})`);
  const host = await launchHost({
    desktop,
    ...(binary ? { binary } : {}),
    // The same unthrottling flags as the Chromium sharer: the scene's window covers the host's.
    env: {
      QTWEBENGINE_CHROMIUM_FLAGS: [HOST_MEDIA_FLAGS, ...UNTHROTTLED].join(" "),
    },
  });
  try {
    await hostInRoom(host.page);
    await sharerRuns(side, host.proc.pid, host.page, viewer);
    // Out of the room before the floor, so that the room's own work does not count there.
    await host.page
      .locator(".voice-bar .voice-bar__leave")
      .click({ timeout: 60_000 })
      .then(() =>
        host.page
          .getByRole("button", { name: "Join Voice" })
          .waitFor({ timeout: 60_000 }),
      )
      .catch((error) =>
        print(
          `# ${side}: leaving the room failed (${String(error.message).split("\n")[0]}); the floor runs in the room`,
        ),
      );
    if (floor) await floorRuns("host", host.proc.pid, host.page);
  } catch (error) {
    print(`share_${side}_error: ${String(error.message).split("\n")[0]}`);
  } finally {
    await host.stop();
  }
  await hostLeftRoom();
}

/** The X window of the host's main window (Qt keeps a 1 × 1 helper window of the same title). */
async function hostWindowId(desktop) {
  return waitFor(
    async () =>
      (
        await xdotool(
          desktop,
          "search",
          "--onlyvisible",
          "--name",
          "^Brivan$",
        ).catch(() => "")
      ).split("\n")[0] || null,
    { timeout: 30000, what: "the host's window" },
  );
}

/** The window's state as the window manager keeps it: Normal, Iconic or Withdrawn. */
async function windowManagerState(desktop, id) {
  const text = await new Promise((resolve) =>
    execFile("xprop", ["-id", id, "WM_STATE"], { env: desktop.env }, (_, out) =>
      resolve(String(out ?? "")),
    ),
  );
  return /window state: (\w+)/.exec(text)?.[1] ?? "Withdrawn";
}

// Notes, in the host's page, the visibility changes it hears and when (ms since the notes began).
const NOTE_VISIBILITY = `(() => {
  window.__benchVisibility = { at: performance.now(), heard: [] };
  if (window.__benchVisibilityListening) return;
  window.__benchVisibilityListening = true;
  document.addEventListener('visibilitychange', () => {
    const notes = window.__benchVisibility;
    notes.heard.push(document.visibilityState + ' at ' + Math.round(performance.now() - notes.at) + ' ms');
  });
})()`;

/**
 * The host's share at 1080p 30 fps as a player leaves the window: shown (in front of the
 * scene), minimised by the window manager, closed to the tray, and shown again. The host runs
 * as users run it, without the switches against the engine's throttling that the other runs
 * give it. Each window is measured with the bench's debugger detached (an attached debugger
 * holds the page visible) and read at the viewer: the frames it decoded.
 */
async function awayRuns(desktop, viewer) {
  const preset = PRESETS.find((p) => p.key === "1080p30");
  const p = `share_host_${preset.key}`;
  log(
    `the host's share shown, minimised and in the tray for ${SECONDS} s each`,
  );
  const host = await launchHost({
    desktop,
    env: { QTWEBENGINE_CHROMIUM_FLAGS: HOST_MEDIA_FLAGS },
  });
  const endpoint = `http://127.0.0.1:${host.port}`;
  const detach = async () => {
    await host.browser?.close().catch(() => {});
    host.browser = null;
  };
  const attach = async () => {
    Object.assign(
      host,
      await attachAppPage(endpoint, { what: "the host's page again" }),
    );
  };
  const figures = {};
  try {
    await hostInRoom(host.page);
    const id = await hostWindowId(desktop);
    // In front of the scene, as a window a user looks at.
    await xdotool(desktop, "windowactivate", "--sync", id);
    await startShare(host.page, preset, { window: true });
    await watch(viewer);
    await sleep(SETTLE_MS);
    const states = [
      { name: "shown" },
      {
        name: "minimized",
        away: () => xdotool(desktop, "windowminimize", "--sync", id),
        back: () => xdotool(desktop, "windowactivate", "--sync", id),
      },
      {
        name: "hidden",
        leave: async () => {
          const done = await invoke(host.page, "plugin:window|hide");
          if (!done.ok) throw new Error(`plugin:window|hide: ${done.error}`);
        },
        back: async () => {
          await invoke(host.page, "plugin:window|show");
          await xdotool(desktop, "windowactivate", "--sync", id);
        },
      },
      { name: "shown_again" },
    ];
    for (const state of states) {
      log(`the host's share, its window ${state.name.replace("_", " ")}`);
      await host.page.evaluate(NOTE_VISIBILITY);
      const s0 = await sharerCounters(host.page);
      const span0 = performance.now();
      await state.leave?.();
      await detach();
      await state.away?.();
      await sleep(AWAY_SETTLE_MS);
      const wmState = await windowManagerState(desktop, id);
      const v0 = await viewerCounters(viewer);
      const t0 = performance.now();
      const cpu = await treeCpu(host.proc.pid, SECONDS * 1000);
      const v1 = await viewerCounters(viewer);
      const seconds = (performance.now() - t0) / 1000;
      await attach();
      const s1 = await sharerCounters(host.page);
      const span = (performance.now() - span0) / 1000;
      const heard = await host.page.evaluate(
        () => window.__benchVisibility.heard.join(", ") || "nothing",
      );
      await state.back?.();
      const rate = (v1.decoded - v0.decoded) / seconds;
      figures[state.name] = rate;
      const perSecond = (key) =>
        s0[key] == null || s1[key] == null
          ? "?"
          : ((s1[key] - s0[key]) / span).toFixed(1);
      print(
        `${p}_${state.name}_viewer_fps: ${rate.toFixed(1)} (${v1.decoded - v0.decoded} frames decoded at the viewer in ${seconds.toFixed(1)} s)`,
      );
      print(`${p}_${state.name}_cpu_pct: ${cpu.cpuPct.toFixed(1)}`);
      print(
        `# host ${preset.key} ${state.name.replace("_", " ")}: window ${wmState}; the page heard ${heard}; ` +
          `over the ${span.toFixed(1)} s away (debugger detached, the state's entry and exit included) ` +
          `${perSecond("fromHost")} frames/s from the host, ${perSecond("drawn")} drawn, ` +
          `${perSecond("source")} into the track, ${perSecond("encoded")} encoded; ` +
          `the viewer decoded ${v1.width ?? "?"}×${v1.height ?? "?"}, dropped ${v1.dropped - v0.dropped}`,
      );
    }
  } catch (error) {
    print(`${p}_away_error: ${String(error.message).split("\n")[0]}`);
    if (process.env.BENCH_SHARE_DEBUG) console.error(error);
  } finally {
    await host.stop();
  }
  await waitViewerGone(viewer);
  const shown =
    figures.shown == null
      ? null
      : figures.shown_again == null
        ? figures.shown
        : (figures.shown + figures.shown_again) / 2;
  const ratio = (a) =>
    a == null || !(shown > 0) ? "n/a" : (a / shown).toFixed(2);
  print(
    `share_1080p30_minimized_vs_shown_rate_ratio: ${ratio(figures.minimized)} (target ≥ 0.9; shown: the mean of the two shown windows)`,
  );
  print(
    `share_1080p30_hidden_vs_shown_rate_ratio: ${ratio(figures.hidden)} (target ≥ 0.9)`,
  );
  await hostLeftRoom();
}

// The scene's page, to read how many frames it drew during a window.
let scenePage = null;
const services = [];
try {
  print(
    `# ${SECONDS} s at each preset after ${SETTLE_MS / 1000} s of settling; load average ${loadavg()
      .map((l) => l.toFixed(1))
      .join(" ")}`,
  );
  if (!AWAY_ONLY) {
    const capture = await captureAlone();
    if (capture.figures) {
      const f = capture.figures;
      const at30 = f.host_cpu_cores_at_30fps;
      print(
        at30 == null
          ? "share_capture_alone_1080p30_cpu_pct: n/a (bench/capture printed no host_cpu_cores_at_30fps)"
          : `share_capture_alone_1080p30_cpu_pct: ${(at30 * 100).toFixed(1)}`,
      );
      print(
        "share_capture_alone_1080p60_cpu_pct: n/a (bench/capture reads the CPU at 30 fps only)",
      );
      print(
        `# capture alone (bench/capture, its own 1920×1080 display and desktop picture): ` +
          `sustained ${f.sustained_fps_at_fps_30 ?? "?"} fps at 30, ${f.sustained_fps_at_fps_60 ?? "?"} fps at 60; ` +
          `${f.host_frame_ms ?? "?"} ms a frame (grab ${f.host_grab_ms ?? "?"}, encode ${f.host_encode_ms ?? "?"}, send ${f.host_send_ms ?? "?"})`,
      );
    } else {
      print(`share_capture_alone_1080p30_cpu_pct: n/a (${capture.why})`);
      print(`share_capture_alone_1080p60_cpu_pct: n/a (${capture.why})`);
    }
  }

  const stack = await startStack();
  services.push(stack);
  const preview = await startPreview();
  services.push(preview);
  // The lobby allows 60 fps shares for the second preset (its default is 30).
  await ok("POST", "/__test/voice", {
    limits: { [lobby.id]: { maxScreenFps: 60 } },
  });

  // With a tray, as a player's desktop has: the host's window can be closed to it.
  const desktop = await startDesktop({ tray: true });
  services.push(desktop);
  const scene = await launchHeaded(
    desktop,
    ["--window-position=0,0", "--window-size=1920,1080", `--app=${SCENE_URL}`],
    null,
  );
  services.push(scene);
  await waitFor(() => windowShown(desktop, SCENE_TITLE), {
    timeout: 30000,
    what: "the scene",
  });
  scenePage =
    scene.context.pages().find((p) => p.url().startsWith("file:")) ?? null;

  const viewerBrowser = await launchBrowser({ args: MEDIA_ARGS });
  services.push({ stop: viewerBrowser.close });
  const viewer = (
    await openAsUser(viewerBrowser.context, preview.url, MIRA, lobby)
  ).page;
  await openChannel(viewer, lobby);
  await joinRoom(viewer);
  await viewer
    .locator(".voice-view")
    .getByRole("button", { name: "Back" })
    .first()
    .click();

  if (AWAY_ONLY) {
    await awayRuns(desktop, viewer);
  } else {
    await hostRuns("host", null, desktop, viewer, true);
    // Another build beside this one, in the same minutes: the figures before a change.
    if (BEFORE) await hostRuns("before", BEFORE, desktop, viewer, false);
    // The host as users run it, its window shown, minimised and closed to the tray.
    if (WITH_AWAY) await awayRuns(desktop, viewer);

    // Debian's Chromium, the browser's own capture picking the scene by its title.
    log("chromium");
    const sharer = await launchHeaded(desktop, [
      ...MEDIA_ARGS.filter((flag) => flag !== "--use-fake-ui-for-media-stream"),
      `--auto-select-desktop-capture-source=${SCENE_TITLE}`,
      "--window-size=1280,800",
    ]);
    services.push(sharer);
    try {
      await sharer.context.grantPermissions(["microphone"], {
        origin: preview.url,
      });
      const page = (await openAsUser(sharer.context, preview.url, DEMO, lobby))
        .page;
      await openChannel(page, lobby);
      await joinRoom(page);
      await sharerRuns("chromium", sharer.pid, page, viewer);
      // The floor on a bare page of its own, the app's page gone: a picture of the app's origin,
      // which holds the microphone grant that loopback candidates need.
      const bare = await sharer.context.newPage();
      await bare.goto(`${preview.url}/favicon.png`);
      await page.close();
      await floorRuns("chromium", sharer.pid, bare);
    } catch (error) {
      print(`share_chromium_error: ${String(error.message).split("\n")[0]}`);
    }
    ratiosReport();
  }
  print(
    `# load average at the end ${loadavg()
      .map((l) => l.toFixed(1))
      .join(" ")}`,
  );
} catch (error) {
  print(`share_error: ${String(error?.message ?? error).split("\n")[0]}`);
} finally {
  for (const service of services.reverse())
    await service.stop().catch(() => {});
}
process.exit(0);
