// The shop and server boosts against the stand-in, with two users in their own browsers:
// buying, a gift with a message, equipping and removing it, the way to the Velm packages when
// the balance is short and a package bought on the payment page; then boosting a server on
// FREE (the upgrade prompt) and on Orbels, with the booster seen by the other member.
import assert from 'node:assert/strict';
import { SLOW, freshAccount, ok, signedIn } from './support/accounts.mjs';
import { launchBrowser } from './support/browser.mjs';
import { screenshot, test, waitUntil } from './support/harness.mjs';
import { openSettings } from './support/settingsDialog.mjs';

const setBalance = (account, balance) =>
  ok('POST', '/__test/velm', { email: account.email, balance });
const me = (tokens) => ok('GET', '/api/v1/auth/me', undefined, tokens.accessToken);
const balanceBox = (page) => page.getByLabel('Velm Balance', { exact: true });
const card = (page, name) => page.getByRole('listitem').getByRole('button', { name, exact: true });

/**
 * Scrolls the grid until the item's card is drawn and `then` succeeds on it. The grid draws
 * only the rows near the view and redraws them as it scrolls, resizes or reloads, so a card
 * found a moment ago may be gone: it is looked for again until `then` lands.
 */
async function onCard(page, name, then) {
  const target = card(page, name);
  const scroller = page.locator('.shop-grid-scroll');
  await scroller.evaluate((box) => box.scrollTo(0, 0));
  await waitUntil(
    async () => {
      if ((await target.count()) === 0) {
        await scroller.evaluate((box) => box.scrollBy(0, 300));
        return false;
      }
      try {
        // In the middle of the view, so that acting on it scrolls nothing and redraws no rows.
        await target.evaluate((el) => el.scrollIntoView({ block: 'center' }), undefined, {
          timeout: 1000,
        });
        await then(target);
        return true;
      } catch {
        return false;
      }
    },
    `the card of ${name}`,
    SLOW,
  );
}
const openCard = (page, name) => onCard(page, name, (target) => target.click({ timeout: 2000 }));
const itemDialog = (page, name) => page.getByRole('dialog', { name, exact: true });

async function openShop(page, baseUrl, path = '/shop') {
  await page.goto(`${baseUrl}${path}`);
  await page.getByRole('heading', { name: 'Find Your Style' }).waitFor();
  await page.getByRole('list').first().waitFor();
}

async function withSecondBrowser(run) {
  const second = await launchBrowser();
  try {
    const page = second.context.pages()[0] ?? (await second.context.newPage());
    return await run(page, second.context);
  } finally {
    await second.close();
  }
}

