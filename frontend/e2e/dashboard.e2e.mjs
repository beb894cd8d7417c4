// The card dashboard with two real users in their own browsers: the owner drags a card to an
// empty cell and resizes it with real mouse moves, then saves; the member's dashboard follows
// live. The member votes on a poll and ticks a checklist, seen live by the owner, and the
// member's messages reach the owner's text card, also after the owner opened and closed chats
// and after the realtime connection dropped. Alone, the owner swaps two cards, moves a card of a
// category into the general section, cancels back to the exact layout, and saves once the API
// takes the layout after refusing it; and after moving a category down, drags a card onto a cell
// of the moved section.
import assert from 'node:assert/strict';
import { launchBrowser } from './support/browser.mjs';
import { SLOW, freshAccount, inRoom, ok } from './support/chat.mjs';
import { signedIn } from './support/accounts.mjs';
import { screenshot, test, waitUntil } from './support/harness.mjs';

// Cards are found by their channel; outside edit mode each is a group named after it.
let channelIds = {};
const card = (page, name) => page.locator(`.grid-card[data-channel-id="${channelIds[name]}"]`);
const gridArea = (locator) =>
  locator.evaluate((node) => ({
    row: node.style.gridRow.replace(/\s+/g, ' '),
    col: node.style.gridColumn.replace(/\s+/g, ' '),
  }));

async function openServer(page, name) {
  await page
    .getByRole('navigation', { name: 'Servers' })
    .getByRole('button', { name, exact: true })
    .click();
  await page.locator('.server-header').getByRole('heading', { name }).waitFor();
}

/** Presses at a point, moves to another in steps, releases once `settled` holds. */
async function dragBy(page, from, to, settled = async () => {}) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + 8, from.y + 8, { steps: 4 });
  await page.mouse.move(to.x, to.y, { steps: 12 });
  await settled();
  await page.mouse.up();
}
const centre = (box) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });

