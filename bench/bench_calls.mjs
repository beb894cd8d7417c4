// Accept-to-first-audio of a direct call: from the callee's click on "Accept" to the first
// non-zero audio energy of the new call's stream on each side. Median of BENCH_CALLS calls of
// each pair: two Chromium users, then the host as the callee of a Chromium caller.
import { launchBrowser } from "../frontend/e2e/support/browser.mjs";
import { startDesktop } from "../frontend/e2e/support/host.mjs";
import { startPreview } from "../frontend/e2e/support/preview.mjs";
import {
  callBar,
  callButton,
  callRoomIdentities,
  openDm,
  ringing,
} from "../frontend/e2e/media/support/callApp.mjs";
import { MEDIA_ARGS } from "../frontend/e2e/media/support/media.mjs";
import { launchMediaHost } from "../frontend/e2e/media/support/mediaHost.mjs";
import { startStack } from "../frontend/e2e/media/support/stack.mjs";
import {
  DEMO,
  MIRA,
  SQUAD_HQ,
  openAsUser,
  signInHostWith,
} from "../frontend/e2e/media/support/voiceApp.mjs";
import { fakeMicrophone } from "./fake_microphone.mjs";
import { figureLine, summary } from "./bench_stats.mjs";
import {
  ACCEPT_STEPS,
  TRACE_JOIN,
  armTrace,
  readTrace,
} from "./voice_trace.mjs";
import { benchProgress } from "./bench_deadline.mjs";

const CALLS = Number(process.env.BENCH_CALLS ?? 10);
const { log, waitingFor } = benchProgress("bench");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Watches a page's inbound audio for energy on a stream it has not seen yet.
const WATCH = `(() => {
  window.armCallWatch = async () => {
    const seen = new Set();
    for (const pc of window.__peerConnections ?? [])
      for (const s of (await pc.getStats()).values()) if (s.type === 'inbound-rtp') seen.add(s.id);
    window.firstEnergyAt = null;
    clearInterval(window.__callWatch);
    window.__callWatch = setInterval(async () => {
      for (const pc of window.__peerConnections ?? []) {
        if (pc.connectionState === 'closed') continue;
        for (const s of (await pc.getStats()).values()) {
          if (s.type !== 'inbound-rtp' || s.kind !== 'audio' || seen.has(s.id)) continue;
          if (!window.firstEnergyAt && s.totalAudioEnergy > 0) window.firstEnergyAt = Date.now();
        }
      }
      if (window.firstEnergyAt) clearInterval(window.__callWatch);
    }, 5);
  };
})();`;

async function until(check, ms) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    if (await check()) return true;
    await sleep(20);
  }
  return false;
}

/** One call: the caller rings, the callee accepts (the start), both listen, the caller ends. */
async function measure(caller, callee) {
  await callButton(caller).click();
  await ringing(callee)
    .getByRole("button", { name: "Accept" })
    .waitFor({ timeout: 20_000 });
  for (const page of [caller, callee]) {
    await page.evaluate(WATCH);
    await page.evaluate(() => window.armCallWatch());
  }
  await armTrace(callee);
  const started = Date.now();
  await ringing(callee).getByRole("button", { name: "Accept" }).click();
  const marks = { caller: null, callee: null };
  await until(async () => {
    for (const [side, page] of [
      ["caller", caller],
      ["callee", callee],
    ]) {
      marks[side] ??= await page.evaluate(() => window.firstEnergyAt);
    }
    return marks.caller && marks.callee;
  }, 20_000);
  const split = await readTrace(callee, started, ACCEPT_STEPS);
  await callBar(caller).getByRole("button", { name: "End Call" }).click();
  await callBar(caller).waitFor({ state: "detached" });
  await until(async () => (await callRoomIdentities()).length === 0, 20_000);
  await sleep(500);
  return {
    caller: marks.caller && marks.caller - started,
    callee: marks.callee && marks.callee - started,
    split,
  };
}

async function pair(name, caller, callee) {
  const heard = { caller: [], callee: [] };
  const steps = Object.fromEntries(ACCEPT_STEPS.map(([step]) => [step, []]));
  waitingFor(`${name}: the warm-up call`);
  await measure(caller, callee); // warm-up, not counted
  for (let i = 0; i < CALLS; i += 1) {
    waitingFor(`${name}: call ${i + 1}/${CALLS}`);
    const marks = await measure(caller, callee);
    for (const side of ["caller", "callee"])
      if (marks[side] !== null) heard[side].push(marks[side]);
    for (const [step, at] of Object.entries(marks.split))
      if (at !== null) steps[step].push(at);
  }
  log(
    `${name}: caller heard ${heard.caller.length}/${CALLS}, callee ${heard.callee.length}/${CALLS}`,
  );
  return [
    // Where the callee's time goes, from its Accept click.
    ...ACCEPT_STEPS.map(([step, what]) =>
      figureLine(
        `calls_${name}_callee_at_${step}_ms`,
        summary(steps[step]),
        0,
        `never reached ${what}`,
      ),
    ),
    ...["caller", "callee"].map((side) =>
      figureLine(
        `calls_${name}_${side}_first_energy_ms`,
        summary(heard[side]),
        0,
        "nothing arrived",
      ),
    ),
  ];
}

const microphone = fakeMicrophone();
const lines = [`calls_fake_microphone: ${microphone.source}`];
const services = [];
try {
  const stack = await startStack();
  services.push(stack);
  const preview = await startPreview();
  services.push(preview);

  const open = async (account) => {
    const browser = await launchBrowser({
      args: [...MEDIA_ARGS, ...microphone.flags],
    });
    services.push({ stop: browser.close });
    return (
      await openAsUser(browser.context, preview.url, account, SQUAD_HQ.lobby)
    ).page;
  };
  const demo = await open(DEMO);
  const mira = await open(MIRA);
  await mira.addInitScript(TRACE_JOIN);
  await mira.reload();
  await mira.locator(".main-layout").waitFor({ timeout: 30_000 });
  await openDm(demo, MIRA.name);
  lines.push(...(await pair("chromium", demo, mira)));
  await mira.context().close();

  const desktop = await startDesktop();
  services.push(desktop);
  const host = await launchMediaHost(desktop, { flags: microphone.flags });
  services.push(host);
  await host.page.addInitScript(TRACE_JOIN);
  await signInHostWith(host.page, MIRA, { language: "en" });
  lines.push(...(await pair("host", demo, host.page)));
} catch (error) {
  log(`stopped early: ${error?.message ?? error}`);
} finally {
  for (const service of services.reverse())
    await service.stop().catch(() => {});
}
for (const line of lines) console.log(line);
