// Screen share and voice merge on the real media server, two users in two Chromium browsers:
// a share through the browser's picker watched in the floating window and in the voice view,
// and two servers' rooms merged by vote and parted again.
import assert from 'node:assert/strict';
import { screenshot, test, waitUntil } from '../support/harness.mjs';
import { ok } from '../support/accounts.mjs';
import {
  DEMO,
  MIRA,
  SLOW,
  SQUAD_HQ,
  hearsSomeone,
  join,
  openAsUser,
  openChannel,
} from './support/voiceApp.mjs';

const { lobby } = SQUAD_HQ;
const LOUNGE = {
  serverId: 's-lounge',
  name: 'Brivan Lounge',
  voice: { id: 'c-lounge-voice', name: 'Lounge' },
};
const participants = async () => (await ok('GET', '/__test/voice')).participants;

/** The decoded size and count of the page's inbound video streams. */
const inboundVideo = (page) =>
  page.evaluate(async () => {
    const out = [];
    for (const pc of window.__peerConnections ?? []) {
      if (pc.connectionState === 'closed') continue;
      for (const s of (await pc.getStats()).values()) {
        if (s.type === 'inbound-rtp' && s.kind === 'video' && s.framesDecoded > 0) {
          out.push({ width: s.frameWidth, height: s.frameHeight, decoded: s.framesDecoded });
        }
      }
    }
    return out;
  });

test('a share through the browser picker: the toast, the offer, the floating window and the view', async ({
  context,
  baseUrl,
  openBrowser,
}) => {
  const demo = (await openAsUser(context, baseUrl, DEMO, lobby)).page;
  const mira = (await openAsUser(await openBrowser(), baseUrl, MIRA, lobby)).page;
  for (const page of [demo, mira]) {
    await openChannel(page, lobby);
    await join(page);
  }
  await waitUntil(async () => (await participants())[lobby.id]?.length === 2, 'both listed', SLOW);
  // Mira looks at the server, not at the voice view.
  await mira.locator('.voice-view').getByRole('button', { name: /back/i }).first().click();
  await mira.locator('.voice-view').waitFor({ state: 'detached' });

  await demo.locator('.voice-bar').getByRole('button', { name: 'Share Screen' }).click();
  const picker = demo.getByRole('dialog', { name: 'Screen Share' });
  await picker.getByText('Paylaş butonuna bastığınızda', { exact: false }).waitFor();
  assert.equal(
    await picker.getByRole('button', { name: '1080p 30fps' }).getAttribute('aria-pressed'),
    'true',
  );
  assert.ok(
    await picker.getByRole('button', { name: /1080p 60fps/ }).isDisabled(),
    'above the channel’s 30 fps',
  );
  await picker.getByText('Orbels').waitFor();
  await picker.getByRole('button', { name: 'Share', exact: true }).click();
  await demo
    .getByTestId('own-share-preview')
    .getByText('Paylasimi Durdur')
    .waitFor({ timeout: 30_000 });

  await mira
    .locator('.toast__message', { hasText: 'Demo ekran paylaşıyor' })
    .waitFor({ timeout: 30_000 });
  await mira.getByRole('button', { name: 'Izle' }).click();
  await mira.getByTestId('share-pip').waitFor();
  const decoded = await waitUntil(
    async () => (await inboundVideo(mira)).find((v) => v.width === 1920 && v.height === 1080),
    'decoded frames at the preset’s 1920 × 1080',
    SLOW,
  );
  assert.ok(decoded.decoded > 0);
  await screenshot(mira, 'screen-share-pip');

  // "Tam Ekran" opens the voice view with the share large, not the participants.
  await mira.getByTestId('share-pip').hover();
  await mira.getByTestId('share-pip').getByRole('button', { name: 'Tam Ekran' }).click();
  await mira.locator('.voice-view').waitFor({ timeout: 30_000 });
  await mira.locator(`.share-view__tile[data-identity="${DEMO.id}"] video`).waitFor();
  assert.equal(await mira.getByRole('button', { name: 'Katil' }).count(), 0);
  await screenshot(mira, 'screen-share-view');

  await demo.getByRole('button', { name: 'Paylasimi Durdur' }).click();
  await mira.locator('.share-view__tile').waitFor({ state: 'detached', timeout: 30_000 });
});

test('from home, the share offer is clear of its notice and its window opens the share large', async ({
  context,
  baseUrl,
  openBrowser,
}) => {
  const demo = (await openAsUser(context, baseUrl, DEMO, lobby)).page;
  const mira = (await openAsUser(await openBrowser(), baseUrl, MIRA, lobby)).page;
  for (const page of [demo, mira]) {
    await openChannel(page, lobby);
    await join(page);
  }
  await mira.getByRole('button', { name: 'Brivan', exact: true }).click();
  await mira.locator('.voice-view').waitFor({ state: 'detached' });

  await demo.locator('.voice-bar').getByRole('button', { name: 'Share Screen' }).click();
  const picker = demo.getByRole('dialog', { name: 'Screen Share' });
  await picker.getByRole('button', { name: 'Share', exact: true }).click();

  // The notice and the offer are both up; the offer's buttons take the pointer.
  const notice = mira.locator('.toast', { hasText: 'Demo ekran paylaşıyor' });
  await notice.waitFor({ timeout: 30_000 });
  const offer = mira.locator('.share-offer');
  const [a, b] = [await notice.boundingBox(), await offer.boundingBox()];
  const overlap =
    a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  assert.ok(!overlap, `the notice ${JSON.stringify(a)} leaves the offer ${JSON.stringify(b)} free`);
  await offer.getByRole('button', { name: 'Izle' }).click();

  // A double click on the window, from home: the channel's voice view, the share large.
  await mira.getByTestId('share-pip').dblclick();
  await mira.locator('.voice-view').waitFor({ timeout: 30_000 });
  await mira.locator(`.share-view__tile[data-identity="${DEMO.id}"] video`).waitFor();
  assert.match(new URL(mira.url()).pathname, /^\/channels/);
  await screenshot(mira, 'screen-share-from-home');
});

