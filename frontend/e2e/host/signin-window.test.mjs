// The sign-in, registration and reset screens in the host's own small windows: the start window
// of a large and of a small screen and the window of a sign-out. Every step fits the window or
// scrolls to its last control, and a newcomer registers at the start size with the desktop's own
// pointer.
import assert from 'node:assert/strict';
import { after, describe, test } from 'node:test';
import { freshAccount, ok } from '../support/accounts.mjs';
import {
  invoke,
  launchHost,
  privateRuntime,
  sleep,
  startDesktop,
  waitFor,
  xdotool,
} from '../support/host.mjs';

let serial = 0;
const uniqueEmail = () =>
  `window.${process.pid}.${Date.now().toString(36)}.${(serial += 1)}@brivan.test`;
const lastCode = async (email, type) =>
  (await ok('GET', `/__test/otp?email=${encodeURIComponent(email)}&type=${type}`)).code;

const desktops = new Map();
async function desktopOf(width, height) {
  const key = `${width}x${height}`;
  if (!desktops.has(key)) desktops.set(key, startDesktop({ width, height }));
  return desktops.get(key);
}
after(async () => {
  for (const desktop of desktops.values()) await (await desktop.catch(() => null))?.stop();
});

async function start(width, height) {
  const desktop = await desktopOf(width, height);
  const host = await launchHost({ desktop, env: { XDG_RUNTIME_DIR: privateRuntime(desktop) } });
  host.desktop = desktop;
  await host.page.evaluate(() => localStorage.clear());
  await host.page.reload();
  await host.page.getByRole('button', { name: 'Log In' }).waitFor();
  await waitFor(() => host.page.evaluate(() => !document.querySelector('[data-splash]')), {
    what: 'the splash to finish',
  });
  return host;
}

const innerSize = async (page) => (await invoke(page, 'plugin:window|inner_size')).value;

// What of the screen's card cannot be reached: a control beside the window, or below or above it
// while the page does not scroll to it.
const unreachable = (page) =>
  page.evaluate(() => {
    const scroller = document.querySelector('.auth-page, .reset-page');
    const box = scroller.getBoundingClientRect();
    const scrolls = ['auto', 'scroll'].includes(getComputedStyle(scroller).overflowY);
    const problems = [];
    if (box.bottom > innerHeight + 0.5 || box.right > innerWidth + 0.5)
      problems.push(
        `the page is ${box.width} x ${box.height} in a window of ${innerWidth} x ${innerHeight}`,
      );
    for (const control of scroller.querySelectorAll('main button, main input, main a')) {
      const r = control.getBoundingClientRect();
      const name = control.textContent.trim() || control.getAttribute('aria-label') || control.id;
      const top = r.top - box.top + scroller.scrollTop;
      const bottom = r.bottom - box.top + scroller.scrollTop;
      if (r.left < box.left - 0.5 || r.right > box.right + 0.5)
        problems.push(`${name} is cut at the side`);
      if (top < -0.5) problems.push(`${name} lies above the page`);
      const reach = scrolls ? scroller.scrollHeight : scroller.clientHeight;
      if (bottom > reach + 0.5) problems.push(`${name} lies below what the page shows`);
    }
    return problems;
  });

async function checkStep(host, what) {
  assert.deepEqual(
    await unreachable(host.page),
    [],
    `${what} at ${JSON.stringify(await innerSize(host.page))}`,
  );
}

async function typeCode(page, code) {
  await page.getByRole('group', { name: 'Verification Code' }).getByRole('textbox').first().click();
  await page.keyboard.type(code);
}

// Walks every step of the three screens, checking each.
async function walkSteps(host) {
  const { page } = host;
  await checkStep(host, 'sign-in');

  await page.getByRole('link', { name: 'Register' }).click();
  await checkStep(host, 'registration: e-mail');
  const email = uniqueEmail();
  await page.getByLabel('Email').fill(email);
  await page.getByRole('button', { name: 'Send Code' }).click();
  await page.getByText(`We sent a 6-digit code to ${email}`).waitFor();
  await checkStep(host, 'registration: code');
  await typeCode(page, await lastCode(email, 'register'));
  await page.getByRole('button', { name: 'Verify' }).click();
  await page.getByLabel('Username').waitFor();
  await checkStep(host, 'registration: details');
  await page.getByLabel('Username').fill('x');
  await page.getByLabel('Password').fill('short');
  await page.getByRole('checkbox').nth(0).check();
  await page.getByRole('checkbox').nth(1).check();
  await page.getByRole('button', { name: 'Register' }).click();
  await page.getByText('3-32 chars, letters/numbers/underscores only').waitFor();
  await checkStep(host, 'registration: details with errors');

  const account = await freshAccount('window');
  await page.getByRole('link', { name: 'Log In' }).click();
  await page.getByRole('link', { name: 'Forgot password?' }).click();
  await checkStep(host, 'reset: e-mail');
  await page.getByLabel('Email').fill(account.email);
  await page.getByRole('button', { name: 'Send Code' }).click();
  await page.getByRole('group', { name: 'Verification Code' }).waitFor();
  await checkStep(host, 'reset: code');
  await typeCode(page, await lastCode(account.email, 'reset'));
  await page.getByRole('button', { name: 'Verify' }).click();
  await page.getByLabel('New Password').waitFor();
  await checkStep(host, 'reset: new password');
  await page.getByLabel('New Password').fill('After1234');
  await page.getByLabel('Confirm Password').fill('After1234');
  await page.getByRole('button', { name: 'Reset Password' }).click();
  await page.getByText('Your password has been reset!').waitFor();
  await checkStep(host, 'reset: done');
}

