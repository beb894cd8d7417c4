// The desktop app draws its screens as Debian's Chromium does: each screen is opened in the real
// host and in Chromium at the same size and with the same account state, with animations and
// transitions held still, and the two pictures are compared region by region. A region that
// differs beyond a small tolerance fails the screen and leaves both pictures and their
// difference in e2e/artifacts/parity/.
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { freshAccount, ok } from '../support/accounts.mjs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { chromium } from 'playwright-core';
import { CHROMIUM_ARGS, CHROMIUM_PATH } from '../support/browser.mjs';
import { invoke, launchHost, startDesktop, waitFor } from '../support/host.mjs';
import { startPreview } from '../support/preview.mjs';
import { alike as alikeIn, picture } from '../support/parity.mjs';
import { holdStillScript } from '../support/still.mjs';

let desktop;
let host;
let preview;
let browser;
let page;

before(async () => {
  desktop = await startDesktop();
  host = await launchHost({ desktop });
  await host.page.context().addInitScript(holdStillScript);
  preview = await startPreview();
  const size = (await invoke(host.page, 'plugin:window|inner_size')).value;
  // Headless Chromium hides scroll bars unless told otherwise; the window shows them.
  const profile = await mkdtemp(join(tmpdir(), 'brivan-parity-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM_PATH,
    headless: true,
    args: CHROMIUM_ARGS,
    ignoreDefaultArgs: ['--hide-scrollbars'],
    viewport: size,
    timeout: 60000,
  });
  browser = {
    close: async () => {
      await context.close().catch(() => {});
      await rm(profile, { recursive: true, force: true });
    },
  };
  await context.addInitScript(holdStillScript);
  page = context.pages()[0] ?? (await context.newPage());
});
after(async () => {
  await browser?.close();
  await preview?.stop();
  await host?.stop();
  await desktop?.stop();
});

// Opens `path` of the app in a page, signed in with `tokens` or signed out, waits for `ready`
// and for the splash to end, then does `then` (the steps to the screen, as a user would).
async function open(target, base, path, ready, tokens, then) {
  await target.goto(`${base}/login`);
  await target.evaluate((session) => {
    localStorage.clear();
    sessionStorage.clear();
    if (session) {
      localStorage.setItem('brivan_token', session.accessToken);
      localStorage.setItem('brivan_refresh_token', session.refreshToken);
    }
  }, tokens ?? null);
  await target.goto(`${base}${path}`);
  await ready(target).waitFor({ timeout: 20000 });
  // In the host the splash asks the updater first, which a loaded machine makes slow.
  await waitFor(() => target.evaluate(() => !document.querySelector('[data-splash]')), {
    timeout: 30000,
    what: 'the splash to finish',
  });
  await then?.(target);
}

const alike = (name, inHost, inChromium) => alikeIn(page, name, inHost, inChromium);

// A server's member panel slides in once the panel it replaces has slid out; on a loaded machine
// one page may still be between the two when its picture is taken.
const memberPanelOpen = (p) =>
  waitFor(
    () =>
      p.evaluate(() => {
        const panel = document.querySelector('.right-panel[data-panel="members"]');
        const body = panel?.querySelector('.right-panel__body');
        if (!panel || !body) return false;
        return (
          Math.abs(panel.getBoundingClientRect().width - body.getBoundingClientRect().width) < 1
        );
      }),
    { timeout: 20000, what: 'the member panel to open' },
  );

// Opens the same screen in the host and then in Chromium, and compares them.
async function same(name, path, ready, tokens, then) {
  await open(host.page, 'app://localhost', path, ready, tokens, then);
  const inHost = await picture(host.page);
  // Chromium gets the host window's size, which signing in changes.
  await page.setViewportSize(
    await host.page.evaluate(() => ({ width: innerWidth, height: innerHeight })),
  );
  await open(page, preview.url, path, ready, tokens, then);
  await alike(name, inHost, await picture(page));
}

// Takes one more step in both pages, left on the same screen by `same`, and compares again.
async function sameAfter(name, step) {
  await step(host.page);
  const inHost = await picture(host.page);
  await step(page);
  await alike(name, inHost, await picture(page));
}