test('the owner lays the dashboard out and the member sees it live; votes, ticks and messages flow both ways', async ({
  page,
  context,
  baseUrl,
}) => {
  const owner = await freshAccount('layout');
  const member = await freshAccount('viewer');
  const seeded = await ok('POST', '/__test/boards/seed-dashboard', {
    email: owner.email,
    memberEmails: [member.email],
    channels: 25,
    categories: 2,
    name: `Dash ${Date.now().toString(36)}`,
  });
  const servers = await ok('GET', '/api/v1/servers/my', undefined, owner.token);
  const serverName = servers.find((s) => s.id === seeded.serverId).name;
  const byName = Object.fromEntries(seeded.channels.map((c) => [c.name, c]));
  channelIds = Object.fromEntries(seeded.channels.map((c) => [c.name, c.id]));

  // Tall enough that the whole general section, its spare row included, is in view.
  await page.setViewportSize({ width: 1280, height: 1800 });
  await signedIn(page, context, baseUrl, owner);
  await openServer(page, serverName);
  const second = await launchBrowser();
  try {
    const memberPage = second.context.pages()[0] ?? (await second.context.newPage());
    await signedIn(memberPage, second.context, baseUrl, member);
    await openServer(memberPage, serverName);
    await memberPage.getByRole('group', { name: 'text-1', exact: true }).waitFor();

    // Edit mode: drag text-1 to the first cell of the spare row, then widen and deepen it.
    await page.locator('.server-header').getByRole('button', { name: 'Settings' }).click();
    await page.getByRole('menuitem', { name: 'Ekranı Düzenle' }).click();
    await page.getByText('Düzenleme Modu', { exact: true }).waitFor();
    const general = page.locator('.dashboard-grid[data-section="__uncategorized__"]');
    const spare = await general
      .locator('.grid-drop-cell')
      .evaluateAll((cells) => Math.max(...cells.map((c) => Number(c.dataset.cell.split('-')[0]))));
    const target = general.locator(`.grid-drop-cell[data-cell="${spare}-1"]`);
    const targetBox = await target.boundingBox();
    await dragBy(
      page,
      centre(await card(page, 'text-1').boundingBox()),
      centre(targetBox),
      async () => {
        // The mark is laid over the empty cell and covers exactly its box.
        const mark = general.locator(`.grid-drop-cell[data-cell="${spare}-1"][data-over]`);
        await mark.waitFor();
        const box = await mark.boundingBox();
        for (const side of ['x', 'y', 'width', 'height'])
          assert.ok(Math.abs(box[side] - targetBox[side]) < 0.5, `the mark's ${side}`);
      },
    );
    await waitUntil(
      async () => (await gridArea(card(page, 'text-1'))).row === `${spare} / span 2`,
      'the dropped card in its new cell',
    );

    // The dragged copy flies back to the card first; it covers the handles until it is gone.
    await page.locator('.grid-card--overlay').waitFor({ state: 'detached' });
    const corner = card(page, 'text-1').locator('[data-handle="corner"]');
    const gridWidth = (await general.boundingBox()).width;
    const column = (gridWidth - 16 * 8) / 9 + 16;
    const at = centre(await corner.boundingBox());
    await dragBy(page, at, { x: at.x + column, y: at.y + 96 });
    await waitUntil(
      async () => (await gridArea(card(page, 'text-1'))).col === '1 / span 4',
      'the widened card',
    );
    assert.deepEqual(await gridArea(card(page, 'text-1')), {
      row: `${spare} / span 3`,
      col: '1 / span 4',
    });
    await screenshot(page, 'dashboard-edit');
    await page.getByRole('button', { name: 'Save', exact: true }).click();
    await page.getByText('Düzen kaydedildi').waitFor();

    const stored = (
      await ok('GET', `/api/v1/servers/${seeded.serverId}/channels`, undefined, owner.token)
    ).find((c) => c.id === byName['text-1'].id);
    assert.deepEqual(
      [stored.gridRow, stored.gridCol, stored.colSpan, stored.minHeight, stored.categoryId],
      [spare, 1, 4, 240, null],
    );
    await waitUntil(
      async () => (await gridArea(card(memberPage, 'text-1'))).row === `${spare} / span 3`,
      "the member's dashboard following the layout",
      SLOW,
    );

    // The member votes and ticks; the owner sees both live.
    await card(memberPage, 'board-10')
      .getByRole('button', { name: /Cumartesi/ })
      .click();
    await card(page, 'board-10').getByText('1 oy').waitFor();
    await card(memberPage, 'board-25').getByRole('checkbox', { name: 'Mikrofon' }).click();
    await card(page, 'board-25')
      .locator('[role="checkbox"][aria-checked="true"]', { hasText: 'Mikrofon' })
      .waitFor();

    // The member's messages reach the owner's card, before and after chats opened and closed.
    const post = (content) =>
      ok('POST', `/api/v1/channels/${byName['text-1'].id}/messages`, { content }, member.token);
    await inRoom(owner, byName['text-1'].id);
    await post('first from the member');
    await card(page, 'text-1').getByText('first from the member').waitFor();

    for (const name of ['text-1', 'text-6']) {
      await page.getByRole('button', { name: `Büyüt ${name}`, exact: true }).click();
      await page.getByRole('heading', { name: `# ${name}` }).waitFor();
      await page.getByRole('button', { name: 'Back' }).click();
      await card(page, 'text-1').waitFor();
    }
    await post('after the chats');
    await card(page, 'text-1').getByText('after the chats').waitFor();

    await ok('POST', '/__test/realtime/drop', {});
    await inRoom(owner, byName['text-1'].id);
    await post('after the drop');
    await card(page, 'text-1').getByText('after the drop').waitFor();
    await screenshot(page, 'dashboard-live');
  } finally {
    await second.close();
  }
});

