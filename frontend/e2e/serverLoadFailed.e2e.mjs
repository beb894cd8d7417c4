// A server whose lists fail to load says so, and loads again on request: through the server's own
// icon in the rail, and through the "Try again" of the failed list. Never an empty list in place
// of a failure.
import assert from 'node:assert/strict';
import { freshAccount, ok, sharedServer } from './support/chat.mjs';
import { signedIn } from './support/accounts.mjs';
import { screenshot, test } from './support/harness.mjs';

const rail = (page) => page.getByRole('navigation', { name: 'Servers' });
const railServer = (page, name) =>
  rail(page).getByRole('list', { name: 'SUNUCULAR' }).getByRole('button', { name, exact: true });
const card = (page, name) => page.getByRole('group', { name, exact: true });
const dashboardAlert = (page) => page.locator('.server-dashboard').getByRole('alert');
const membersAlert = (page) => page.locator('.member-list').getByRole('alert');

/** The page's next request to `url` fails as an unavailable service would answer it. */
const failNext = (page, url) =>
  page.route(url, (route) => route.fulfill({ status: 503, body: '{}' }), { times: 1 });

test('a server whose lists failed says so, and loads them on its icon or on "Try again"', async ({
  page,
  context,
  baseUrl,
}) => {
  const owner = await freshAccount('down');
  const member = await freshAccount('retry');
  const suffix = Date.now().toString(36);
  const first = await sharedServer(owner, [member], `Down ${suffix}`);
  const second = await sharedServer(owner, [member], `Again ${suffix}`);
  await signedIn(page, context, baseUrl, member);

  // Both of the first server's lists fail; its icon, clicked again, loads them.
  const api = (server, list) => `**/api/v1/servers/${server.id}/${list}`;
  await failNext(page, api(first.server, 'members'));
  await failNext(page, api(first.server, 'channels'));
  await railServer(page, first.server.name).click();
  await dashboardAlert(page).getByText('The channels could not be loaded.').waitFor();
  await membersAlert(page).getByText('The members could not be loaded.').waitFor();
  assert.equal(await page.getByText('No channels found').count(), 0);
  assert.equal(await page.locator('.member-list__header .member-list__count').count(), 0);
  await page.locator('.splash').waitFor({ state: 'detached' });
  await screenshot(page, 'server-lists-failed');
  await railServer(page, first.server.name).click();
  await card(page, first.channel.name).waitFor();
  await page.locator('.member-list').getByText(owner.username).waitFor();
  assert.equal(await page.getByRole('alert').count(), 0);

  // The second server's channels fail; the dashboard's "Try again" loads them.
  await failNext(page, api(second.server, 'channels'));
  await railServer(page, second.server.name).click();
  await dashboardAlert(page).getByText('The channels could not be loaded.').waitFor();
  await page.locator('.member-list').getByText(owner.username).waitFor();
  await dashboardAlert(page).getByRole('button', { name: 'Try again' }).click();
  await card(page, second.channel.name).waitFor();
  assert.equal(await dashboardAlert(page).count(), 0);
});

test('a channel whose history failed says so and "Try again" loads it; a server without channels, opened again, says it has none', async ({
  page,
  context,
  baseUrl,
}) => {
  const owner = await freshAccount('hist');
  const member = await freshAccount('histm');
  const suffix = Date.now().toString(36);
  const full = await sharedServer(owner, [member], `History ${suffix}`);
  const bare = await sharedServer(owner, [member], `Bare ${suffix}`);
  await ok(
    'POST',
    `/api/v1/channels/${full.channel.id}/messages`,
    { content: 'said before' },
    owner.token,
  );
  const bareChannels = await ok(
    'GET',
    `/api/v1/servers/${bare.server.id}/channels`,
    undefined,
    owner.token,
  );
  for (const channel of bareChannels)
    await ok(
      'DELETE',
      `/api/v1/servers/${bare.server.id}/channels/${channel.id}`,
      undefined,
      owner.token,
    );
  await signedIn(page, context, baseUrl, member);

  // The channel's history fails to load (the dashboard's few and the chat's first page alike):
  // an error with "Try again", not placeholder rows for good.
  let historyDown = true;
  const history = (url) => url.pathname === `/api/v1/channels/${full.channel.id}/messages`;
  await page.route(history, (route) =>
    historyDown ? route.fulfill({ status: 503, body: '{}' }) : route.continue(),
  );
  await railServer(page, full.server.name).click();
  await page.getByRole('button', { name: `Büyüt ${full.channel.name}` }).click();
  const chat = page.locator('.channel-chat');
  await chat.getByRole('alert').getByText('The messages could not be loaded.').waitFor();
  await screenshot(page, 'channel-history-failed');
  historyDown = false;
  await chat.getByRole('alert').getByRole('button', { name: 'Try again' }).click();
  await chat.getByText('said before').waitFor();
  assert.equal(await chat.getByRole('alert').count(), 0);

  // A server without channels is no loading server: the second visit through home says so too.
  for (let visit = 0; visit < 2; visit += 1) {
    await railServer(page, bare.server.name).click();
    await page.locator('.server-dashboard').getByText('No channels found').waitFor();
    await rail(page).getByRole('button', { name: 'Brivan' }).click();
    await page.locator('.server-dashboard').waitFor({ state: 'detached' });
  }
  await railServer(page, bare.server.name).click();
  await page.locator('.server-dashboard').getByText('No channels found').waitFor();
  assert.equal(await page.locator('.server-dashboard__loading').count(), 0);
});
