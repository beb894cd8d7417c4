// The plans page against the stand-in: subscribing on its payment page in a popup,
// changing the plan, a Velm package that waits for its own confirmation, and the
// upgrade prompt of a plan refusal.
import assert from 'node:assert/strict';
import { SLOW, freshAccount, ok, socketsOf } from './support/accounts.mjs';
import { storeSessionBeforeLoad } from './support/session.mjs';
import { screenshot, test, waitUntil } from './support/harness.mjs';

const of = (account) => `email=${encodeURIComponent(account.email)}`;
const checkouts = (account) => ok('GET', `/__test/billing/checkouts?${of(account)}`);

async function onPlansPage(page, context, baseUrl) {
  // A FREE account of its own, so no other test shares its plan, balance or events.
  const account = await freshAccount('pay');
  await storeSessionBeforeLoad(context, account);
  await page.goto(`${baseUrl}/orbels`);
  await page.getByRole('article', { name: 'Orbels Pro' }).waitFor();
  // The payment events need the realtime connection.
  const connected = async () => (await socketsOf(account)).length > 0;
  try {
    await waitUntil(connected, 'the realtime connection', SLOW);
  } catch (error) {
    const handshakes = await ok('GET', `/__test/realtime/handshakes?${of(account)}`);
    throw new Error(`${error.message}; handshakes: ${JSON.stringify(handshakes)}`);
  }
  return account;
}

const card = (page, name) => page.getByRole('article', { name, exact: true });

test('a FREE user subscribes on the payment page, then downgrades and calls it off', async ({
  page,
  context,
  baseUrl,
}) => {
  await onPlansPage(page, context, baseUrl);
  await card(page, 'Orbels Pro').getByRole('button', { name: 'Subscribe' }).click();
  const dialog = page.getByRole('dialog', { name: 'Orbels Pro' });
  await dialog.getByText('₺119.99', { exact: true }).first().waitFor();
  const [popup] = await Promise.all([
    context.waitForEvent('page'),
    dialog.getByRole('button', { name: 'Satın Al' }).click(),
  ]);
  await dialog.getByText('Ödemeniz Bekleniyor...').waitFor();
  await dialog.getByText('5:00 kalan').waitFor();
  // The payment page lost its way back to the app's window.
  assert.equal(await popup.evaluate(() => window.opener), null);
  await popup.getByRole('button', { name: 'Pay' }).click();
  await popup.getByText('Payment complete').waitFor();
  await popup.close();

  await dialog.getByText('Orbels Pro aboneliğiniz aktifleştirildi!').waitFor();
  await page.getByText('ORBELS_PRO aboneliğiniz aktifleştirildi! ⭐').waitFor();
  await dialog.waitFor({ state: 'detached' });
  const banner = page.locator('.orbels__banner--active');
  assert.equal(await banner.locator('p').innerText(), 'Active Plan: Orbels Pro');
  assert.equal(await card(page, 'Orbels Pro').getByRole('button').innerText(), 'Current Plan');
  await screenshot(page, 'orbels-pro-active');

  await card(page, 'Orbels').getByRole('button', { name: 'Düşür' }).click();
  const change = page.getByRole('dialog', { name: 'Plan Düşürme' });
  await change.getByText(/Bu tarihe kadar Orbels Pro avantajlarınız devam edecek/).waitFor();
  await change.getByRole('button', { name: 'Devam Et' }).click();
  await change.waitFor({ state: 'detached' });
  const pending = page.locator('.orbels__banner--pending');
  await pending.waitFor();
  assert.match(
    await pending.locator('p').innerText(),
    /^Planınız \d\d\.\d\d\.\d{4} tarihinde Orbels'a düşürülecek\.$/,
  );
  await pending.getByRole('button', { name: 'Düşürmeyi İptal Et' }).click();
  await page.getByText('Plan düşürme işlemi iptal edildi.').waitFor();
  await pending.waitFor({ state: 'detached' });
  assert.equal(await banner.locator('p').innerText(), 'Active Plan: Orbels Pro');
});

