// Servers with two (and three) real users in their own browsers: creating a server,
// a one-use invite link joined from the form, presence in the member list, a friend
// invited by direct message, and the rail's order kept by dragging.
import assert from 'node:assert/strict';
import { launchBrowser } from './support/browser.mjs';
import {
  SLOW,
  call,
  freshAccount,
  ok,
  serverWithGuest,
  signedIn,
  socketsOf,
} from './support/accounts.mjs';
import { send } from './support/chat.mjs';
import { signInTokens } from './support/session.mjs';
import { screenshot, test, waitUntil } from './support/harness.mjs';

const memberships = async (account) =>
  ok('GET', `/__test/memberships?email=${encodeURIComponent(account.email)}`);
const rail = (page) => page.getByRole('navigation', { name: 'Servers' });
const railServer = (page, name) =>
  rail(page).getByRole('list', { name: 'SUNUCULAR' }).getByRole('button', { name, exact: true });

async function createServerFromRail(page, name) {
  await rail(page).getByRole('button', { name: 'Create Server' }).click();
  const dialog = page.getByRole('dialog', { name: 'Create Server' });
  await dialog.getByLabel('Server Name').fill(name);
  await dialog.getByRole('button', { name: 'Create', exact: true }).click();
  await dialog.waitFor({ state: 'detached' });
  await railServer(page, name).waitFor();
}

async function lookUpInJoinForm(page, link) {
  await rail(page).getByRole('button', { name: 'Create Server' }).click();
  await page.getByRole('tab', { name: 'Join Server' }).click();
  await page.getByLabel('Invite Code or Link').fill(link);
  await page.getByRole('button', { name: 'Look Up' }).click();
}

const memberGroup = (page, name) =>
  page.locator('.member-list').getByRole('region', { name, exact: true });

test('a one-use link: created, previewed and joined; presence follows live; a third join is refused', async ({
  page,
  context,
  baseUrl,
}) => {
  const owner = await freshAccount('own');
  const guest = await freshAccount('guest');
  const late = await freshAccount('late');
  const serverName = `Squad ${Date.now().toString(36)}`;

  await signedIn(page, context, baseUrl, owner);
  await createServerFromRail(page, serverName);

  // The owner makes a link that works once.
  await railServer(page, serverName).click({ button: 'right' });
  await page.getByRole('menuitem', { name: 'Create Invite' }).click();
  const invite = page.getByRole('dialog', { name: `Invite to ${serverName}` });
  await invite.getByLabel('Max Uses').selectOption('1');
  await invite.getByRole('button', { name: 'Create Invite Link' }).click();
  const link = await invite.getByRole('textbox', { name: 'Create Invite Link' }).inputValue();
  assert.match(link, /\/invite\/[A-Za-z0-9]{6,10}$/);
  await invite.getByRole('button', { name: 'Close' }).click();

  // The guest, in a browser of their own, pastes it, sees the preview and joins.
  const second = await launchBrowser();
  try {
    const guestPage = second.context.pages()[0] ?? (await second.context.newPage());
    await signedIn(guestPage, second.context, baseUrl, guest);
    await lookUpInJoinForm(guestPage, `  ${link}  `);
    const preview = guestPage.getByRole('region', { name: serverName });
    await preview.getByText('1 member', { exact: true }).waitFor();
    await preview.getByRole('button', { name: 'Join Server' }).click();
    await guestPage.getByText(`Joined ${serverName}!`).waitFor();
    await railServer(guestPage, serverName).waitFor();
    assert.equal((await memberships(guest)).length, 1);

    // The owner, after a reload, sees the guest online; closing the guest's app makes it offline.
    await page.reload();
    await page.locator('.main-layout').waitFor();
    await railServer(page, serverName).click();
    await memberGroup(page, 'Online').getByText(guest.username).waitFor();
    await screenshot(page, 'servers-member-online');
  } finally {
    await second.close();
  }
  await memberGroup(page, 'Offline').getByText(guest.username).waitFor({ timeout: 15000 });
  assert.equal(await memberGroup(page, 'Online').getByText(guest.username).count(), 0);

  // A third account gets nothing from the used-up link: the form offers no join, the API refuses.
  const third = await launchBrowser();
  try {
    const latePage = third.context.pages()[0] ?? (await third.context.newPage());
    await signedIn(latePage, third.context, baseUrl, late);
    await lookUpInJoinForm(latePage, link);
    await latePage.getByRole('alert').filter({ hasText: 'Invite expired or invalid' }).waitFor();
    assert.equal(await latePage.getByRole('button', { name: 'Join Server' }).count(), 0);
  } finally {
    await third.close();
  }
  const { accessToken } = await signInTokens(late);
  const code = link.split('/').pop();
  const refused = await call('POST', `/api/v1/invites/${code}/join`, undefined, accessToken);
  assert.deepEqual(
    [refused.status, refused.data.message],
    [410, 'Invite has reached maximum uses'],
  );
  assert.deepEqual(await memberships(late), []);
});

