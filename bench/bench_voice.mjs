// Join-to-first-audio: from the Join click (for the bare page, from its connect call) to the
// first inbound audio packet and the first non-zero audio energy on the other side, a
// listener already in the room. Median of BENCH_VOICE_JOINS joins of each side.
import { launchBrowser } from "../frontend/e2e/support/browser.mjs";
import { startDesktop } from "../frontend/e2e/support/host.mjs";
import { signInTokens } from "../frontend/e2e/support/session.mjs";
import { MEDIA_ARGS } from "../frontend/e2e/media/support/media.mjs";
import { launchMediaHost } from "../frontend/e2e/media/support/mediaHost.mjs";
import { ok } from "../frontend/e2e/support/accounts.mjs";
import { startMediaServices } from "../frontend/e2e/media/support/stack.mjs";
import {
  DEMO,
  MIRA,
  SQUAD_HQ,
  openAsUser,
  openChannel,
} from "../frontend/e2e/media/support/voiceApp.mjs";
import { fakeMicrophone } from "./fake_microphone.mjs";
import { figureLine, summary } from "./bench_stats.mjs";
import { JOIN_STEPS, TRACE_JOIN, armTrace, readTrace } from "./voice_trace.mjs";
import { benchProgress } from "./bench_deadline.mjs";

const JOINS = Number(process.env.BENCH_VOICE_JOINS ?? 10);
// The app's noise filter, on as the app starts; BENCH_VOICE_NOISE_FILTER=0 joins without it.
const NOISE_FILTER = process.env.BENCH_VOICE_NOISE_FILTER !== "0";
// The sides to measure, of bare, chromium and host (BENCH_VOICE_SIDES=chromium,host).
const SIDES = new Set(
  (process.env.BENCH_VOICE_SIDES ?? "bare,chromium,host").split(","),
);
const { lobby } = SQUAD_HQ;
const { log, waitingFor } = benchProgress("bench");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Watches the listener's inbound audio for a stream it has not seen yet.
const WATCH = `(() => {
  window.armWatch = async () => {
    const seen = new Set();
    for (const pc of window.__pcs) for (const s of (await pc.getStats()).values()) if (s.type === 'inbound-rtp') seen.add(s.id);
    window.firstPacketAt = null;
    window.firstEnergyAt = null;
    clearInterval(window.__watch);
    window.__watch = setInterval(async () => {
      for (const pc of window.__pcs) {
        if (pc.connectionState === 'closed') continue;
        for (const s of (await pc.getStats()).values()) {
          if (s.type !== 'inbound-rtp' || s.kind !== 'audio' || seen.has(s.id)) continue;
          if (!window.firstPacketAt && s.packetsReceived > 0) window.firstPacketAt = Date.now();
          if (!window.firstEnergyAt && s.totalAudioEnergy > 0) window.firstEnergyAt = Date.now();
        }
      }
      if (window.firstPacketAt && window.firstEnergyAt) clearInterval(window.__watch);
    }, 5);
  };
})();`;
const RECORD = `(() => {
  const Native = window.RTCPeerConnection;
  window.__pcs = [];
  window.RTCPeerConnection = function (...args) { const pc = new Native(...args); window.__pcs.push(pc); return pc; };
  window.RTCPeerConnection.prototype = Native.prototype;
})();`;

async function bareRoom(context, devUrl, { traced = false } = {}) {
  const page = context.pages()[0] ?? (await context.newPage());
  await page.addInitScript(RECORD);
  if (traced) await page.addInitScript(TRACE_JOIN);
  await page.goto(`${devUrl}/e2e/media/pages/bare-room.html`);
  await page.waitForFunction(() => window.pageReady === true, null, {
    timeout: 60_000,
  });
  await page.evaluate(WATCH);
  return page;
}

async function tokenFor(account) {
  const { accessToken } = await signInTokens(account);
  return ok(
    "POST",
    "/api/v1/voice/token",
    { channelId: lobby.id },
    accessToken,
  );
}

/**
 * One join: `start` begins it and answers its start time; `end` leaves again. `traced` is the
 * joining page when it records where the join's time goes.
 */
async function measure(listener, { start, end, traced }) {
  await listener.evaluate(() => window.armWatch());
  if (traced) await armTrace(traced);
  const started = await start();
  const deadline = Date.now() + 20_000;
  let marks = { packet: null, energy: null };
  while (Date.now() < deadline) {
    marks = await listener.evaluate(() => ({
      packet: window.firstPacketAt,
      energy: window.firstEnergyAt,
    }));
    if (marks.packet && marks.energy) break;
    await sleep(20);
  }
  const split = traced ? await readTrace(traced, started) : {};
  await end();
  await sleep(500);
  return {
    packet: marks.packet && marks.packet - started,
    energy: marks.energy && marks.energy - started,
    split,
  };
}

