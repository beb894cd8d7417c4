// The voice view's CPU: the demo user joined to the lobby of Squad HQ on the real media
// server, Mira in the room beside it speaking (a bare page playing the benchmarks' speech
// recording), the view open. The host and Chromium --app in turn, each on a desktop of its own;
// prints the median of BENCH_VOICE_VIEW_RUNS launches of each side and their ratio.
//   bench/voice_view                  (runs in a network namespace of its own, like bench/voice)
import { launchBrowser } from '../frontend/e2e/support/browser.mjs';
import { sleep, startDesktop } from '../frontend/e2e/support/host.mjs';
import { signInTokens } from '../frontend/e2e/support/session.mjs';
import { ok } from '../frontend/e2e/support/accounts.mjs';
import { MEDIA_ARGS } from '../frontend/e2e/media/support/media.mjs';
import { launchMediaHost } from '../frontend/e2e/media/support/mediaHost.mjs';
import { startMediaServices } from '../frontend/e2e/media/support/stack.mjs';
import {
  DEMO,
  MIRA,
  SQUAD_HQ,
  join,
  openChannel,
  signInHostWith,
} from '../frontend/e2e/media/support/voiceApp.mjs';
import { launchChromium } from './bench_launch.mjs';
import { treeCpu } from './bench_cpu.mjs';
import { fakeMicrophone } from './fake_microphone.mjs';
import { figureLine, ratioLine, summary } from './bench_stats.mjs';
import { benchProgress } from './bench_deadline.mjs';

const RUNS = Number(process.env.BENCH_VOICE_VIEW_RUNS ?? 3);
const CPU_MS = Number(process.env.BENCH_CPU_MS ?? 10000);
const SETTLE_MS = 5000;
const { lobby } = SQUAD_HQ;
const { log } = benchProgress('bench');
const recent = { channelId: lobby.id, channelName: lobby.name, serverId: SQUAD_HQ.id };

/** Mira in the lobby from a bare page that only connects and publishes its microphone. */
async function speakerInRoom(devUrl, flags) {
  const browser = await launchBrowser({ args: [...MEDIA_ARGS, ...flags] });
  try {
    const page = browser.context.pages()[0] ?? (await browser.context.newPage());
    await page.goto(`${devUrl}/e2e/media/pages/bare-room.html`);
    await page.waitForFunction(() => window.pageReady === true, null, { timeout: 60_000 });
    const { accessToken } = await signInTokens(MIRA);
    const token = await ok('POST', '/api/v1/voice/token', { channelId: lobby.id }, accessToken);
    await page.evaluate((t) => window.joinRoom(t), { url: token.url, token: token.token });
    return browser;
  } catch (error) {
    await browser.close();
    throw error;
  }
}

/** One launch of a side: signed in as the demo user, joined, the voice view settled; the CPU. */
async function measure(side, url, flags) {
  const desktop = await startDesktop();
  let app = null;
  try {
    if (side === 'host') {
      const host = await launchMediaHost(desktop, { flags });
      app = { pid: host.proc.pid, page: host.page, stop: () => host.stop() };
      await signInHostWith(app.page, DEMO, { recentVoiceChannel: recent, language: 'en' });
    } else {
      app = await launchChromium(desktop, url, {
        width: 1440,
        height: 810,
        flags: [...MEDIA_ARGS, ...flags],
      });
      const tokens = await signInTokens(DEMO);
      await app.page.evaluate(
        ({ accessToken, refreshToken, settings }) => {
          localStorage.setItem('brivan_token', accessToken);
          localStorage.setItem('brivan_refresh_token', refreshToken);
          localStorage.setItem('brivan_settings', JSON.stringify(settings));
        },
        { ...tokens, settings: { recentVoiceChannel: recent, language: 'en' } },
      );
      await app.page.reload();
      await app.page.locator('.main-layout').waitFor({ timeout: 30_000 });
    }
    await openChannel(app.page, lobby);
    await join(app.page);
    await sleep(SETTLE_MS);
    const tiles = await app.page.evaluate(
      () => document.querySelectorAll('.voice-view .participant-tile').length,
    );
    return { cpu: (await treeCpu(app.pid, CPU_MS)).cpuPct, tiles };
  } finally {
    await app?.stop();
    await desktop.stop();
  }
}

const microphone = fakeMicrophone();
const services = [];
const cpu = { host: [], chromium: [] };
const problems = {};
try {
  const { preview, dev } = await startMediaServices(services);
  const speaker = await speakerInRoom(dev.url, microphone.flags);
  services.push({ stop: speaker.close });
  for (let i = 1; i <= RUNS; i += 1) {
    for (const side of ['host', 'chromium']) {
      log(`run ${i}/${RUNS}: ${side}`);
      try {
        const { cpu: pct, tiles } = await measure(side, `${preview.url}/`, microphone.flags);
        cpu[side].push(pct);
        log(`${side}: ${pct.toFixed(1)} % (${tiles} tiles)`);
      } catch (error) {
        problems[side] ??= String(error?.message ?? error).split('\n')[0];
        log(`${side}: ${problems[side]}`);
      }
    }
  }
} catch (error) {
  log(`stopped early: ${error?.message ?? error}`);
} finally {
  for (const service of services.reverse()) await service.stop().catch(() => {});
}
const host = summary(cpu.host);
const chromium = summary(cpu.chromium);
console.log(figureLine('voice_view_cpu_pct', host, 1, problems.host ?? 'not measured'));
console.log(
  figureLine('chromium_voice_view_cpu_pct', chromium, 1, problems.chromium ?? 'not measured'),
);
console.log(
  ratioLine('voice_view_cpu_ratio', host?.median, chromium?.median, {
    target: 1,
    compares: 'brivan / chromium --app, medians',
  }),
);
console.log(
  `# voice view: the demo user joined to ${lobby.name} with Mira speaking beside it, ` +
    `the CPU of the tree over ${(CPU_MS / 1000).toFixed(0)} s, ${SETTLE_MS / 1000} s after the view showed`,
);
process.exit(0);