describe('every step fits the window or scrolls', () => {
  const cases = [
    { name: 'the start window of a 1920 x 1080 screen', screen: [1920, 1080], size: [576, 427] },
    { name: 'the window of a sign-out', screen: [1920, 1080], size: [580, 480], set: true },
    { name: 'the start window of a 1024 x 766 screen', screen: [1024, 766], size: [480, 345] },
  ];
  for (const { name, screen, size, set } of cases) {
    test(name, async () => {
      const host = await start(...screen);
      try {
        const [width, height] = size;
        if (set) {
          await invoke(host.page, 'plugin:window|set_min_size', { width, height });
          await invoke(host.page, 'plugin:window|set_size', { width, height });
          await waitFor(async () => (await host.page.evaluate(() => innerHeight)) === height, {
            what: 'the page at the new height',
          });
        }
        assert.deepEqual(await innerSize(host.page), { width, height });
        await walkSteps(host);
      } finally {
        await host.stop();
      }
    });
  }
});

// Where the centre of `locator` is on the screen; it must be inside the window and not covered.
async function onScreen(locator) {
  // A step's fields come up with its screen: wait until the control is laid out.
  await locator.waitFor();
  const handle = await locator.elementHandle();
  return handle.evaluate((element) => {
    const r = element.getBoundingClientRect();
    const x = r.x + r.width / 2;
    const y = r.y + r.height / 2;
    const inside = r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
    const hit = document.elementFromPoint(x, y);
    if (!inside || !hit || !element.contains(hit))
      throw new Error(
        `${element.textContent} is not in view (${JSON.stringify(r)}, ${innerWidth} x ${innerHeight}, hit ${hit?.outerHTML.slice(0, 200)})`,
      );
    return { x: Math.round(screenX + x), y: Math.round(screenY + y) };
  });
}

// A click of the desktop's pointer on the middle of `locator`.
async function pointerClick(host, locator) {
  const { x, y } = await onScreen(locator);
  await xdotool(host.desktop, 'mousemove', String(x), String(y));
  await sleep(50);
  await xdotool(host.desktop, 'click', '1');
}

test('a newcomer registers at the start size with the pointer', async () => {
  const host = await start(1920, 1080);
  try {
    const { page } = host;
    assert.deepEqual(await innerSize(page), { width: 576, height: 427 });
    await pointerClick(host, page.getByRole('link', { name: 'Register' }));
    // The sign-in form's own Email field is there until the registration screen replaces it.
    await page.getByRole('button', { name: 'Send Code' }).waitFor();
    const email = uniqueEmail();
    await pointerClick(host, page.getByLabel('Email'));
    await page.keyboard.type(email);
    await pointerClick(host, page.getByRole('button', { name: 'Send Code' }));
    await page.getByText(`We sent a 6-digit code to ${email}`).waitFor();
    await pointerClick(
      host,
      page.getByRole('group', { name: 'Verification Code' }).getByRole('textbox').first(),
    );
    await page.keyboard.type(await lastCode(email, 'register'));
    await pointerClick(host, page.getByRole('button', { name: 'Verify' }));

    await page.getByLabel('Username').waitFor();
    await pointerClick(host, page.getByLabel('Username'));
    await page.keyboard.type(`window_${Date.now().toString(36)}${serial}`);
    await pointerClick(host, page.getByLabel('Password'));
    await page.keyboard.type('Newcomer123');
    await pointerClick(host, page.getByRole('checkbox').nth(0));
    await pointerClick(host, page.getByRole('checkbox').nth(1));
    const register = page.getByRole('button', { name: 'Register' });
    await waitFor(async () => !(await register.isDisabled()), { what: 'Register enabled' });
    await pointerClick(host, register);
    await waitFor(async () => (await page.locator('.main-layout').count()) === 1, {
      timeout: 30000,
      what: 'the main layout after the registration',
    });
    assert.ok(await page.evaluate(() => localStorage.getItem('brivan_token')));
  } finally {
    await host.stop();
  }
});

test("the close button's tooltip stands beside the button", async () => {
  const host = await start(1920, 1080);
  try {
    const { page } = host;
    const close = page.getByRole('button', { name: 'Close' });
    const { x, y } = await onScreen(close);
    await xdotool(host.desktop, 'mousemove', String(x), String(y));
    const tip = page.getByRole('tooltip').filter({ hasText: 'Close' });
    await waitFor(
      () => tip.evaluate((el) => getComputedStyle(el).visibility === 'visible').catch(() => false),
      { what: 'the placed tooltip' },
    );
    await host.page.screenshot({
      path: `${process.env.BRIVAN_SHOTS ?? '/tmp'}/signin-close-tip.png`,
    });
    const button = await close.boundingBox();
    const box = await tip.boundingBox();
    const where = JSON.stringify({ box, button });
    assert.ok(box.x + box.width <= button.x + 0.5, `left of the button: ${where}`);
    assert.ok(button.x - (box.x + box.width) < 24, `next to the button: ${where}`);
    assert.ok(box.y < button.y + button.height && box.y + box.height > button.y, where);
  } finally {
    await host.stop();
  }
});