/** Every card's section and cell, by channel id. */
const layoutOf = (page) =>
  page
    .locator('.dashboard-grid .grid-card')
    .evaluateAll((cards) =>
      Object.fromEntries(
        cards.map((c) => [
          c.dataset.channelId,
          [c.closest('.dashboard-grid').dataset.section, c.style.gridRow, c.style.gridColumn],
        ]),
      ),
    );

/**
 * A fresh owner's seeded server, opened in a window tall enough for every section; the seed's
 * channel ids go to `channelIds`.
 */
async function openSeeded({ page, context, baseUrl }, prefix, seed) {
  const owner = await freshAccount(prefix);
  const seeded = await ok('POST', '/__test/boards/seed-dashboard', { email: owner.email, ...seed });
  channelIds = Object.fromEntries(seeded.channels.map((c) => [c.name, c.id]));
  const servers = await ok('GET', '/api/v1/servers/my', undefined, owner.token);
  await page.setViewportSize({ width: 1280, height: 1800 });
  await signedIn(page, context, baseUrl, owner);
  await openServer(page, servers.find((s) => s.id === seeded.serverId).name);
  return { owner, seeded };
}

async function editLayout(page) {
  await page.locator('.server-header').getByRole('button', { name: 'Settings' }).click();
  await page.getByRole('menuitem', { name: 'Ekranı Düzenle' }).click();
  await page.getByText('Düzenleme Modu', { exact: true }).waitFor();
}

test('edit mode swaps cards, keeps the category of a card dropped into General, cancels exactly and saves after a failure', async ({
  page,
  context,
  baseUrl,
}) => {
  // Even channels have no category, odd ones are in "Kategori 1"; announcement-7 is stored at
  // row 1, column 1.
  const { owner, seeded } = await openSeeded({ page, context, baseUrl }, 'swapper', {
    channels: 8,
    categories: 1,
    name: `Swap ${Date.now().toString(36)}`,
  });
  await page.getByRole('group', { name: 'text-6', exact: true }).waitFor();

  const general = page.locator('.dashboard-grid[data-section="__uncategorized__"]');
  /**
   * Drags text-6 of "Kategori 1" onto the first cell of the general section's spare row: it
   * takes the cell's row and column and stays in its category's section.
   */
  const dropText6InGeneral = async () => {
    const spare = await general
      .locator('.grid-drop-cell')
      .evaluateAll((cells) => Math.max(...cells.map((c) => Number(c.dataset.cell.split('-')[0]))));
    const cell = `.grid-drop-cell[data-cell="${spare}-1"]`;
    await dragBy(
      page,
      centre(await card(page, 'text-6').boundingBox()),
      centre(await general.locator(cell).boundingBox()),
      () => general.locator(`${cell}[data-over]`).waitFor(),
    );
    await waitUntil(
      async () => (await gridArea(card(page, 'text-6'))).row.startsWith(`${spare} /`),
      'text-6 on the dropped row',
    );
    await page.locator('.grid-card--overlay').waitFor({ state: 'detached' });
    assert.equal(
      await general.locator(`.grid-card[data-channel-id="${channelIds['text-6']}"]`).count(),
      0,
    );
    return spare;
  };

  await editLayout(page);
  const before = await layoutOf(page);
  const [, textRow, textCol] = before[channelIds['text-1']];
  const [, boardRow, boardCol] = before[channelIds['board-5']];
  await dragBy(
    page,
    centre(await card(page, 'text-1').boundingBox()),
    centre(await card(page, 'board-5').boundingBox()),
    () => card(page, 'board-5').getByText('TAŞI', { exact: true }).waitFor(),
  );
  await waitUntil(async () => {
    const now = await layoutOf(page);
    return (
      now[channelIds['text-1']][1] === boardRow.replace(/span \d+/, 'span 2') &&
      now[channelIds['board-5']][1] === textRow.replace(/span \d+/, 'span 3')
    );
  }, 'the two cards in each other’s rows');
  const swapped = await layoutOf(page);
  assert.equal(swapped[channelIds['text-1']][2], boardCol);
  assert.equal(swapped[channelIds['board-5']][2], textCol);
  await page.locator('.grid-card--overlay').waitFor({ state: 'detached' });

  await dropText6InGeneral();
  await page.getByRole('button', { name: 'Cancel', exact: true }).click();
  await page.getByText('Düzenleme Modu', { exact: true }).waitFor({ state: 'detached' });
  await editLayout(page);
  assert.deepEqual(await layoutOf(page), before);

  // The API refuses the first save: the owner stays in edit mode with the layout as it was.
  const spare = await dropText6InGeneral();
  const reorder = (url) => new URL(url).pathname.endsWith('/channels/reorder');
  await page.route(reorder, (route) => route.abort());
  await page.getByRole('button', { name: 'Save', exact: true }).click();
  await page.getByText('Something went wrong').first().waitFor();
  await page.unroute(reorder);
  assert.ok(await page.getByText('Düzenleme Modu', { exact: true }).isVisible());
  assert.ok((await gridArea(card(page, 'text-6'))).row.startsWith(`${spare} /`));

  const sent = page.waitForRequest((r) => reorder(r.url()) && r.method() === 'PATCH');
  await page.getByRole('button', { name: 'Save', exact: true }).click();
  await page.getByText('Düzen kaydedildi').waitFor();
  const body = (await sent).postDataJSON();
  assert.deepEqual(body.channels.map((c) => c.id).sort(), Object.values(channelIds).sort());
  for (const item of body.channels)
    assert.deepEqual(Object.keys(item).sort(), [
      'categoryId',
      'colSpan',
      'gridCol',
      'gridRow',
      'id',
      'minHeight',
      'position',
    ]);
  const stored = (
    await ok('GET', `/api/v1/servers/${seeded.serverId}/channels`, undefined, owner.token)
  ).find((c) => c.id === channelIds['text-6']);
  const category = seeded.categories.find((c) => c.name === 'Kategori 1').id;
  assert.deepEqual([stored.categoryId, stored.gridRow, stored.gridCol], [category, spare, 1]);
});