describe('the signed-out screens at the start window', () => {
  test('sign-in', () =>
    same('sign-in', '/login', (p) => p.getByRole('button', { name: 'Log In' })));
  test('registration, e-mail step', () =>
    same('register-email', '/register', (p) => p.getByRole('button', { name: 'Send Code' })));
  test('password reset, e-mail step', () =>
    same('reset-email', '/forgot-password', (p) => p.getByRole('button', { name: 'Send Code' })));

  describe('the later registration steps', () => {
    // One address in both pages, so that both show the same text; each page asks for its own code.
    const email = `parity.${Date.now().toString(36)}@brivan.test`;
    before(() => ok('POST', '/__test/times', { otpCooldownMs: 0 }));
    after(() => ok('POST', '/__test/times', { defaults: true }));
    const sendCode = async (p) => {
      await p.getByLabel('Email').fill(email);
      await p.getByRole('button', { name: 'Send Code' }).click();
      await p.getByText(`We sent a 6-digit code to ${email}`).waitFor();
    };
    const verify = async (p) => {
      await sendCode(p);
      const { code } = await ok(
        'GET',
        `/__test/otp?email=${encodeURIComponent(email)}&type=register`,
      );
      await p
        .getByRole('group', { name: 'Verification Code' })
        .getByRole('textbox')
        .first()
        .click();
      await p.keyboard.type(code);
      await p.getByRole('button', { name: 'Verify' }).click();
      await p.getByLabel('Username').waitFor();
    };
    const start = (p) => p.getByRole('button', { name: 'Send Code' });

    test('the code step', () => same('register-code', '/register', start, null, sendCode));
    test('the details step, and its errors', async () => {
      await same('register-details', '/register', start, null, verify);
      await sameAfter('register-details-errors', async (p) => {
        await p.getByLabel('Username').fill('x');
        await p.getByLabel('Password').fill('short');
        await p.getByRole('checkbox').nth(0).check();
        await p.getByRole('checkbox').nth(1).check();
        await p.getByRole('button', { name: 'Register' }).click();
        await p.getByText('3-32 chars, letters/numbers/underscores only').waitFor();
      });
    });
  });
});