test('an invite sent to a friend arrives as their direct message', async ({
  page,
  context,
  baseUrl,
}) => {
  const owner = await freshAccount('host');
  const friend = await freshAccount('pal');
  await ok('POST', '/__test/friends', { a: owner.email, b: friend.email });
  const serverName = `Friends ${Date.now().toString(36)}`;

  const second = await launchBrowser();
  try {
    const friendPage = second.context.pages()[0] ?? (await second.context.newPage());
    await signedIn(friendPage, second.context, baseUrl, friend);

    await signedIn(page, context, baseUrl, owner);
    await createServerFromRail(page, serverName);
    await railServer(page, serverName).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Create Invite' }).click();
    const invite = page.getByRole('dialog', { name: `Invite to ${serverName}` });
    const row = invite.getByRole('listitem').filter({ hasText: friend.username });
    await row.getByRole('button', { name: 'Invite' }).click();
    await page.getByText(`Invite sent to ${friend.username}`).waitFor();

    // The friend's bell shows the message with its link.
    await friendPage.locator('.bell__badge').filter({ hasText: '1' }).waitFor();
    await friendPage.locator('.bell__button').click();
    const entry = friendPage.locator('.bell__list .notification-item').first();
    await entry.getByText(`Invited you to a server: ${serverName}`, { exact: false }).waitFor();
    assert.match(await entry.textContent(), /\/invite\/[A-Za-z0-9]{6,10}/);
    await screenshot(friendPage, 'servers-friend-invite');
  } finally {
    await second.close();
  }
});

test('the rail shows the stored order first and a drag stores the new one', async ({
  page,
  context,
  baseUrl,
}) => {
  const account = await freshAccount('rail');
  const { accessToken } = await signInTokens(account);
  const ids = {};
  for (const name of ['A', 'B', 'C']) {
    ids[name] = (await ok('POST', '/api/v1/servers', { name, isPublic: true }, accessToken)).id;
  }
  await context.addInitScript(
    (order) => {
      if (!sessionStorage.getItem('e2e-order-stored')) {
        localStorage.setItem('brivan_settings', JSON.stringify({ sidebarServerOrder: order }));
        sessionStorage.setItem('e2e-order-stored', '1');
      }
    },
    [ids.B, 's-gone'],
  );
  await signedIn(page, context, baseUrl, account);

  const names = () =>
    rail(page)
      .getByRole('list', { name: 'SUNUCULAR' })
      .getByRole('button')
      .evaluateAll((buttons) => buttons.map((b) => b.getAttribute('aria-label')));
  await waitUntil(async () => (await names()).length === 3, 'the three servers');
  assert.deepEqual(await names(), ['B', 'A', 'C']);
  // Nothing may cover the rail while the pointer moves (the start-up splash fades first).
  await page.waitForFunction(() => {
    const icon = document.querySelector('[data-server-id] button');
    if (!icon) return false;
    const r = icon.getBoundingClientRect();
    return document
      .elementFromPoint(r.x + r.width / 2, r.y + r.height / 2)
      ?.closest('.server-rail');
  });

  const box = async (name) => {
    const b = await railServer(page, name).boundingBox();
    return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
  };
  const from = await box('C');
  const to = await box('A');
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let step = 1; step <= 12; step += 1) {
    await page.mouse.move(from.x, from.y + ((to.y - 6 - from.y) * step) / 12);
  }
  await page.locator('.server-rail__drag-tile').waitFor();
  await page.mouse.up();

  await waitUntil(async () => (await names()).join() === 'B,C,A', 'the new order');
  const stored = await page.evaluate(
    () => JSON.parse(localStorage.getItem('brivan_settings') ?? '{}').sidebarServerOrder,
  );
  assert.deepEqual(stored, [ids.B, ids.C, ids.A]);
});

