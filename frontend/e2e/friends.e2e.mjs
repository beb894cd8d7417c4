// Two people become friends and write to each other, each in their own browser: the request by
// name, the answer on home, Active Now, a one-to-one conversation with an image, the unread
// badge, a delete that leaves both screens and a removal, every list following live.
import { launchBrowser } from './support/browser.mjs';
import { composer, freshAccount, ok, send } from './support/chat.mjs';
import { screenshot, test } from './support/harness.mjs';
import { storeSessionBeforeLoad } from './support/session.mjs';

const LONG = { timeout: 15000 };

/** A PNG of 32 x 32 pixels, made in the page. */
async function pngFile(page) {
  const bytes = await page.evaluate(async () => {
    const canvas = document.createElement('canvas');
    canvas.width = 32;
    canvas.height = 32;
    canvas.getContext('2d').fillRect(0, 0, 32, 32);
    const blob = await new Promise((r) => canvas.toBlob(r, 'image/png'));
    return [...new Uint8Array(await blob.arrayBuffer())];
  });
  return { name: 'dot.png', mimeType: 'image/png', buffer: Buffer.from(bytes) };
}

async function openHome(page, context, baseUrl, account) {
  await storeSessionBeforeLoad(context, account);
  await page.goto(`${baseUrl}/`);
  await page.getByRole('heading', { name: /^Hoş geldin, / }).waitFor(LONG);
}

const dmList = (page) => page.getByRole('navigation', { name: 'Direct Messages' });
const activeNow = (page) => page.getByRole('region', { name: 'Active Now' });
const dmRow = (page, text) =>
  page.locator('.dm-row').filter({ has: page.locator('.dm-bubble', { hasText: text }) });

test('two users befriend by name, meet in Active Now, write with an image, delete and part', async ({
  page,
  context,
  baseUrl,
}) => {
  const a = await freshAccount('ana');
  const b = await freshAccount('bora');
  const c = await freshAccount('cem');
  await ok('POST', '/__test/friends', { a: b.email, b: c.email });
  await ok('POST', '/__test/dms', { members: [b.email, c.email] });
  const second = await launchBrowser();
  try {
    const other = second.context.pages()[0] ?? (await second.context.newPage());
    await openHome(page, context, baseUrl, a);
    await openHome(other, second.context, baseUrl, b);

    // A asks B by name; B hears of it live and accepts on home.
    const box = page.getByRole('textbox', { name: 'Kullanıcı adı girin' });
    await box.fill(b.username);
    await box.press('Enter');
    await page.getByText('Arkadaşlık isteği gönderildi').waitFor(LONG);
    const request = other.locator('.home-incoming__row', { hasText: a.username });
    await request.getByRole('button', { name: 'Accept' }).click(LONG);
    await request.waitFor({ state: 'detached', ...LONG });

    // Each sees the other online.
    await activeNow(page).getByText(b.username).waitFor(LONG);
    await activeNow(other).getByText(a.username).waitFor(LONG);

    // B opens the conversation with C, so A's messages arrive elsewhere.
    await dmList(other)
      .getByRole('button', { name: new RegExp(c.username) })
      .click();
    await other.getByRole('heading', { name: c.username, level: 2 }).waitFor(LONG);

    // A opens the DM from Active Now and sends a text and an image.
    await activeNow(page).getByText(b.username).click();
    await page.getByRole('heading', { name: b.username, level: 2 }).waitFor(LONG);
    await send(page, 'merhaba **bora**');
    await dmRow(page, 'merhaba').locator('strong', { hasText: 'bora' }).waitFor(LONG);
    await page.locator('.bottom-bar input[type="file"]').setInputFiles(await pngFile(page));
    await composer(page).press('Enter');
    await page.locator('.dm-row--own img').first().waitFor(LONG);

    // B sees the badge on A's entry; opening it clears the badge, and B replies.
    const entry = dmList(other).getByRole('button', { name: new RegExp(a.username) });
    await entry.locator('.dm-entry__badge', { hasText: '2' }).waitFor(LONG);
    await entry.click();
    await other.getByRole('heading', { name: a.username, level: 2 }).waitFor(LONG);
    await entry.locator('.dm-entry__badge').waitFor({ state: 'detached', ...LONG });
    await dmRow(other, 'merhaba').waitFor(LONG);
    await send(other, 'selam ana');
    await dmRow(page, 'selam ana').waitFor(LONG);

    // A deletes the first line: it goes at once for A, and live from B's open conversation.
    await dmRow(page, 'merhaba').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Delete Message' }).click();
    await dmRow(page, 'merhaba').waitFor({ state: 'detached', ...LONG });
    await dmRow(other, 'merhaba').waitFor({ state: 'detached', ...LONG });
    await dmRow(other, 'selam ana').waitFor(LONG);
    await screenshot(page, 'friends-dm');

    // A goes home, where B is online; B removes A from the DM menu and A's lists follow live.
    await page
      .getByRole('navigation', { name: 'Servers' })
      .getByRole('button', { name: 'Brivan' })
      .click();
    await activeNow(page).getByText(b.username).waitFor(LONG);
    await entry.click({ button: 'right' });
    await other.getByRole('menuitem', { name: 'Remove Friend' }).click();
    await other.getByText('Arkadaşlıktan çıkarıldı').waitFor(LONG);
    await activeNow(page)
      .getByText(b.username)
      .waitFor({ state: 'detached', ...LONG });
    await page.getByRole('region', { name: 'Friends' }).getByText('/ 0 arkadaş').waitFor(LONG);
  } finally {
    await second.close();
  }
});