describe('the signed-in screens at the medium window', () => {
  let tokens;
  before(async () => {
    const account = await freshAccount('parity');
    tokens = account.tokens;
    // Owned decorations fill the picker.
    for (const itemId of ['deco-gradient-ring', 'deco-neon-border'])
      await ok('POST', '/__test/shop/grant', { email: account.email, itemId });
    // Signed in, the host takes its medium window once: the size every screen then keeps.
    await open(host.page, 'app://localhost', '/', (p) => p.locator('.main-layout'), tokens);
    await waitFor(() => host.page.evaluate(() => outerWidth === 1440), {
      timeout: 20000,
      what: 'the medium window',
    });
  });

  test('shop, and an item dialog', async () => {
    await same('shop', '/shop', (p) => p.locator('.shop-card .item-preview').first(), tokens);
    await sameAfter('shop-item', async (p) => {
      await p.locator('.shop-card').first().click();
      await p.getByRole('dialog').locator('.item-preview').first().waitFor();
    });
  });
  test('home', () => same('home', '/', (p) => p.locator('.home-request'), tokens));
  test('profile editor, and the decoration picker', async () => {
    await same(
      'profile',
      '/profile',
      (p) => p.getByRole('button', { name: 'Change Decoration' }),
      tokens,
    );
    await sameAfter('decoration-picker', async (p) => {
      await p.getByRole('button', { name: 'Change Decoration' }).click();
      await p
        .getByRole('dialog', { name: 'Select Decoration' })
        .locator('.decoration-picker__item .item-preview')
        .first()
        .waitFor({ timeout: 20000 });
    });
  });
  test('plans', () => same('plans', '/orbels', (p) => p.locator('.orbels-faq'), tokens));

  test("a server's dashboard with every card kind, and the board post editor", async () => {
    const owner = await freshAccount('paritydash');
    const name = `Parity ${Date.now().toString(36)}`;
    await ok('POST', '/__test/boards/seed-dashboard', {
      email: owner.email,
      channels: 8,
      categories: 1,
      name,
    });
    const openServer = async (p) => {
      await p
        .getByRole('navigation', { name: 'Servers' })
        .getByRole('button', { name, exact: true })
        .click();
      await p.locator('.grid-card').nth(7).waitFor({ timeout: 20000 });
      await p.locator('.board-preview').first().waitFor();
      await memberPanelOpen(p);
    };
    await same('dashboard', '/', (p) => p.locator('.home-request'), owner.tokens, openServer);
    await sameAfter('board-post-editor', async (p) => {
      await p.getByRole('button', { name: 'İçeriği Düzenle' }).first().click();
      await p.getByRole('dialog').waitFor();
    });
  });

  test('a text channel with messages', async () => {
    const owner = await freshAccount('paritychat');
    const token = owner.tokens.accessToken;
    const server = await ok(
      'POST',
      '/api/v1/servers',
      { name: `Chat ${Date.now().toString(36)}` },
      token,
    );
    const channels = await ok('GET', `/api/v1/servers/${server.id}/channels`, undefined, token);
    const channel = channels.find((c) => c.type === 'TEXT');
    for (const content of ['Akşam maç var mı?', 'Evet, 21:00 🎮', 'https://brivan.test/news'])
      await ok('POST', `/api/v1/channels/${channel.id}/messages`, { content }, token);
    const openChannel = async (p) => {
      await p
        .getByRole('navigation', { name: 'Servers' })
        .getByRole('button', { name: server.name, exact: true })
        .click();
      await p.getByRole('button', { name: `Büyüt ${channel.name}` }).click();
      await p.getByRole('heading', { name: `# ${channel.name}` }).waitFor({ timeout: 20000 });
      await p.getByRole('log').getByText('Evet, 21:00').waitFor({ timeout: 20000 });
      await memberPanelOpen(p);
    };
    await same('text-channel', '/', (p) => p.locator('.home-request'), owner.tokens, openChannel);
  });

  test('each settings tab', async () => {
    // Left out: "Windows Settings", whose switches exist only in the desktop app (a plain
    // browser says so in their place); e2e/host/settings.test.mjs shows them in the host.
    const tabs = [
      'My Account',
      'Connections',
      'Profile',
      'Content & Social',
      'Data & Privacy',
      'Authorized Apps',
      'Devices',
      'Notifications',
      'Orbels',
      'Server Boost',
      'Subscriptions',
      'Appearance',
      'Accessibility',
      'Voice & Video',
      'Chat',
      'Keybinds',
      'Language & Time',
      'Advanced',
      'Activity Privacy',
    ];
    const tab = (p, label) =>
      p
        .getByRole('dialog', { name: 'Settings' })
        .locator('.settings-nav__tab')
        .filter({ has: p.getByText(label, { exact: true }) });
    const openSettings = async (p) => {
      await p.locator('.bottom-bar').getByRole('button', { name: 'Settings', exact: true }).click();
      await tab(p, 'My Account').waitFor();
    };
    await same('settings-my-account', '/', (p) => p.locator('.home-request'), tokens, openSettings);
    for (const label of tabs.slice(1))
      await sameAfter(`settings-${label.toLowerCase().replace(/\W+/g, '-')}`, async (p) => {
        await tab(p, label).click();
        await p.locator('.settings-nav__tab--on').filter({ hasText: label }).waitFor();
      });
  });

  test('matchmaking, the team search form', async () => {
    const player = await freshAccount('paritymm');
    await ok('POST', '/__test/riot', { link: { email: player.email, riotId: 'Nova#EUW' } });
    const game = (p) => p.getByRole('button', { name: 'Teamfight Tactics', exact: true });
    await same('matchmaking', '/lfg', game, player.tokens, async (p) => {
      await game(p).click();
      await p.getByRole('tab', { name: 'Takım Ara' }).click();
      await p.getByRole('button', { name: 'Double Up', exact: true }).click();
      await p.getByRole('heading', { name: '2 kişilik takım bul' }).waitFor();
    });
  });

  test('a direct conversation with messages', async () => {
    const [me, friend] = [await freshAccount('paritydm'), await freshAccount('paritypal')];
    const dm = await ok('POST', '/api/v1/dm', { targetUserId: friend.id }, me.tokens.accessToken);
    for (const [who, content] of [
      [me, 'Hazır mısın?'],
      [friend, 'Evet, 5 dakika içinde 🎮'],
      [me, 'Tamam!'],
    ])
      await ok('POST', `/api/v1/dm/${dm.id}/messages`, { content }, who.tokens.accessToken);
    const openConversation = async (p) => {
      await p.locator('.dm-entry').first().click();
      await p.getByRole('log').getByText('Tamam!').waitFor({ timeout: 20000 });
      // The profile beside the conversation comes in once the list panel has gone out: wait
      // for it, so that neither picture is taken between the two panels.
      await p.getByRole('button', { name: 'View Full Profile' }).waitFor({ timeout: 20000 });
    };
    await same('dm', '/', (p) => p.locator('.dm-entry'), me.tokens, openConversation);
  });
});
