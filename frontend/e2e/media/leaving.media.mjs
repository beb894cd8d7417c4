// Leaving ends what was joined, on the real media server: a member removed from the server is
// out of its room for the others and stays out with the token held before; the desktop app's
// Quit and an ending signal end the direct call and leave the room before the app goes; a page
// whose process was killed in a room says so, and the others stop listing the user; a killed
// app that comes back and joins again is listed on every side.
import assert from 'node:assert/strict';
import { screenshot, test, waitUntil } from '../support/harness.mjs';
import { freshAccount, ok } from '../support/accounts.mjs';
import { attachAppPage, chooseTrayItem, startDesktop } from '../support/host.mjs';
import { signInTokens } from '../support/session.mjs';
import { callButton, callRoomIdentities, openDm, ringing, roomHolds } from './support/callApp.mjs';
import { launchMediaHost } from './support/mediaHost.mjs';
import {
  DEMO,
  MIRA,
  SLOW,
  SQUAD_HQ,
  join,
  openAsUser,
  openChannel,
  signInHost,
} from './support/voiceApp.mjs';

const { lobby } = SQUAD_HQ;
const voiceArea = () => ok('GET', '/__test/voice');
const listed = async () => (await voiceArea()).participants[lobby.id] ?? [];
const inMediaRoom = async () =>
  (await ok('GET', `/__test/voice/room/${lobby.id}`)).participants.sort();
const tile = (page, account) => page.locator(`.participant-tile[data-identity="${account.id}"]`);
const same = (a, b) => JSON.stringify([...a].sort()) === JSON.stringify([...b].sort());

/** Waits for `check` until `ms` have passed since the wait began; a deadline, not a measure. */
async function within(ms, check, what) {
  const deadline = Date.now() + ms;
  for (;;) {
    if (await check()) return;
    if (Date.now() > deadline) throw new Error(`not within ${ms} ms: ${what}`);
    await new Promise((r) => setTimeout(r, 25));
  }
}

/** The others no longer have the user: not listed, not in the media room, no tile on `page`. */
const goneFor = (page, account) => async () =>
  !(await listed()).includes(account.id) &&
  !(await inMediaRoom()).includes(account.id) &&
  (await tile(page, account).count()) === 0;

/** Both listed and both tiles shown on both pages. */
async function bothListed(host, mira) {
  await waitUntil(async () => same(await listed(), [DEMO.id, MIRA.id]), 'both listed', SLOW);
  await tile(mira, DEMO).waitFor({ timeout: 30_000 });
  await tile(host, MIRA).waitFor({ timeout: 30_000 });
}

/** Mira in the lobby from a Chromium browser of her own. */
async function miraInLobby({ baseUrl, openBrowser }) {
  const { page } = await openAsUser(await openBrowser(), baseUrl, MIRA, lobby);
  await openChannel(page, lobby);
  await join(page);
  return page;
}

/** The media host on a desktop of the test's own (with a tray when asked). */
async function mediaHost(cleanup, { tray = false } = {}) {
  const desktop = await startDesktop({ tray });
  cleanup(() => desktop.stop());
  const launch = async () => {
    const host = await launchMediaHost(desktop);
    cleanup(() => host.stop());
    return host;
  };
  return { desktop, launch };
}

/** The host's Demo in the lobby. */
async function hostInLobby(host) {
  await signInHost(host.page, DEMO, lobby);
  await openChannel(host.page, lobby);
  await join(host.page);
}

test('members removed from the server are out of its room and cannot come back with an old token', async ({
  context,
  baseUrl,
  devUrl,
  openBrowser,
}) => {
  const demo = (await openAsUser(context, baseUrl, DEMO, lobby)).page;
  await openChannel(demo, lobby);
  await join(demo);
  const mira = await miraInLobby({ baseUrl, openBrowser });
  // Kai is in the room from a bare page that only holds the media connection: nothing of the
  // app takes it out, only the server can.
  const kai = await freshAccount('kai');
  await ok('POST', '/api/v1/invites/SQUADHQ1/join', {}, kai.tokens.accessToken);
  const kaiToken = await ok(
    'POST',
    '/api/v1/voice/token',
    { channelId: lobby.id },
    kai.tokens.accessToken,
  );
  await ok('POST', `/api/v1/voice/channels/${lobby.id}/join`, {}, kai.tokens.accessToken);
  const bare = await (await openBrowser()).newPage();
  await bare.goto(`${devUrl}/e2e/media/pages/bare-room.html`);
  await bare.waitForFunction(() => window.pageReady === true, null, { timeout: 60_000 });
  const enter = () =>
    bare.evaluate((t) => window.joinRoom(t).catch(() => {}), {
      url: kaiToken.url,
      token: kaiToken.token,
    });
  await enter();
  await tile(mira, DEMO).waitFor({ timeout: 30_000 });
  await waitUntil(async () => (await inMediaRoom()).includes(kai.id), 'Kai in the room', SLOW);

  const owner = await signInTokens(MIRA);
  for (const account of [DEMO, kai]) {
    await ok('POST', `/api/v1/servers/${SQUAD_HQ.id}/kick/${account.id}`, {}, owner.accessToken);
  }
  await within(5_000, goneFor(mira, DEMO), 'the kicked app user gone for the others');
  await within(5_000, goneFor(mira, kai), 'the kicked bare connection gone for the others');
  await demo.locator('.voice-view').waitFor({ state: 'detached', timeout: 5_000 });
  assert.equal(await demo.locator('.voice-island').count(), 0, 'no room left on the kicked page');

  // The token Kai held from before the kick opens the media room once more: put out again.
  const since = (await voiceArea()).webhooks.length;
  await enter();
  await waitUntil(
    async () =>
      (await voiceArea()).webhooks
        .slice(since)
        .some((w) => w.event === 'participant_joined' && w.identity === kai.id),
    'the old token’s connection seen',
    SLOW,
  );
  await within(5_000, goneFor(mira, kai), 'the old token’s connection put out');
});