test('member lists follow membership: a third member shows at once, a kick takes them off every list', async ({
  page,
  context,
  baseUrl,
}) => {
  const owner = await freshAccount('keep');
  const guest = await freshAccount('stay');
  const third = await freshAccount('new');
  const serverName = `Crew ${Date.now().toString(36)}`;
  const server = await serverWithGuest(owner, guest, serverName);
  const headerCount = (p) => p.locator('.member-list__header .member-list__count');
  const listed = (p, account) => p.locator('.member-list').getByText(account.username);

  const browsers = [await launchBrowser(), await launchBrowser()];
  try {
    const [guestPage, thirdPage] = await Promise.all(
      browsers.map(async (b) => b.context.pages()[0] ?? (await b.context.newPage())),
    );
    await signedIn(page, context, baseUrl, owner);
    await signedIn(guestPage, browsers[0].context, baseUrl, guest);
    for (const [p, other] of [
      [page, guest],
      [guestPage, owner],
    ]) {
      await railServer(p, serverName).click();
      await memberGroup(p, 'Online').getByText(other.username).waitFor();
      await headerCount(p).filter({ hasText: /^2$/ }).waitFor();
    }

    // The third user joins by the invite from the form; both others see them without a reload.
    await signedIn(thirdPage, browsers[1].context, baseUrl, third);
    await lookUpInJoinForm(thirdPage, server.inviteCode);
    await thirdPage.getByRole('button', { name: 'Join Server' }).click();
    await railServer(thirdPage, serverName).waitFor();
    for (const p of [page, guestPage]) {
      await memberGroup(p, 'Online').getByText(third.username).waitFor();
      await headerCount(p).filter({ hasText: /^3$/ }).waitFor();
    }
    await screenshot(guestPage, 'servers-member-joined');

    // The owner kicks them from the settings' member tab: gone from the list panel of both, and
    // the server leaves the kicked user's rail.
    await railServer(page, serverName).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Server Settings' }).click();
    const settings = page.getByRole('dialog', { name: 'Server Settings' });
    await settings
      .getByRole('navigation')
      .getByRole('tab', { name: 'Members', exact: true })
      .click();
    await settings
      .getByRole('listitem', { name: third.username })
      .getByRole('button', { name: 'Kick from Server' })
      .click();
    await settings.getByRole('listitem', { name: third.username }).waitFor({ state: 'detached' });
    await settings.getByRole('button', { name: 'Close' }).click();
    for (const p of [page, guestPage]) {
      await listed(p, third).waitFor({ state: 'detached' });
      await headerCount(p).filter({ hasText: /^2$/ }).waitFor();
    }
    await railServer(thirdPage, serverName).waitFor({ state: 'detached' });
    // The kicked user is told which server removed them, and how.
    await thirdPage.locator('.toast', { hasText: `You were kicked from ${serverName}` }).waitFor();
    assert.deepEqual(await memberships(third), []);
  } finally {
    for (const b of browsers) await b.close();
  }
});

test('a plain member is offered only what the role allows: a read-only overview, no pin or unpin', async ({
  page,
  context,
  baseUrl,
}) => {
  const owner = await freshAccount('boss');
  const guest = await freshAccount('plain');
  const serverName = `Alpha ${Date.now().toString(36)}`;
  const server = await serverWithGuest(owner, guest, serverName);
  const channels = await ok(
    'GET',
    `/api/v1/servers/${server.id}/channels`,
    undefined,
    owner.tokens.accessToken,
  );
  const channel = channels.find((c) => c.type === 'TEXT');
  const said = await ok(
    'POST',
    `/api/v1/channels/${channel.id}/messages`,
    { content: 'pinned by the owner' },
    owner.tokens.accessToken,
  );
  await ok('POST', `/api/v1/chat/messages/${said.id}/pin`, undefined, owner.tokens.accessToken);
  await signedIn(page, context, baseUrl, guest);

  await railServer(page, serverName).click({ button: 'right' });
  await page.getByRole('menuitem', { name: 'Server Settings' }).click();
  const settings = page.getByRole('dialog', { name: 'Server Settings' });
  const name = settings.getByLabel('Server Name');
  await name.waitFor();
  assert.equal(await name.isEditable(), false);
  assert.equal(await settings.getByLabel('Description').isEditable(), false);
  assert.equal(await settings.getByTestId('server-icon-input').count(), 0);
  await screenshot(page, 'server-settings-plain-member');
  await settings.getByRole('button', { name: 'Close' }).click();

  await railServer(page, serverName).click();
  await page.getByRole('button', { name: `Büyüt ${channel.name}` }).click();
  const message = page.locator('.channel-chat').getByText('pinned by the owner');
  await message.hover();
  await page.locator('.channel-chat').getByRole('button', { name: 'Reply' }).waitFor();
  assert.equal(
    await page.locator('.channel-chat').getByRole('button', { name: 'Unpin' }).count(),
    0,
  );
  await page.getByRole('button', { name: 'Pinned messages' }).click();
  await page
    .getByRole('complementary', { name: 'Pinned Messages' })
    .getByText('pinned by the owner')
    .waitFor();
  assert.equal(await page.getByRole('button', { name: 'Unpin' }).count(), 0);
});

