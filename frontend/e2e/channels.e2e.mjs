// Shaping a server with two real users in their own browsers: a category and a channel from the
// header menu, an override for a role, a role with `manage_roles` given to the member (whose
// settings then show Roles), a real PNG icon on the rail, and deleting the server by its name.
import assert from 'node:assert/strict';
import { call, freshAccount, ok, signedIn } from './support/accounts.mjs';
import { launchBrowser } from './support/browser.mjs';
import { screenshot, test } from './support/harness.mjs';

const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);

const rail = (page) => page.getByRole('navigation', { name: 'Servers' });
const railServer = (page, name) =>
  rail(page).getByRole('list', { name: 'SUNUCULAR' }).getByRole('button', { name, exact: true });

async function headerMenu(page, item) {
  await page.locator('.server-header').getByRole('button', { name: 'Settings' }).click();
  await page.getByRole('menuitem', { name: item }).click();
}

const settingsScreen = (page) => page.getByRole('dialog', { name: 'Server Settings' });
const settingsTab = (page, name) =>
  settingsScreen(page).getByRole('navigation').getByRole('tab', { name, exact: true });

test('an owner shapes channels, roles, overrides and the icon; a member with manage_roles sees Roles', async ({
  page,
  context,
  baseUrl,
}) => {
  const owner = await freshAccount('shaper');
  const member = await freshAccount('helper');
  const serverName = `Guild ${Date.now().toString(36)}`;

  const ownerTokens = await signedIn(page, context, baseUrl, owner);
  const server = await ok(
    'POST',
    '/api/v1/servers',
    { name: serverName, isPublic: true },
    ownerTokens.accessToken,
  );
  const second = await launchBrowser();
  try {
    const memberPage = second.context.pages()[0] ?? (await second.context.newPage());
    const memberTokens = await signedIn(memberPage, second.context, baseUrl, member);
    await ok('POST', `/api/v1/invites/${server.inviteCode}/join`, {}, memberTokens.accessToken);

    await page.reload();
    await page.locator('.main-layout').waitFor();
    await railServer(page, serverName).click();
    await page.locator('.server-header').getByRole('heading', { name: serverName }).waitFor();

    // A category, then a channel inside it, from the header's menu.
    await headerMenu(page, 'Create Category');
    const categoryDialog = page.getByRole('dialog', { name: 'Create Category' });
    await categoryDialog.getByLabel('Category Name').fill('Tactics');
    await categoryDialog.getByRole('radio', { name: '#3498DB' }).click();
    await categoryDialog.getByRole('button', { name: 'Create', exact: true }).click();
    await categoryDialog.waitFor({ state: 'detached' });

    await headerMenu(page, 'Create Channel');
    const channelDialog = page.getByRole('dialog', { name: 'Create Channel' });
    await channelDialog.getByRole('radio', { name: 'Voice Channel' }).click();
    await channelDialog.getByLabel('Channel Name').fill('war-room');
    await channelDialog.getByLabel('Category').selectOption({ label: 'Tactics' });
    await channelDialog.getByRole('button', { name: 'Create', exact: true }).click();
    await channelDialog.waitFor({ state: 'detached' });
    const channels = page.getByRole('list', { name: 'Channels' });
    await channels.getByRole('button', { name: 'war-room' }).waitFor();
    assert.equal(await channels.getByRole('button', { name: 'war-room' }).count(), 1);
    const stored = await ok(
      'GET',
      `/api/v1/servers/${server.id}/channels`,
      undefined,
      ownerTokens.accessToken,
    );
    const warRoom = stored.find((c) => c.name === 'war-room');
    const categories = await ok(
      'GET',
      `/api/v1/servers/${server.id}/categories`,
      undefined,
      ownerTokens.accessToken,
    );
    assert.deepEqual(
      categories.map((c) => [c.name, c.color]),
      [['Tactics', '#3498DB']],
    );
    assert.equal(warRoom.type, 'VOICE');
    assert.equal(warRoom.categoryId, categories[0].id);

    // A role with manage_roles, given to the member.
    await headerMenu(page, 'Sunucu Ayarları');
    await settingsTab(page, 'Roles').click();
    await settingsScreen(page).getByRole('button', { name: 'Create Role' }).click();
    await settingsScreen(page).getByLabel('Role Name').first().fill('Helper');
    await settingsScreen(page).getByRole('button', { name: 'Create', exact: true }).click();
    await settingsScreen(page).getByRole('option', { name: 'Helper' }).waitFor();
    await settingsScreen(page).getByRole('tab', { name: 'Permissions' }).click();
    await settingsScreen(page).getByRole('switch', { name: 'Manage Roles' }).check();
    await settingsScreen(page).getByRole('button', { name: 'Save', exact: true }).click();
    await settingsScreen(page)
      .getByRole('button', { name: 'Discard' })
      .waitFor({ state: 'detached' });

    await settingsTab(page, 'Members').click();
    const row = settingsScreen(page).getByRole('listitem', { name: member.username });
    await row.hover();
    await row.getByRole('button', { name: 'Manage Roles' }).click();
    await row.getByRole('menuitemcheckbox', { name: 'Helper' }).click();
    await page.getByText('Role assigned successfully').waitFor();
    await settingsScreen(page).getByRole('button', { name: 'Close' }).click();

    // An override on the new channel for the member's new role.
    await channels.getByRole('button', { name: 'war-room' }).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Kanalı Düzenle' }).click();
    const channelSettings = page.getByRole('dialog', { name: 'Channel Settings' });
    await channelSettings.getByRole('tab', { name: 'Permissions' }).click();
    await channelSettings.getByRole('option', { name: 'Helper' }).click();
    await channelSettings
      .getByRole('group', { name: 'Share Screen' })
      .getByRole('button', { name: 'Deny' })
      .click();
    await channelSettings.getByRole('button', { name: 'Save', exact: true }).click();
    await page.getByText('Saved', { exact: true }).waitFor();
    const overrides = await ok(
      'GET',
      `/api/v1/servers/${server.id}/channels/${warRoom.id}/permissions`,
      undefined,
      ownerTokens.accessToken,
    );
    assert.equal(overrides.length, 1);
    assert.equal(overrides[0].shareScreen, 'DENY');
    assert.equal(overrides[0].readMessages, null);
    await channelSettings.getByRole('button', { name: 'Close' }).click();

    // The member, reopening Server Settings from the rail, now sees Roles.
    await memberPage.reload();
    await memberPage.locator('.main-layout').waitFor();
    await railServer(memberPage, serverName).click({ button: 'right' });
    await memberPage.getByRole('menuitem', { name: 'Server Settings' }).click();
    await settingsTab(memberPage, 'Roles').waitFor();
    assert.equal(await settingsTab(memberPage, 'Delete Server').count(), 0);
    await screenshot(memberPage, 'channels-member-settings');
  } finally {
    await second.close();
  }

  // A real PNG icon reaches the rail.
  await headerMenu(page, 'Sunucu Ayarları');
  await settingsScreen(page).getByTestId('server-icon-input').setInputFiles({
    name: 'icon.png',
    mimeType: 'image/png',
    buffer: PNG,
  });
  const icon = railServer(page, serverName).locator('img');
  await icon.waitFor();
  assert.match(await icon.getAttribute('src'), /\/uploads\//);
  await icon.evaluate((img) => img.decode());

  // Deleting needs the exact name; the rail drops the server.
  await settingsTab(page, 'Delete Server').click();
  const remove = settingsScreen(page).getByRole('button', { name: 'Delete Server' });
  await settingsScreen(page).getByPlaceholder(serverName).fill(`${serverName} `);
  assert.equal(await remove.isDisabled(), true);
  await settingsScreen(page).getByPlaceholder(serverName).fill(serverName);
  await remove.click();
  await settingsScreen(page).waitFor({ state: 'detached' });
  await railServer(page, serverName).waitFor({ state: 'detached' });
  assert.equal(
    (await call('GET', `/api/v1/servers/${server.id}`, undefined, ownerTokens.accessToken)).status,
    404,
  );
});
