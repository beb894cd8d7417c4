// Friends and groups stay true on every side, live: a rejected request lets its sender ask
// again without a reload, and a group that one of three leaves stays one group for the two
// left, while the leaver's other pages drop it.
import { launchBrowser } from './support/browser.mjs';
import { freshAccount, ok, openChannel, sharedServer } from './support/chat.mjs';
import { screenshot, test } from './support/harness.mjs';
import { storeSessionBeforeLoad } from './support/session.mjs';

const LONG = { timeout: 15000 };
// The menu's add item, in the words of either string table.
const ADD_FRIEND = /^(Add Friend|Arkadaş Ekle)$/;

const dmList = (page) => page.getByRole('navigation', { name: 'Direct Messages' });

async function openHome(page, context, baseUrl, account) {
  await storeSessionBeforeLoad(context, account);
  await page.goto(`${baseUrl}/`);
  await page.getByRole('heading', { name: /^Hoş geldin, / }).waitFor(LONG);
}

/** Opens the member menu of `account` in the open server's member list. */
async function memberMenu(page, account) {
  await page.locator('.member-list').getByText(account.username, { exact: true }).click({
    button: 'right',
  });
  return page.getByRole('menu');
}

test('a rejected request reaches its sender live: the member menu offers the add item again', async ({
  page,
  context,
  baseUrl,
}) => {
  const a = await freshAccount('asker');
  const b = await freshAccount('decliner');
  const shared = await sharedServer(a, [b]);
  const second = await launchBrowser();
  try {
    const other = second.context.pages()[0] ?? (await second.context.newPage());
    // A never shows home: the member menu knows the friends and requests from sign-in on.
    await openChannel(page, context, baseUrl, a, shared);
    await openHome(other, second.context, baseUrl, b);

    const menu = await memberMenu(page, b);
    await menu.getByRole('menuitem', { name: ADD_FRIEND }).click();
    // Once sent, the item is gone for the sender.
    const request = other.locator('.home-incoming__row', { hasText: a.username });
    await request.waitFor(LONG);
    await page.keyboard.press('Escape');
    const asked = await memberMenu(page, b);
    await asked.getByRole('menuitem', { name: 'View Profile' }).waitFor(LONG);
    if ((await asked.getByRole('menuitem', { name: ADD_FRIEND }).count()) !== 0)
      throw new Error('the add item is still offered after the request was sent');
    await page.keyboard.press('Escape');
    await asked.waitFor({ state: 'detached', ...LONG });

    // B turns it down; A's menu offers the add item again, without a reload.
    await request.getByRole('button', { name: 'Reject' }).click();
    await request.waitFor({ state: 'detached', ...LONG });
    const again = await memberMenu(page, b);
    await again.getByRole('menuitem', { name: ADD_FRIEND }).waitFor(LONG);
    await screenshot(page, 'friends-rejected-add-again');
  } finally {
    await second.close();
  }
});

test('a group of three that loses one stays one group for the two left; the leaver’s other page drops it', async ({
  page,
  context,
  baseUrl,
}) => {
  const a = await freshAccount('gana');
  const b = await freshAccount('gbora');
  const c = await freshAccount('gcem');
  await ok('POST', '/__test/friends', { a: a.email, b: b.email });
  await ok('POST', '/__test/friends', { a: a.email, b: c.email });
  // A and B already write to each other; A then makes a group with B and C.
  await ok('POST', '/__test/dms', { members: [a.email, b.email] });
  await ok('POST', '/api/v1/dm/group', { targetUserIds: [b.id, c.id] }, a.token);

  const second = await launchBrowser();
  try {
    // C has two pages open; A watches from a browser of their own.
    const cFirst = page;
    const cSecond = await context.newPage();
    await openHome(cFirst, context, baseUrl, c);
    await openHome(cSecond, context, baseUrl, c);
    const aPage = second.context.pages()[0] ?? (await second.context.newPage());
    await openHome(aPage, second.context, baseUrl, a);
    const groupEntry = (p) =>
      dmList(p).locator('.dm-entry', { has: p.locator('.dm-entry__group') });
    await groupEntry(aPage).waitFor(LONG);
    await groupEntry(cSecond).waitFor(LONG);

    // C leaves from the first page.
    await groupEntry(cFirst).click({ button: 'right' });
    await cFirst.getByRole('menuitem', { name: /Leave Group|Gruptan Ayrıl/ }).click();
    await cFirst.getByRole('button', { name: 'Evet' }).click();
    await groupEntry(cFirst).waitFor({ state: 'detached', ...LONG });
    // The second page of C drops it too, live.
    await groupEntry(cSecond).waitFor({ state: 'detached', ...LONG });

    // A keeps one group entry, now of two, beside the pair's own conversation with B.
    await groupEntry(aPage).locator('.dm-entry__group', { hasText: '2' }).waitFor(LONG);
    const entries = dmList(aPage).locator('.dm-entry', { hasText: b.username });
    await aPage.waitForFunction(
      (name) =>
        [...document.querySelectorAll('.dm-entry')].filter((e) => e.textContent.includes(name))
          .length === 2,
      b.username,
      LONG,
    );
    if ((await groupEntry(aPage).count()) !== 1) throw new Error('the group is listed twice');
    // Opened, the group still reads as a group: its member count, no one-to-one profile panel.
    await groupEntry(aPage).click();
    await aPage.getByText(/Members \(2\)|Üyeler \(2\)/).waitFor(LONG);
    if ((await entries.count()) !== 2)
      throw new Error('the pair and the group are not both listed');
    await screenshot(aPage, 'friends-group-of-two');
  } finally {
    await second.close();
  }
});

/** Whether the topmost element at the centre of the first match of `selector` lies inside it. */
const onTop = (page, selector) =>
  page.evaluate((sel) => {
    const element = document.querySelector(sel);
    if (!element) return false;
    const box = element.getBoundingClientRect();
    const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    return !!hit && element.contains(hit);
  }, selector);

test('over an open profile window, toasts show on top and the title bar stays uncovered', async ({
  page,
  context,
  baseUrl,
}) => {
  const a = await freshAccount('viewer');
  const b = await freshAccount('viewed');
  const shared = await sharedServer(a, [b]);
  await openChannel(page, context, baseUrl, a, shared);
  const menu = await memberMenu(page, b);
  await menu.getByRole('menuitem', { name: 'View Profile' }).click();
  const modal = page.locator('.profile-modal__backdrop');
  await modal.getByText(`@${b.username}`).first().waitFor(LONG);
  // The window's own Add Friend sends the request and says so in a toast.
  await modal.getByRole('button', { name: ADD_FRIEND }).click();
  await page.locator('.toast').first().waitFor(LONG);
  if (!(await onTop(page, '.toast'))) throw new Error('the profile window covers the toast');
  if (!(await onTop(page, '.title-bar')))
    throw new Error('the profile window covers the title bar');
  await screenshot(page, 'profile-window-toast');
  // Escape closes the window, the one layer open.
  await page.keyboard.press('Escape');
  await modal.waitFor({ state: 'detached', ...LONG });
});