test('shop: A buys and gifts, B wears the gift; a short balance leads to the packages', async ({
  page,
  context,
  baseUrl,
}) => {
  const buyer = await freshAccount('buyer');
  const friend = await freshAccount('giftee');
  await ok('POST', '/__test/friends', { a: buyer.email, b: friend.email });
  await setBalance(buyer, 1000);
  await signedIn(page, context, baseUrl, buyer);
  await openShop(page, baseUrl);
  assert.equal((await balanceBox(page).innerText()).replace(/\D/g, ''), '1000');

  // A purchase: "Owned" on the card, the balance lower.
  await openCard(page, 'Mint');
  await itemDialog(page, 'Mint').getByRole('button', { name: '100 Velm ile Satin Al' }).click();
  await page.getByText('Item purchased successfully!').first().waitFor();
  await itemDialog(page, 'Mint').waitFor({ state: 'detached' });
  await onCard(page, 'Mint', (target) => target.getByText('Owned').waitFor({ timeout: 1000 }));
  await waitUntil(async () => (await balanceBox(page).innerText()).includes('900'), 'balance 900');

  // A gift with a message, paid by the sender.
  await openCard(page, 'Flame Plate');
  const gift = itemDialog(page, 'Flame Plate');
  await gift.getByRole('button', { name: 'Gift', exact: true }).click();
  const panel = gift.getByRole('region', { name: 'Gift to Friend' });
  await panel.getByRole('combobox').selectOption({ label: friend.username });
  await panel.getByPlaceholder('Gift Message (optional)').fill('İyi oyunlar!');
  await panel.getByRole('button', { name: 'Send Gift' }).click();
  await page.getByText(`Gift sent to ${friend.username}!`).first().waitFor();
  await waitUntil(async () => (await balanceBox(page).innerText()).includes('750'), 'balance 750');

  await withSecondBrowser(async (friendPage, friendContext) => {
    const friendTokens = await signedIn(friendPage, friendContext, baseUrl, friend);
    const [received] = await ok(
      'GET',
      '/api/v1/shop/gifts/received',
      undefined,
      friendTokens.accessToken,
    );
    assert.equal(received.message, 'İyi oyunlar!');
    await openShop(friendPage, baseUrl, '/shop?category=INVENTORY');
    await friendPage.getByRole('button', { name: 'Name Plates (1)' }).waitFor();
    await openCard(friendPage, 'Flame Plate');
    const owned = itemDialog(friendPage, 'Flame Plate');
    await owned.getByRole('button', { name: 'Equip', exact: true }).click();
    await friendPage.getByText('Decoration applied').first().waitFor();
    assert.equal((await me(friendTokens)).activeNamePlateId, 'plate-flame');
    await owned.getByRole('button', { name: 'Unequip' }).click();
    await waitUntil(
      async () => (await me(friendTokens)).activeNamePlateId === null,
      'removed',
      SLOW,
    );
    await screenshot(friendPage, 'shop-gift-equipped');
  });

  // Short of Velm: the shortcut scrolls to the packages; a package bought there counts on the
  // next load.
  await setBalance(buyer, 10);
  await openShop(page, baseUrl);
  await openCard(page, 'Phoenix');
  await itemDialog(page, 'Phoenix')
    .getByRole('button', { name: 'Yetersiz Velm — Velm Satin Al' })
    .click();
  await itemDialog(page, 'Phoenix').waitFor({ state: 'detached' });
  const packages = page.locator('#velm-packages-section');
  await waitUntil(
    () =>
      packages.evaluate((el) => {
        const box = el.getBoundingClientRect();
        return box.top >= 0 && box.bottom <= window.innerHeight;
      }),
    'the packages in view',
  );
  await packages.getByRole('button', { name: /100 Velm/ }).click();
  const checkout = page.getByRole('dialog', { name: '100 Velm' });
  const [popup] = await Promise.all([
    context.waitForEvent('page'),
    checkout.getByRole('button', { name: 'Satın Al' }).click(),
  ]);
  await popup.getByRole('button', { name: 'Pay' }).click();
  await popup.getByText('Payment complete').waitFor();
  await popup.close();
  await checkout.getByText('100 Velm hesabınıza eklendi!').waitFor();
  await openShop(page, baseUrl);
  await waitUntil(async () => (await balanceBox(page).innerText()).includes('110'), 'balance 110');
  await screenshot(page, 'shop-after-package');
});

const settingsDialog = (page) => page.getByRole('dialog', { name: 'Server Settings' });

// Every member opens the settings from the server's menu on the rail.
async function openBoostTab(page, serverName) {
  await page
    .getByRole('navigation', { name: 'Servers' })
    .getByRole('button', { name: serverName, exact: true })
    .first()
    .click({ button: 'right' });
  await page.getByRole('menuitem', { name: 'Server Settings' }).click();
  await settingsDialog(page).getByRole('tab', { name: 'Server Boosts' }).click();
  await settingsDialog(page).getByText('Boost Levels').waitFor();
}

test('shop: boosting needs a plan; on Orbels the count rises and the other member sees the booster', async ({
  page,
  context,
  baseUrl,
}) => {
  const booster = await freshAccount('booster');
  const member = await freshAccount('member');
  const tokens = await signedIn(page, context, baseUrl, booster);
  const serverName = `Boosted ${Date.now().toString(36)}`;
  const server = await ok('POST', '/api/v1/servers', { name: serverName }, tokens.accessToken);
  await page.reload();
  await page.locator('.main-layout').waitFor();
  await openBoostTab(page, serverName);
  const tab = settingsDialog(page);
  await tab.getByText('0/3 boosts for Level 1').waitFor();

  await tab.getByRole('button', { name: 'Boost This Server' }).click();
  const prompt = page.getByRole('dialog', { name: 'Limit Reached' });
  await prompt.waitFor();
  await screenshot(page, 'boost-upgrade-prompt');
  await prompt.getByRole('button', { name: 'Close' }).click();
  await prompt.waitFor({ state: 'detached' });

  await ok('POST', '/__test/billing/subscription', { email: booster.email, plan: 'ORBELS' });
  await tab.getByRole('button', { name: 'Boost This Server' }).click();
  await tab.getByText('1/3 boosts for Level 1').waitFor();
  await tab.getByText('Level 0 — 1 boost').waitFor();
  assert.equal(await tab.getByRole('progressbar').getAttribute('aria-valuenow'), '33');
  const { boostCount } = await ok(
    'GET',
    `/api/v1/servers/${server.id}`,
    undefined,
    tokens.accessToken,
  );
  assert.equal(boostCount, 1);

  await withSecondBrowser(async (memberPage, memberContext) => {
    const memberTokens = await signedIn(memberPage, memberContext, baseUrl, member);
    await ok('POST', `/api/v1/invites/${server.inviteCode}/join`, {}, memberTokens.accessToken);
    await memberPage.reload();
    await memberPage.locator('.main-layout').waitFor();
    await openBoostTab(memberPage, serverName);
    const boosters = settingsDialog(memberPage).getByRole('region', { name: 'Boosters' });
    await boosters.getByText(booster.username, { exact: true }).waitFor();
    assert.match(await boosters.innerText(), /x1/);
    await screenshot(memberPage, 'boost-tab-member');
  });
});