async function side(name, listener, join) {
  const packets = [];
  const energies = [];
  const steps = Object.fromEntries(JOIN_STEPS.map(([step]) => [step, []]));
  waitingFor(`${name}: the warm-up join`);
  await measure(listener, join); // warm-up, not counted
  for (let i = 0; i < JOINS; i += 1) {
    waitingFor(`${name}: join ${i + 1}/${JOINS}`);
    const { packet, energy, split } = await measure(listener, join);
    if (packet !== null) packets.push(packet);
    if (energy !== null) energies.push(energy);
    for (const [step, at] of Object.entries(split))
      if (at !== null) steps[step].push(at);
  }
  log(
    `${name}: ${packets.length}/${JOINS} joins heard (noise filter ${NOISE_FILTER ? "on" : "off"})`,
  );
  const split = join.traced
    ? JOIN_STEPS.map(([step, what]) =>
        figureLine(
          `voice_${name}_at_${step}_ms`,
          summary(steps[step]),
          0,
          `never reached ${what}`,
        ),
      )
    : [];
  return [
    ...split,
    figureLine(
      `voice_${name}_first_packet_ms`,
      summary(packets),
      0,
      "nothing arrived",
    ),
    figureLine(
      `voice_${name}_first_energy_ms`,
      summary(energies),
      0,
      "nothing arrived",
    ),
  ];
}

/** The app's join view of the lobby, and the Join click as the start. */
function appJoin(page) {
  return {
    traced: page,
    start: async () => {
      const at = Date.now();
      await page.getByRole("button", { name: "Join Voice" }).click();
      return at;
    },
    end: async () => {
      await page.locator(".voice-bar__leave").click();
      await page
        .getByRole("button", { name: "Join Voice" })
        .waitFor({ timeout: 20_000 });
    },
  };
}

const microphone = fakeMicrophone();
const lines = [`voice_fake_microphone: ${microphone.source}`];
const services = [];
try {
  const { preview, dev } = await startMediaServices(services);

  const listenerBrowser = await launchBrowser({
    args: [...MEDIA_ARGS, ...microphone.flags],
  });
  services.push({ stop: listenerBrowser.close });
  const listener = await bareRoom(listenerBrowser.context, dev.url);
  const miraToken = await tokenFor(MIRA);
  await listener.evaluate((t) => window.joinRoom(t), {
    url: miraToken.url,
    token: miraToken.token,
  });

  if (SIDES.has("bare")) {
    const bareBrowser = await launchBrowser({
      args: [...MEDIA_ARGS, ...microphone.flags],
    });
    services.push({ stop: bareBrowser.close });
    const bare = await bareRoom(bareBrowser.context, dev.url, {
      traced: true,
    });
    lines.push(
      ...(await side("bare", listener, {
        traced: bare,
        start: async () => {
          const token = await tokenFor(DEMO);
          const at = Date.now();
          await bare.evaluate((t) => window.joinRoom(t), {
            url: token.url,
            token: token.token,
          });
          return at;
        },
        end: () => bare.evaluate(() => window.leaveRoom()),
      })),
    );
  }
  if (SIDES.has("chromium")) {
    const appBrowser = await launchBrowser({
      args: [...MEDIA_ARGS, ...microphone.flags],
    });
    services.push({ stop: appBrowser.close });
    const app = await openAsUser(appBrowser.context, preview.url, DEMO, lobby);
    await app.page.evaluate((on) => {
      const stored = JSON.parse(
        localStorage.getItem("brivan_settings") ?? "{}",
      );
      const settings = { ...stored, aiNoiseFilterEnabled: on };
      localStorage.setItem("brivan_settings", JSON.stringify(settings));
    }, NOISE_FILTER);
    await app.page.addInitScript(TRACE_JOIN);
    await app.page.reload();
    await app.page.locator(".main-layout").waitFor({ timeout: 30_000 });
    await openChannel(app.page, lobby);
    lines.push(...(await side("chromium", listener, appJoin(app.page))));
  }
  if (SIDES.has("host")) {
    const desktop = await startDesktop();
    services.push(desktop);
    const host = await launchMediaHost(desktop, { flags: microphone.flags });
    services.push(host);
    const tokens = await signInTokens(DEMO);
    await host.page.evaluate(
      ({ accessToken, refreshToken, recent, on }) => {
        localStorage.setItem("brivan_token", accessToken);
        localStorage.setItem("brivan_refresh_token", refreshToken);
        localStorage.setItem(
          "brivan_settings",
          JSON.stringify({
            recentVoiceChannel: recent,
            aiNoiseFilterEnabled: on,
          }),
        );
      },
      {
        ...tokens,
        on: NOISE_FILTER,
        recent: {
          channelId: lobby.id,
          channelName: lobby.name,
          serverId: SQUAD_HQ.id,
        },
      },
    );
    await host.page.addInitScript(TRACE_JOIN);
    await host.page.reload();
    await host.page.locator(".main-layout").waitFor({ timeout: 30_000 });
    await openChannel(host.page, lobby);
    lines.push(...(await side("host", listener, appJoin(host.page))));
  }
} catch (error) {
  log(`stopped early: ${error?.message ?? error}`);
} finally {
  for (const service of services.reverse())
    await service.stop().catch(() => {});
}
for (const line of lines) console.log(line);