test('while "velm_100" waits, a pushed 1,000-Velm success does not end the wait', async ({
  page,
  context,
  baseUrl,
}) => {
  const account = await onPlansPage(page, context, baseUrl);
  await page
    .getByRole('button', { name: /100 Velm/ })
    .first()
    .click();
  const dialog = page.getByRole('dialog', { name: '100 Velm' });
  const [popup] = await Promise.all([
    context.waitForEvent('page'),
    dialog.getByRole('button', { name: 'Satın Al' }).click(),
  ]);
  await popup.close();
  await dialog.getByText('Ödemeniz Bekleniyor...').waitFor();
  const [started] = await checkouts(account);
  assert.deepEqual([started.type, started.planKey, started.status], ['velm', 'VELM_100', 'open']);

  await ok('POST', '/__test/realtime/push', {
    event: 'payment:success',
    payload: { type: 'velm', velmAmount: 1000, checkoutId: 'someone-elses' },
    to: { email: account.email },
  });
  // The hook's notice arrives; the dialog keeps waiting for its own purchase.
  await page.getByText('1000 Velm hesabınıza eklendi! ⚡').first().waitFor();
  await page.waitForTimeout(300);
  assert.equal(await dialog.getByText('Ödemeniz Bekleniyor...').count(), 1);

  await ok('POST', '/__test/billing/settle', { checkoutId: started.id, outcome: 'paid' });
  await dialog.getByText('100 Velm hesabınıza eklendi!').waitFor();
});

test('a plan refusal opens the prompt above the dialog; "View Plans" goes to the plans', async ({
  page,
  context,
  baseUrl,
}) => {
  const account = await onPlansPage(page, context, baseUrl);
  await card(page, 'Orbels').getByRole('button', { name: 'Subscribe' }).click();
  const dialog = page.getByRole('dialog', { name: 'Orbels', exact: true });
  await ok('POST', '/__test/billing/refuse-next', {
    email: account.email,
    code: 'maxOwnedServers',
    current: 5,
    max: 10,
    path: '/payments/checkout',
  });
  await dialog.getByRole('button', { name: 'Satın Al' }).click();
  const prompt = page.getByRole('dialog', { name: 'Limit Reached' });
  await prompt.waitFor();
  assert.equal(
    await prompt
      .locator('.upgrade-prompt__box')
      .innerText()
      .then((t) => t.replace(/\s+/g, ' ')),
    'Servers you own CURRENT PLAN 5 ORBELS 10',
  );
  await page.getByText('You need to upgrade your plan to use this feature.').first().waitFor();
  // The prompt's own notice is not under its backdrop: nothing lies over its close button.
  const notice = page.locator('.toast--warning', {
    hasText: 'You need to upgrade your plan to use this feature.',
  });
  await notice.waitFor();
  await waitUntil(
    () =>
      notice.locator('.toast__close').evaluate((button) => {
        const box = button.getBoundingClientRect();
        const top = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
        return box.width > 0 && button.contains(top);
      }),
    'the notice above the prompt',
  );
  await screenshot(page, 'upgrade-prompt');
  // Escape closes neither the prompt nor the checkout beneath it.
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  // A drawn frame after the keys: any close they caused has been rendered.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
  assert.equal(await prompt.isVisible(), true);
  assert.equal(await dialog.isVisible(), true);
  // The prompt lies above the checkout dialog: its button takes the click.
  await prompt.getByRole('button', { name: 'View Plans' }).click();
  await prompt.waitFor({ state: 'detached' });
  assert.equal(new URL(page.url()).pathname, '/orbels');
  // Nothing was opened and the dialog's buttons are usable again.
  assert.equal((await checkouts(account)).length, 0);
  assert.equal(await dialog.getByRole('button', { name: 'Satın Al' }).isEnabled(), true);
});

test('a paying user reads as paying from the first screen: home, then the profile’s cancel', async ({
  page,
  context,
  baseUrl,
}) => {
  const account = await freshAccount('paying');
  await ok('POST', '/__test/billing/subscription', { email: account.email, plan: 'ORBELS_PRO' });
  await storeSessionBeforeLoad(context, account);
  await page.goto(`${baseUrl}/`);
  const home = page.locator('.home-card', { hasText: 'Abonelik' });
  await home.getByText('Aktif aboneliğiniz').waitFor();
  assert.equal(await home.locator('.plan-badge').innerText(), 'Orbels Pro');
  await screenshot(page, 'home-paying');

  // Cancelling on the profile page says when the plan ends and offers no second cancel.
  await page.evaluate(() => {
    history.pushState(null, '', '/profile');
    dispatchEvent(new PopStateEvent('popstate'));
  });
  const box = page.locator('.profile-box', { hasText: 'Subscription' });
  await box.getByRole('button', { name: 'Cancel Subscription' }).click();
  await box.getByText(/^Ends on \w+ \d{1,2}, \d{4}$/).waitFor();
  assert.equal(await box.getByRole('button', { name: 'Cancel Subscription' }).count(), 0);
  const mine = await ok('GET', '/api/v1/subscription/me', undefined, account.tokens.accessToken);
  assert.equal(mine.cancelAtPeriodEnd, true);
  await screenshot(page, 'profile-cancelled');
});