test("one account in two pages: a server made in one shows in the other, and one's own message is no unread there", async ({
  page,
  context,
  baseUrl,
}) => {
  const me = await freshAccount('twin');
  const friend = await freshAccount('peer');
  const shared = await serverWithGuest(me, friend, `Twins ${Date.now().toString(36)}`);
  const second = await ok(
    'POST',
    `/api/v1/servers/${shared.id}/channels`,
    { name: 'second', type: 'TEXT' },
    me.tokens.accessToken,
  );
  await signedIn(page, context, baseUrl, me);
  const other = await context.newPage();
  try {
    await other.goto(`${baseUrl}/`);
    await other.locator('.main-layout').waitFor();
    await waitUntil(async () => (await socketsOf(me)).length === 2, 'both pages connected', SLOW);

    // Made in the first page, the server is on the second page's rail without a reload.
    const made = `Made ${Date.now().toString(36)}`;
    await createServerFromRail(page, made);
    await railServer(other, made).waitFor();

    // The second page shows the shared server's dashboard; the first writes in "second".
    await railServer(other, shared.name).click();
    const card = other.locator('.channel-card__text', { hasText: 'second' });
    await card.waitFor();
    await railServer(page, shared.name).click();
    await page.getByRole('button', { name: 'Büyüt second' }).click();
    await page.getByRole('heading', { name: '# second' }).waitFor();
    await send(page, 'mine, read already');
    await card.getByText('mine, read already').waitFor();
    await ok(
      'POST',
      `/api/v1/channels/${second.id}/messages`,
      { content: 'theirs, unread' },
      friend.tokens.accessToken,
    );
    await card.getByText('theirs, unread').waitFor();
    // Only the friend's message counts.
    assert.equal(await card.locator('.channel-card__badge').textContent(), '1');
    const railItem = rail(other).locator('.server-rail__item', {
      has: other.getByRole('button', { name: shared.name, exact: true }),
    });
    assert.equal(await railItem.locator('.server-rail__badge').textContent(), '1');
    await screenshot(other, 'servers-twin-page');
  } finally {
    await other.close();
  }
});

test('a banned user is told, and joining again says why it is refused', async ({
  page,
  context,
  baseUrl,
}) => {
  const owner = await freshAccount('banner');
  const guest = await freshAccount('banned');
  const serverName = `Strict ${Date.now().toString(36)}`;
  const server = await serverWithGuest(owner, guest, serverName);
  await signedIn(page, context, baseUrl, guest);
  await railServer(page, serverName).click();
  await page.locator('.channel-card__text').first().waitFor();

  await ok(
    'POST',
    `/api/v1/servers/${server.id}/ban/${guest.id}`,
    undefined,
    owner.tokens.accessToken,
  );
  await page.locator('.toast', { hasText: `You were banned from ${serverName}` }).waitFor();
  await railServer(page, serverName).waitFor({ state: 'detached' });
  // Nothing of the server stays shown: its dashboard is gone with it.
  await page.locator('.channel-card__text').first().waitFor({ state: 'detached' });

  await lookUpInJoinForm(page, server.inviteCode);
  await page.getByRole('button', { name: 'Join Server' }).click();
  const refusal = page.getByRole('dialog').getByRole('alert');
  await refusal.filter({ hasText: 'You are banned from this server' }).waitFor();
  await screenshot(page, 'servers-banned-join');
});

test('a FREE account’s sixth server is refused with the prompt, and "View Plans" shows the plans', async ({
  page,
  context,
  baseUrl,
}) => {
  const account = await freshAccount('sixth');
  const { accessToken } = await signInTokens(account);
  for (let i = 1; i <= 5; i++)
    await ok('POST', '/api/v1/servers', { name: `Own ${i}` }, accessToken);
  await signedIn(page, context, baseUrl, account);
  await page
    .getByRole('navigation', { name: 'Servers' })
    .getByRole('button', { name: 'Create Server' })
    .click();
  const create = page.getByRole('dialog', { name: 'Create Server' });
  await create.getByLabel('Server Name').fill('One too many');
  await create.getByRole('button', { name: 'Create', exact: true }).click();
  const prompt = page.getByRole('dialog', { name: 'Limit Reached' });
  await prompt.waitFor();
  assert.equal(
    (await prompt.locator('.upgrade-prompt__box').innerText()).replace(/\s+/g, ' '),
    'Servers you own CURRENT PLAN 5 ORBELS 10',
  );
  await screenshot(page, 'sixth-server-prompt');
  await prompt.getByRole('button', { name: 'View Plans' }).click();
  await create.waitFor({ state: 'detached' });
  await page.getByRole('article', { name: 'Orbels', exact: true }).waitFor();
  const mine = await ok('GET', '/api/v1/servers/my', undefined, accessToken);
  assert.deepEqual(mine.map((s) => s.name).sort(), ['Own 1', 'Own 2', 'Own 3', 'Own 4', 'Own 5']);
});