test('after two categories trade places, a dragged card lands on the cell under it', async ({
  page,
  context,
  baseUrl,
}) => {
  // A third of the channels in each of General, "Kategori 1" and "Kategori 2".
  await openSeeded({ page, context, baseUrl }, 'mover', {
    channels: 12,
    categories: 2,
    name: `Move ${Date.now().toString(36)}`,
  });
  await page.getByRole('group', { name: 'text-1', exact: true }).waitFor();
  await editLayout(page);
  const sectionNames = () =>
    page.locator('.category-section').evaluateAll((all) => all.map((s) => s.ariaLabel));
  const first = page.locator('.category-section', { has: page.getByText('Kategori 1') });
  await first.getByRole('button', { name: 'Aşağı Taşı', exact: true }).click();
  await waitUntil(
    async () => (await sectionNames()).join() === 'General,Kategori 2,Kategori 1',
    'the categories in their new order',
  );

  const grid = first.locator('.dashboard-grid');
  const spare = await grid
    .locator('.grid-drop-cell')
    .evaluateAll((cells) => Math.max(...cells.map((c) => Number(c.dataset.cell.split('-')[0]))));
  const cell = grid.locator(`.grid-drop-cell[data-cell="${spare}-1"]`);
  await dragBy(
    page,
    centre(await card(page, 'text-1').boundingBox()),
    centre(await cell.boundingBox()),
    () => grid.locator(`.grid-drop-cell[data-cell="${spare}-1"][data-over]`).waitFor(),
  );
  await grid.locator(`.grid-card[data-channel-id="${channelIds['text-1']}"]`).waitFor();
  assert.equal((await gridArea(card(page, 'text-1'))).row, `${spare} / span 2`);
});