test('Quit and SIGTERM of the desktop app end its call and its room for the other side', async ({
  baseUrl,
  openBrowser,
  cleanup,
}) => {
  const { desktop, launch } = await mediaHost(cleanup, { tray: true });
  const mira = await miraInLobby({ baseUrl, openBrowser });

  for (const end of ['the tray’s Quit', 'SIGTERM']) {
    const host = await launch();
    await signInHost(host.page, DEMO, lobby);
    // The host calls Mira, who answers from the room; then the host joins the room too.
    await openDm(host.page, MIRA.name);
    await callButton(host.page).click();
    await ringing(mira).getByRole('button', { name: 'Accept' }).click({ timeout: 30_000 });
    await roomHolds([DEMO.id, MIRA.id]);
    await host.page
      .locator('.server-rail')
      .getByRole('button', { name: 'Brivan', exact: true })
      .click();
    await openChannel(host.page, lobby);
    await join(host.page);
    await bothListed(host.page, mira);

    if (end === 'SIGTERM') host.proc.kill('SIGTERM');
    else await chooseTrayItem(desktop, 1);
    // The app says it leaves before it ends (about a second here); a departure left to the
    // server's time-outs took 17–20 s. The deadline holds on two loaded cores.
    await within(5_000, goneFor(mira, DEMO), `${end}: out of the room for the other side`);
    await within(
      5_000,
      async () => (await callRoomIdentities()).length === 0,
      `${end}: the call ended for the other side`,
    );
    assert.deepEqual(await host.exited, { code: 0, signal: null }, `${end} ends with 0`);
  }
});

/** The engine processes that render the host's pages, as its debugger lists them. */
async function rendererPids(host) {
  const cdp = await host.browser.newBrowserCDPSession();
  try {
    const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
    return processInfo.filter((p) => p.type === 'renderer').map((p) => p.id);
  } finally {
    await cdp.detach().catch(() => {});
  }
}

test('a page killed in a room says it left, the others stop listing the user, and a rejoin is listed', async ({
  baseUrl,
  openBrowser,
  cleanup,
}) => {
  const { launch } = await mediaHost(cleanup);
  const host = await launch();
  await hostInLobby(host);
  const mira = await miraInLobby({ baseUrl, openBrowser });
  await bothListed(host.page, mira);

  const renderers = await rendererPids(host);
  assert.ok(renderers.length > 0, 'the page’s process found');
  for (const pid of renderers) process.kill(pid, 'SIGKILL');
  await within(10_000, goneFor(mira, DEMO), 'the killed page’s user gone for the others');

  // The host loads the page again; a connection of its own reaches the new one.
  const again = await attachAppPage(`http://127.0.0.1:${host.port}`);
  cleanup(() => again.browser.close());
  const page = again.page;
  const notice = page.getByRole('status').filter({ hasText: 'you have left the room' });
  await notice.getByText(lobby.name).waitFor({ timeout: 30_000 });
  await screenshot(page, 'voice-room-left-when-the-page-ended');
  await notice.getByRole('button', { name: 'Join again' }).click();
  await page.locator('.voice-view').waitFor({ timeout: 30_000 });
  await bothListed(page, mira);
});

test('an app killed in a room that comes back and joins again is listed on every side', async ({
  baseUrl,
  openBrowser,
  cleanup,
}) => {
  const { launch } = await mediaHost(cleanup);
  const first = await launch();
  await hostInLobby(first);
  const mira = await miraInLobby({ baseUrl, openBrowser });
  await bothListed(first.page, mira);
  const joined = (await voiceArea()).webhooks.filter(
    (w) => w.event === 'participant_joined' && w.identity === DEMO.id && w.room === lobby.id,
  );
  const old = joined.at(-1).sid;

  first.proc.kill('SIGKILL');
  await first.exited;
  const second = await launch();
  await hostInLobby(second);
  // However the old connection's end and the new join arrive, the new join holds.
  await waitUntil(
    async () =>
      (await voiceArea()).webhooks.some((w) => w.sid === old && w.event !== 'participant_joined'),
    'the old connection’s end',
    SLOW,
  );
  await bothListed(second.page, mira);
  assert.ok(same(await inMediaRoom(), [DEMO.id, MIRA.id]), 'both in the media room');
  assert.ok(same(await listed(), [DEMO.id, MIRA.id]), 'both still listed');
});
