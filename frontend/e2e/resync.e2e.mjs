// What a page does not hear while it is not listening reaches it afterwards: messages said during
// a drop of the realtime connection, the unread marks of the channels they went to, a board post
// made while the dashboard was not shown, and the statuses a friend chooses, in every list.
import assert from 'node:assert/strict';
import { launchBrowser } from './support/browser.mjs';
import {
  SLOW,
  freshAccount,
  inRoom,
  ok,
  openServer,
  sharedServer,
  socketsOf,
} from './support/chat.mjs';
import { screenshot, test, waitUntil } from './support/harness.mjs';
import { storeSessionBeforeLoad } from './support/session.mjs';

const LONG = { timeout: 15000 };
const RECONNECTING = /^(Reconnecting…|Yeniden bağlanıyor…)$/;
const ONLINE = /^(Online|Çevrimiçi)$/;

const say = (account, channelId, content) =>
  ok('POST', `/api/v1/channels/${channelId}/messages`, { content }, account.token);

const card = (page, name) => page.getByRole('group', { name, exact: true });

test('messages said during a drop show once after the reconnect, with unread marks; the panel says it is reconnecting', async ({
  page,
  context,
  baseUrl,
}) => {
  const keeper = await freshAccount('keeper');
  const caller = await freshAccount('caller');
  const shared = await sharedServer(keeper, [caller]);
  const elsewhere = await ok(
    'POST',
    `/api/v1/servers/${shared.server.id}/channels`,
    { name: 'elsewhere', type: 'TEXT' },
    keeper.token,
  );
  await say(caller, elsewhere.id, 'said before');

  // The keeper's dashboard holds both rooms and shows what each channel holds.
  await openServer(page, context, baseUrl, keeper, shared.server);
  await card(page, 'elsewhere').getByText('said before').waitFor(LONG);
  await inRoom(keeper, elsewhere.id);
  const status = page.locator('.user-panel__status');
  await status.filter({ hasText: ONLINE }).waitFor(LONG);

  await ok('POST', '/__test/realtime/drop', { down: true });
  try {
    await waitUntil(async () => (await socketsOf(keeper)).length === 0, 'the drop', SLOW);
    await status.filter({ hasText: RECONNECTING }).waitFor(LONG);
    await screenshot(page, 'resync-reconnecting');
    await say(caller, shared.channel.id, 'said while away');
    await say(caller, elsewhere.id, 'said elsewhere');
  } finally {
    await ok('POST', '/__test/realtime/up');
  }
  await status.filter({ hasText: ONLINE }).waitFor(LONG);

  // The open channel's card gets its message; the other one's card is marked unread.
  await card(page, shared.channel.name).getByText('said while away').waitFor(LONG);
  const other = card(page, 'elsewhere');
  await other.getByText('said elsewhere').waitFor(LONG);
  await other.locator('.channel-card__badge').filter({ hasText: /^1$/ }).waitFor(LONG);

  // Opened full size, the channel lists the message once.
  await page.getByRole('button', { name: `Büyüt ${shared.channel.name}` }).click();
  await page.getByRole('heading', { name: `# ${shared.channel.name}` }).waitFor();
  const rows = page.locator('.message-text', { hasText: 'said while away' });
  await rows.first().waitFor(LONG);
  await say(caller, shared.channel.id, 'said after');
  await page.locator('.message-text', { hasText: 'said after' }).waitFor(LONG);
  assert.equal(await rows.count(), 1);
  await screenshot(page, 'resync-after-drop');
});

test('a board post made while the member had a channel open full size shows on their return', async ({
  page,
  context,
  baseUrl,
}) => {
  const owner = await freshAccount('boardowner');
  const member = await freshAccount('boardmember');
  const shared = await sharedServer(owner, [member]);
  const board = await ok(
    'POST',
    `/api/v1/servers/${shared.server.id}/channels`,
    { name: 'plans', type: 'BOARD' },
    owner.token,
  );

  await openServer(page, context, baseUrl, member, shared.server);
  await card(page, 'plans').getByText('Henüz post yok').waitFor(LONG);
  await page.getByRole('button', { name: `Büyüt ${shared.channel.name}` }).click();
  await page.getByRole('heading', { name: `# ${shared.channel.name}` }).waitFor();
  await waitUntil(
    async () => !(await socketsOf(member))[0]?.rooms.includes(`channel:${board.id}`),
    'the board room let go while the chat is full size',
    SLOW,
  );

  await ok(
    'POST',
    `/api/v1/servers/${shared.server.id}/channels/${board.id}/board`,
    { type: 'TEXT', title: 'Raid', content: 'Saturday at nine' },
    owner.token,
  );
  await page.getByRole('button', { name: /^(Back|Geri)$/ }).click();
  await card(page, 'plans').getByText('Saturday at nine').waitFor(LONG);
  assert.equal(await card(page, 'plans').getByText('Henüz post yok').count(), 0);
});

test('a friend who chooses Idle, then Do Not Disturb, shows so in Active Now and the member list alike', async ({
  page,
  context,
  baseUrl,
}) => {
  const chooser = await freshAccount('chooser');
  const watcher = await freshAccount('watcher');
  await ok('POST', '/__test/friends', { a: chooser.email, b: watcher.email });
  const shared = await sharedServer(chooser, [watcher]);
  const second = await launchBrowser();
  try {
    const mine = second.context.pages()[0] ?? (await second.context.newPage());
    await storeSessionBeforeLoad(second.context, chooser);
    await mine.goto(`${baseUrl}/`);
    await mine.locator('.main-layout').waitFor();

    await storeSessionBeforeLoad(context, watcher);
    await page.goto(`${baseUrl}/`);
    const activeNow = page.locator('.active-now__row', { hasText: chooser.username });
    await activeNow.locator('.avatar__status--online').waitFor(LONG);

    const choose = async (label) => {
      if ((await mine.locator('.own-profile__status').count()) === 0)
        await mine.locator('.user-panel__identity').click();
      await mine.locator('.own-profile__status', { hasText: label }).click();
    };
    await choose(/^(Idle|Boşta)$/);
    await activeNow.locator('.avatar__status--idle').waitFor(LONG);

    await page
      .getByRole('navigation', { name: 'Servers' })
      .getByRole('button', { name: shared.server.name, exact: true })
      .click();
    const member = page.locator('.member-row', { hasText: chooser.username });
    await member.locator('.avatar__status--idle').waitFor(LONG);

    await choose(/^(Do Not Disturb|Rahatsız Etmeyin)$/);
    await member.locator('.avatar__status--do_not_disturb').waitFor(LONG);
    await page.getByRole('button', { name: 'Brivan', exact: true }).click();
    await activeNow.locator('.avatar__status--do_not_disturb').waitFor(LONG);
    await screenshot(page, 'resync-presence');
  } finally {
    await second.close();
  }
});
