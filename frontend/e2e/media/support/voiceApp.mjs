// Two (or more) users of the app in one voice channel, each in a browser of its own.
import { signInTokens } from '../../support/session.mjs';
import { waitUntil } from '../../support/harness.mjs';
import { RECORD_PEER_CONNECTIONS, inboundAudio } from './media.mjs';

export const DEMO = {
  email: 'demo@brivan.test',
  password: 'Demo1234!',
  id: 'u-demo',
  name: 'Demo',
};
export const MIRA = {
  email: 'mira@brivan.test',
  password: 'Mira1234!',
  id: 'u-mira',
  name: 'Mira',
};

// The server both demo users share: Mira owns it, Demo is a member.
export const SQUAD_HQ = {
  id: 's-hq',
  lobby: { id: 'c-lobby', name: 'Lobby' },
  stream: { id: 'c-stream', name: 'Stream' },
};

export const SLOW = { tries: 400, interval: 50 };

/**
 * Opens the app for a user with a stored session and the voice channel as its recent voice
 * channel, so the bottom bar's chip leads to the channel view. Answers the page.
 */
export async function openAsUser(context, baseUrl, account, channel, serverId = SQUAD_HQ.id) {
  const tokens = await signInTokens(account);
  await context.addInitScript(RECORD_PEER_CONNECTIONS);
  await context.addInitScript(
    ({ accessToken, refreshToken, recent }) => {
      if (sessionStorage.getItem('e2e-session-stored')) return;
      localStorage.setItem('brivan_token', accessToken);
      localStorage.setItem('brivan_refresh_token', refreshToken);
      localStorage.setItem(
        'brivan_settings',
        JSON.stringify({ recentVoiceChannel: recent, language: 'en' }),
      );
      sessionStorage.setItem('e2e-session-stored', '1');
    },
    {
      ...tokens,
      recent: { channelId: channel.id, channelName: channel.name, serverId },
    },
  );
  const page = context.pages()[0] ?? (await context.newPage());
  await page.goto(`${baseUrl}/`);
  await page.locator('.main-layout').waitFor({ timeout: 30_000 });
  return { page, tokens };
}

/** Signs the real host's page in as a user with the given settings stored, and reloads it. */
export async function signInHostWith(page, account, settings) {
  const tokens = await signInTokens(account);
  await page.addInitScript(RECORD_PEER_CONNECTIONS);
  await page.evaluate(
    (stored) => {
      localStorage.setItem('brivan_token', stored.accessToken);
      localStorage.setItem('brivan_refresh_token', stored.refreshToken);
      localStorage.setItem('brivan_settings', JSON.stringify(stored.settings));
    },
    { ...tokens, settings },
  );
  await page.reload();
  await page.locator('.main-layout').waitFor({ timeout: 30_000 });
}

/** Signs the real host's page in as a user with the channel as its recent voice channel. */
export const signInHost = (page, account, channel) =>
  signInHostWith(page, account, {
    recentVoiceChannel: { channelId: channel.id, channelName: channel.name, serverId: SQUAD_HQ.id },
  });

/** From anywhere in the app: the recent-channel chip, then the channel's join view. */
export async function openChannel(page, channel) {
  await page.locator('.chip', { hasText: channel.name }).click();
  await page.getByRole('button', { name: 'Join Voice' }).waitFor({ timeout: 30_000 });
}

/** Joins from the channel's join view and waits for the voice view. */
export async function join(page) {
  await page.getByRole('button', { name: 'Join Voice' }).click();
  await page.locator('.voice-view').waitFor({ timeout: 30_000 });
}

/**
 * Chooses an audio device of `kind` ('input' or 'output') by its label in the user panel's
 * popover, once the popover shows it chosen; answers the id the engine gives it here.
 */
export async function chooseDevice(page, kind, label) {
  const button = kind === 'input' ? /^(Mute|Unmute): devices$/ : /^(Deafen|Undeafen): devices$/;
  await page.getByRole('button', { name: button }).click();
  const popover = page.getByRole('dialog', {
    name: kind === 'input' ? 'Input Device' : 'Output Device',
  });
  await popover.locator('.audio-popover__head').click();
  await popover.getByRole('option', { name: label }).click();
  await popover.locator('.audio-popover__device', { hasText: label }).waitFor();
  await page.keyboard.press('Escape');
  return page.evaluate(
    async ({ wanted, deviceKind }) =>
      (await navigator.mediaDevices.enumerateDevices()).find(
        (d) => d.kind === deviceKind && d.label === wanted,
      )?.deviceId,
    { wanted: label, deviceKind: `audio${kind}` },
  );
}

/**
 * Waits until the page receives audio energy, then until more of it arrives (the sound keeps
 * coming, not a single burst), and answers how much arrived in between.
 */
export async function hearsSomeone(page) {
  const first = await waitUntil(
    async () => {
      const now = await inboundAudio(page);
      return now.energy > 0 && now;
    },
    'inbound audio energy',
    SLOW,
  );
  const later = await waitUntil(
    async () => {
      const now = await inboundAudio(page);
      return now.energy > first.energy && now;
    },
    'more inbound audio energy',
    SLOW,
  );
  return { gain: later.energy - first.energy, pairs: later.pairs };
}

/**
 * A page script whose microphone fails with the error named in `window.__micFails` (at first
 * `failsWith`; null: it works); every device id asked for is kept in `window.__micAsked`.
 */
export const watchedMicrophone = (failsWith) => `(() => {
  const media = navigator.mediaDevices;
  if (!media || media.__watched) return;
  media.__watched = true;
  window.__micFails = ${JSON.stringify(failsWith)};
  window.__micAsked = [];
  const real = media.getUserMedia.bind(media);
  media.getUserMedia = (constraints) => {
    if (!constraints?.audio) return real(constraints);
    window.__micAsked.push(constraints.audio.deviceId?.exact ?? 'default');
    if (window.__micFails) return Promise.reject(new DOMException('no microphone', window.__micFails));
    return real(constraints);
  };
})();`;
