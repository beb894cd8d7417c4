// Ways back into a server, with a second member posting through the API: the server opened again
// after leaving it for home before its channels answered, left and joined again through the Join
// Server form, and after the realtime connection dropped. Each time the dashboard shows the
// channels (never "No channels found") and the other member's message and board post arrive live.
import assert from 'node:assert/strict';
import { freshAccount, inRoom, ok, sharedServer } from './support/chat.mjs';
import { signedIn } from './support/accounts.mjs';
import { screenshot, test } from './support/harness.mjs';

const rail = (page) => page.getByRole('navigation', { name: 'Servers' });
const railServer = (page, name) =>
  rail(page).getByRole('list', { name: 'SUNUCULAR' }).getByRole('button', { name, exact: true });
const card = (page, name) => page.getByRole('group', { name, exact: true });

/** Holds the page's next request to `path` until `release` is called; `asked` is when it went out. */
async function holdNext(page, url) {
  let asked;
  let release;
  const sent = new Promise((resolve) => (asked = resolve));
  const gate = new Promise((resolve) => (release = resolve));
  await page.route(
    url,
    async (route) => {
      asked();
      await gate;
      await route.continue();
    },
    { times: 1 },
  );
  return { sent, release };
}

test('a server opened again after leaving mid-load, rejoined, and reconnected shows its channels and hears its members live', async ({
  page,
  context,
  baseUrl,
}) => {
  const owner = await freshAccount('host');
  const member = await freshAccount('back');
  const shared = await sharedServer(owner, [member], `Back ${Date.now().toString(36)}`);
  const { server, channel } = shared;
  const board = await ok(
    'POST',
    `/api/v1/servers/${server.id}/channels`,
    { name: 'notes', type: 'BOARD' },
    owner.token,
  );
  let serial = 0;
  /** The owner posts a message and a board post; the member's dashboard shows both live. */
  async function hearsTheOwner(where) {
    serial += 1;
    await inRoom(member, channel.id);
    await inRoom(member, board.id);
    const said = `${where}: message ${serial}`;
    await ok('POST', `/api/v1/channels/${channel.id}/messages`, { content: said }, owner.token);
    await card(page, channel.name).getByText(said).waitFor({ timeout: 15000 });
    const posted = `${where}: post ${serial}`;
    const { id } = await ok(
      'POST',
      `/api/v1/servers/${server.id}/channels/${board.id}/board`,
      { type: 'TEXT', title: posted, content: posted },
      owner.token,
    );
    await card(page, board.name).getByText(posted).first().waitFor({ timeout: 15000 });
    // One post per board card: the next round shows its own.
    await ok(
      'DELETE',
      `/api/v1/servers/${server.id}/channels/${board.id}/board/${id}`,
      undefined,
      owner.token,
    );
    await card(page, board.name).getByText(posted).first().waitFor({ state: 'detached' });
  }

  await signedIn(page, context, baseUrl, member);

  // Opened, left for home before the channels answered, opened again.
  const channels = `**/api/v1/servers/${server.id}/channels`;
  const held = await holdNext(page, channels);
  await railServer(page, server.name).click();
  await held.sent;
  await page.getByText('Loading...').first().waitFor();
  await rail(page).getByRole('button', { name: 'Brivan' }).click();
  await page.locator('.server-dashboard').waitFor({ state: 'detached' });
  const answered = page.waitForResponse((r) => r.url().endsWith(`/servers/${server.id}/channels`));
  held.release();
  await answered;
  await railServer(page, server.name).click();
  await card(page, channel.name).waitFor();
  await page.locator('.member-list').getByText(owner.username).waitFor();
  await hearsTheOwner('reselected');

  // Left from the rail, then joined again through the Join Server form.
  await railServer(page, server.name).click({ button: 'right' });
  await page.getByRole('menuitem', { name: 'Leave Server' }).click();
  await railServer(page, server.name).waitFor({ state: 'detached' });
  await rail(page).getByRole('button', { name: 'Create Server' }).click();
  await page.getByRole('tab', { name: 'Join Server' }).click();
  await page.getByLabel('Invite Code or Link').fill(server.inviteCode);
  await page.getByRole('button', { name: 'Look Up' }).click();
  await page
    .getByRole('region', { name: server.name })
    .getByRole('button', { name: 'Join Server' })
    .click();
  await page.getByText(`Joined ${server.name}!`).waitFor();
  await railServer(page, server.name).click();
  await card(page, channel.name).waitFor();
  await page.locator('.member-list').getByText(owner.username).waitFor();
  await hearsTheOwner('rejoined');
  await screenshot(page, 'server-rejoined');

  // The connection drops and comes back.
  await ok('POST', '/__test/realtime/drop', {});
  await hearsTheOwner('reconnected');
  assert.equal(await page.getByText('No channels found').count(), 0);
});