/** Demo in Squad HQ's lobby, Mira in the Lounge's room; Mira looks at Squad HQ's channels. */
async function roomsOfTwoServers({ context, baseUrl, openBrowser }) {
  const demo = (await openAsUser(context, baseUrl, DEMO, lobby)).page;
  const mira = (await openAsUser(await openBrowser(), baseUrl, MIRA, LOUNGE.voice, LOUNGE.serverId))
    .page;
  await openChannel(demo, lobby);
  await join(demo);
  await openChannel(mira, LOUNGE.voice);
  await join(mira);
  await waitUntil(
    async () => {
      const lists = await participants();
      return lists[lobby.id]?.length === 1 && lists[LOUNGE.voice.id]?.length === 1;
    },
    'one user in each room',
    SLOW,
  );
  await mira
    .getByRole('navigation', { name: 'Servers' })
    .getByRole('button', { name: 'Squad HQ', exact: true })
    .click();
  return { demo, mira };
}

/** Mira asks Squad HQ's lobby to merge with her room, through the channel menu. */
async function askToMerge(mira) {
  await mira
    .locator('.server-dashboard__body')
    .getByRole('group', { name: lobby.name, exact: true })
    .click({ button: 'right' });
  await mira.getByRole('menuitem', { name: 'Merge Voice Channel' }).click();
  const dialog = mira.getByRole('dialog', { name: 'Merge Voice Channel' });
  await dialog.getByRole('button', { name: new RegExp(`^${lobby.name}`) }).click();
  await dialog.getByRole('button', { name: 'Send Merge Request' }).click();
  await dialog.getByText('Vote sent, waiting for result...').waitFor();
  await mira.keyboard.press('Escape');
}

const voteBanner = (page) => page.getByRole('alertdialog', { name: 'Mira' });

test('two servers’ rooms merge by vote, hear each other in one room, and part again', async (fixtures) => {
  const { demo, mira } = await roomsOfTwoServers(fixtures);
  await askToMerge(mira);
  await mira.getByText('Oylama bekleniyor...').waitFor();
  await voteBanner(demo).getByText('Mira wants to merge voice channels').waitFor();
  await voteBanner(demo).getByText('0/1 accepted').waitFor();
  await screenshot(demo, 'voice-merge-vote');
  await voteBanner(demo).getByRole('button', { name: 'Accept' }).click();

  // Both land in the merged room: each sees the other's tile and hears them.
  await demo.locator(`.participant-tile[data-identity="${MIRA.id}"]`).waitFor({ timeout: 30_000 });
  for (const page of [demo, mira]) assert.ok((await hearsSomeone(page)).gain > 0);
  await mira.getByText('Merged room').waitFor();

  await mira.getByRole('button', { name: 'End Merge' }).click();
  await mira.getByText('Merged room').waitFor({ state: 'detached', timeout: 30_000 });
  await demo
    .locator(`.participant-tile[data-identity="${MIRA.id}"]`)
    .waitFor({ state: 'detached', timeout: 30_000 });
  await demo.locator(`.participant-tile[data-identity="${DEMO.id}"]`).waitFor({ timeout: 30_000 });
  const lists = await participants();
  assert.deepEqual([lists[lobby.id], lists[LOUNGE.voice.id]], [[DEMO.id], [MIRA.id]]);
});

test('a rejection and an expiry show their toasts; a cancelled request never starts', async (fixtures) => {
  const { demo, mira } = await roomsOfTwoServers(fixtures);
  await askToMerge(mira);
  await voteBanner(demo).getByRole('button', { name: 'Reject' }).click();
  await mira.getByText('Birleştirme isteği reddedildi').waitFor();

  await ok('POST', '/__test/voice-merge', { voteMs: 1500 });
  await askToMerge(mira);
  await mira.getByText('Birleştirme isteği zaman aşımına uğradı').waitFor({ timeout: 30_000 });
  await voteBanner(demo).waitFor({ state: 'detached' });

  await ok('POST', '/__test/voice-merge', { voteMs: null });
  await askToMerge(mira);
  await voteBanner(demo).waitFor();
  await mira.getByRole('button', { name: 'İsteği İptal Et' }).click();
  await voteBanner(demo).waitFor({ state: 'detached', timeout: 30_000 });
  assert.deepEqual((await ok('GET', '/__test/voice-merge')).merges, []);
  assert.equal(await demo.getByText('Merged room').count(), 0);
});
