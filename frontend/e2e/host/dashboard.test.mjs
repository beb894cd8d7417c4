// The card dashboard in the real host: edit mode's drag and resize with the desktop's own
// pointer (X events, not page events), and a board's link post handed to the system browser.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { freshAccount, ok } from '../support/chat.mjs';
import {
  dragWithPointer,
  launchHost,
  screenCentre,
  startDesktop,
  waitFor,
} from '../support/host.mjs';
import { recordingBrowser } from '../support/recordingBrowser.mjs';
import { openSignedIn, signInTokens } from '../support/session.mjs';

let desktop;
let host;
let browser;

before(async () => {
  desktop = await startDesktop();
  // The system browser is a script that notes the addresses it is given.
  browser = recordingBrowser(desktop);
  host = await launchHost({ desktop, env: { BROWSER: browser.script } });
});
after(async () => {
  await host?.stop();
  await desktop?.stop();
});

const gridArea = (channelId) =>
  host.page.evaluate((id) => {
    const node = document.querySelector(`.grid-card[data-channel-id="${id}"]`);
    return `${node.style.gridRow} | ${node.style.gridColumn}`.replace(/\s+/g, ' ');
  }, channelId);

test('edit mode drags and resizes with the real pointer; a link post opens in the system browser', async () => {
  const owner = await freshAccount('deskdash');
  const seeded = await ok('POST', '/__test/boards/seed-dashboard', {
    email: owner.email,
    channels: 4,
    categories: 0,
    name: `Desk ${Date.now().toString(36)}`,
  });
  const text = seeded.channels.find((c) => c.name === 'text-1');
  const board = await ok(
    'POST',
    `/api/v1/servers/${seeded.serverId}/channels`,
    { name: 'links', type: 'BOARD' },
    owner.token,
  );
  await ok(
    'POST',
    `/api/v1/servers/${seeded.serverId}/channels/${board.id}/board`,
    { type: 'LINK', content: 'https://brivan.test/guide?from=board' },
    owner.token,
  );
  const servers = await ok('GET', '/api/v1/servers/my', undefined, owner.token);
  const serverName = servers.find((s) => s.id === seeded.serverId).name;

  await openSignedIn(host.page, await signInTokens(owner));
  await host.page
    .getByRole('navigation', { name: 'Servers' })
    .getByRole('button', { name: serverName, exact: true })
    .click({ force: true });

  // The link of the board's post goes to the system browser, not to a window of the app.
  await host.page.getByRole('link', { name: 'brivan.test' }).click();
  await waitFor(
    () =>
      browser.opened().some((address) => address.includes('https://brivan.test/guide?from=board')),
    {
      what: 'the address handed to the system browser',
    },
  );

  await host.page.locator('.server-header').getByRole('button', { name: 'Settings' }).click();
  await host.page.getByRole('menuitem', { name: 'Ekranı Düzenle' }).click();
  await host.page.getByText('Düzenleme Modu', { exact: true }).waitFor();

  const spare = await host.page
    .locator('.grid-drop-cell')
    .evaluateAll((cells) => Math.max(...cells.map((c) => Number(c.dataset.cell.split('-')[0]))));
  const dragTo = await screenCentre(host.page, `.grid-drop-cell[data-cell="${spare}-1"]`);
  await dragWithPointer(
    desktop,
    await screenCentre(host.page, `.grid-card[data-channel-id="${text.id}"]`),
    dragTo,
    async () => {
      await host.page.locator(`.grid-drop-cell[data-cell="${spare}-1"][data-over]`).waitFor();
    },
  );
  await waitFor(async () => (await gridArea(text.id)) === `${spare} / span 2 | 1 / span 3`, {
    what: 'the card in the cell it was dropped on',
  });
  await host.page.locator('.grid-card--overlay').waitFor({ state: 'detached' });

  const column = await host.page.evaluate(() => {
    const width = document.querySelector('.dashboard-grid').getBoundingClientRect().width;
    return (width - 16 * 8) / 9 + 16;
  });
  // The corner sits near the window's bottom edge, under the composer bar: bring it into view.
  const handle = `.grid-card[data-channel-id="${text.id}"] [data-handle="corner"]`;
  await host.page.evaluate(
    (css) => document.querySelector(css).scrollIntoView({ block: 'center' }),
    handle,
  );
  const corner = await screenCentre(host.page, handle);
  await dragWithPointer(desktop, corner, { x: Math.round(corner.x + column), y: corner.y + 96 });
  await waitFor(async () => (await gridArea(text.id)) === `${spare} / span 3 | 1 / span 4`, {
    what: 'the card one column wider and one row taller',
  });

  await host.page.getByRole('button', { name: 'Save', exact: true }).click();
  await host.page.getByText('Düzen kaydedildi').waitFor();
  const stored = (
    await ok('GET', `/api/v1/servers/${seeded.serverId}/channels`, undefined, owner.token)
  ).find((c) => c.id === text.id);
  assert.deepEqual(
    [stored.gridRow, stored.gridCol, stored.colSpan, stored.minHeight],
    [spare, 1, 4, 240],
  );
});