test('shop: on Orbels Pro the third boost names the limit and Ultra’s number; "View Plans" shows the plans', async ({
  page,
  context,
  baseUrl,
}) => {
  const booster = await freshAccount('probooster');
  await ok('POST', '/__test/billing/subscription', { email: booster.email, plan: 'ORBELS_PRO' });
  const tokens = await signedIn(page, context, baseUrl, booster);
  const serverName = `Pro ${Date.now().toString(36)}`;
  const server = await ok('POST', '/api/v1/servers', { name: serverName }, tokens.accessToken);
  for (let i = 0; i < 2; i++) {
    await ok('POST', `/api/v1/servers/${server.id}/boost`, undefined, tokens.accessToken);
  }
  await page.reload();
  await page.locator('.main-layout').waitFor();
  await openBoostTab(page, serverName);
  const tab = settingsDialog(page);
  await tab.getByText('Level 0 — 2 boost').waitFor();
  await tab.getByRole('button', { name: 'Boost This Server' }).click();
  const prompt = page.getByRole('dialog', { name: 'Limit Reached' });
  await prompt.waitFor();
  assert.equal(
    (await prompt.locator('.upgrade-prompt__box').innerText()).replace(/\s+/g, ' '),
    'Boosts per server CURRENT PLAN 2 ORBELS ULTRA 5',
  );
  await screenshot(page, 'boost-prompt-pro');
  await prompt.getByRole('button', { name: 'View Plans' }).click();
  await prompt.waitFor({ state: 'detached' });
  // Nothing is left over the plans: the server settings closed on the way.
  await settingsDialog(page).waitFor({ state: 'detached' });
  await page.getByRole('article', { name: 'Orbels Ultra' }).waitFor();
  assert.equal(new URL(page.url()).pathname, '/orbels');
  const { boostCount } = await ok(
    'GET',
    `/api/v1/servers/${server.id}`,
    undefined,
    tokens.accessToken,
  );
  assert.equal(boostCount, 2);
});

test('shop: a theme equipped here is worn in the app and active in Appearance; the next account on the device wears none', async ({
  page,
  context,
  baseUrl,
}) => {
  const first = await freshAccount('themed');
  await ok('POST', '/__test/shop/grant', {
    email: first.email,
    itemId: 'seed-theme-crimson-crescent',
  });
  await signedIn(page, context, baseUrl, first);
  const accent = () =>
    page.evaluate(() => document.documentElement.style.getPropertyValue('--accent-primary'));
  assert.equal(await accent(), '');

  await openShop(page, baseUrl, '/shop?category=THEME');
  await openCard(page, 'Crimson Crescent');
  const dialog = itemDialog(page, 'Crimson Crescent');
  await dialog.getByRole('button', { name: 'Equip' }).click();
  await page.getByText('Decoration applied').waitFor();
  await waitUntil(async () => (await accent()) === '#E30A17', 'the theme’s accent');
  await dialog.getByRole('button', { name: 'Unequip' }).waitFor();
  await page.keyboard.press('Escape');
  await dialog.waitFor({ state: 'detached' });

  await openSettings(page, 'Appearance');
  const settings = page.getByRole('dialog', { name: 'Settings' });
  const shopThemes = settings.locator('.settings-section', { hasText: 'Shop Themes' });
  const tile = shopThemes.getByRole('button', { name: /Crimson Crescent/ });
  await waitUntil(async () => (await tile.getAttribute('aria-pressed')) === 'true', 'worn tile');
  assert.equal(
    await shopThemes.getByRole('button', { name: /Default/ }).getAttribute('aria-pressed'),
    'false',
  );
  await screenshot(page, 'shop-theme-in-appearance');

  await settings.getByRole('button', { name: 'Log Out' }).click();
  await page.waitForURL(/\/login$/);
  assert.equal(await accent(), '');
  // The next account signs in on the same page.
  const second = await freshAccount('unthemed');
  await page.getByLabel('Email').fill(second.email);
  await page.getByLabel('Password').fill(second.password);
  await page.getByRole('button', { name: 'Log In' }).click();
  await page.locator('.main-layout').waitFor();
  assert.equal(await accent(), '');
  const stored = await page.evaluate(() =>
    JSON.parse(localStorage.getItem('brivan_settings') ?? '{}'),
  );
  assert.equal(stored.activeThemeId ?? null, null);
});
