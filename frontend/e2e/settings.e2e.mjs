// The settings dialog in Chromium: appearance that survives a reload, an owned theme, a key
// binding that acts, the log-out while offline, and the microphone panel with a fake device and
// with every permission prompt refused.
import assert from 'node:assert/strict';
import { call, freshAccount } from './support/accounts.mjs';
import { launchBrowser } from './support/browser.mjs';
import { animationsEnded, screenshot, test, waitUntil } from './support/harness.mjs';
import { storeSessionBeforeLoad } from './support/session.mjs';
import { openSettings } from './support/settingsDialog.mjs';
import { near, sliderTrack } from './support/sliderTrack.mjs';

const OWNED_THEME = 'seed-theme-crimson-crescent';

const rootState = (page) =>
  page.evaluate(() => ({
    ...document.documentElement.dataset,
    accentVar: document.documentElement.style.getPropertyValue('--accent-primary'),
  }));

test('settings: appearance survives a reload, an owned theme applies and clears, a binding acts, Log Out works offline', async ({
  page,
  context,
  baseUrl,
}) => {
  const account = await freshAccount('settings');
  await call('POST', '/__test/shop/grant', { email: account.email, itemId: OWNED_THEME });
  await storeSessionBeforeLoad(context, account);
  await page.goto(`${baseUrl}/`);
  await page.locator('.main-layout').waitFor();

  let dialog = await openSettings(page, 'Appearance');
  await dialog.getByRole('button', { name: 'Midnight' }).click();
  await dialog.getByRole('button', { name: /Ocean/ }).click();
  await dialog.getByRole('button', { name: 'green', exact: true }).click();

  const shopThemes = dialog.locator('.settings-section', { hasText: 'Shop Themes' });
  // Choosing a theme wears it on the account first: its colours follow the answer.
  const accentIs = (value) =>
    waitUntil(async () => (await rootState(page)).accentVar === value, `the accent ${value}`);
  await shopThemes.getByRole('button', { name: /Crimson Crescent/ }).click();
  await accentIs('#E30A17');
  await animationsEnded(page);
  await screenshot(page, 'settings-appearance');
  await shopThemes.getByRole('button', { name: /Default/ }).click();
  await accentIs('');

  await page.reload();
  await page.locator('.main-layout').waitFor();
  const { theme, palette, accent, accentVar } = await rootState(page);
  assert.deepEqual(
    { theme, palette, accent, accentVar },
    { theme: 'midnight', palette: 'ocean', accent: 'green', accentVar: '' },
  );

  // The new binding mutes from anywhere once the dialog is closed.
  dialog = await openSettings(page, 'Keybinds');
  const muteRow = dialog.locator('li', { hasText: 'Toggle Mute' });
  await muteRow.getByRole('button').click();
  await muteRow.getByRole('button', { name: 'Press a key...' }).waitFor();
  await page.keyboard.press('Control+Shift+K');
  await muteRow.getByRole('button', { name: 'Ctrl+Shift+K' }).waitFor();
  await page.keyboard.press('Escape');
  await dialog.waitFor({ state: 'detached' });
  const mute = page.locator('.user-panel .media-button__main').first();
  assert.equal(await mute.getAttribute('aria-pressed'), 'false');
  await page.keyboard.press('Control+Shift+K');
  await waitUntil(async () => (await mute.getAttribute('aria-pressed')) === 'true', 'muted');

  await openSettings(page);
  await context.setOffline(true);
  try {
    await page.getByRole('button', { name: 'Log Out' }).click();
    await page.waitForURL(/\/login$/);
    const stored = await page.evaluate(() => ({
      token: localStorage.getItem('brivan_token'),
      refresh: localStorage.getItem('brivan_refresh_token'),
      settings: JSON.parse(localStorage.getItem('brivan_settings') ?? '{}'),
    }));
    assert.equal(stored.token, null);
    assert.equal(stored.refresh, null);
    assert.equal(stored.settings.theme, 'midnight');
    assert.equal(stored.settings.keybindings.toggleMute, 'Ctrl+Shift+K');
    assert.equal(await page.getByRole('dialog', { name: 'Settings' }).count(), 0);
  } finally {
    await context.setOffline(false);
  }
});

/** A browser of its own with the given media switches, signed in and on the Voice & Video tab. */
async function voicePanel(baseUrl, args) {
  const browser = await launchBrowser({ args });
  try {
    const page = browser.context.pages()[0] ?? (await browser.context.newPage());
    // Keeps every microphone stream the page opens, to see that the test closes it.
    await browser.context.addInitScript(() => {
      const media = navigator.mediaDevices;
      if (!media) return;
      const open = media.getUserMedia.bind(media);
      window.__streams = [];
      media.getUserMedia = async (constraints) => {
        const stream = await open(constraints);
        window.__streams.push(stream);
        return stream;
      };
    });
    await storeSessionBeforeLoad(browser.context, await freshAccount('voiceset'));
    await page.goto(`${baseUrl}/`);
    await page.locator('.main-layout').waitFor();
    const dialog = await openSettings(page, 'Voice & Video');
    return { browser, page, dialog };
  } catch (error) {
    await browser.close();
    throw error;
  }
}

test('settings: the microphone test meters a fake device and closes it on stop', async ({
  baseUrl,
}) => {
  const { browser, page, dialog } = await voicePanel(baseUrl, [
    '--use-fake-device-for-media-stream',
    '--use-fake-ui-for-media-stream',
  ]);
  try {
    await dialog.getByText('Izin Verildi').waitFor();
    await dialog.getByRole('button', { name: 'Mikrofon Testi' }).click();
    const meter = dialog.getByRole('meter');
    await waitUntil(
      async () => Number(await meter.getAttribute('aria-valuenow')) > 0,
      'the meter rises',
      { tries: 200 },
    );
    await screenshot(page, 'settings-voice');
    await dialog.getByRole('button', { name: 'Testi Durdur' }).click();
    await meter.waitFor({ state: 'detached' });
    const tracks = await page.evaluate(() =>
      window.__streams.flatMap((s) => s.getTracks().map((t) => t.readyState)),
    );
    assert.ok(tracks.length > 0);
    assert.deepEqual(new Set(tracks), new Set(['ended']));
  } finally {
    await browser.close();
  }
});

test('settings: the volume sliders fill in the accent colour up to the value, dark beyond it', async ({
  page,
  context,
  baseUrl,
}) => {
  await storeSessionBeforeLoad(context, await freshAccount('sliders'));
  await page.goto(`${baseUrl}/`);
  await page.locator('.main-layout').waitFor();
  const dialog = await openSettings(page, 'Voice & Video');
  const input = dialog.getByRole('slider', { name: 'Input Volume' });
  const output = dialog.getByRole('slider', { name: 'Output Volume' });
  // Output down to a quarter with the keyboard: the fill follows the value.
  await output.focus();
  for (let i = 0; i < 75; i += 1) await output.press('ArrowLeft');
  assert.equal(await output.inputValue(), '25');
  await waitUntil(async () => {
    const [a, b] = [await input.boundingBox(), await input.boundingBox()];
    return a && b && a.x === b.x && a.width === b.width;
  }, 'the dialog at rest');
  await screenshot(page, 'settings-voice-sliders');
  for (const [slider, beyond] of [
    [input, 0.85],
    [output, 0.6],
  ]) {
    const { accent, track, filled, beyond: past } = await sliderTrack(page, slider, beyond);
    assert.ok(near(filled, accent), `filled ${filled}, accent ${accent}`);
    assert.ok(near(past, track), `past the thumb ${past}, track ${track}`);
  }
});

test('settings: with every permission prompt refused, asking leads to "denied" and the warning', async ({
  baseUrl,
}) => {
  const { browser, dialog } = await voicePanel(baseUrl, [
    '--use-fake-device-for-media-stream',
    '--deny-permission-prompts',
  ]);
  try {
    await dialog.getByRole('button', { name: 'Mikrofon Izni Iste' }).click();
    await dialog.getByText('Engellendi', { exact: true }).waitFor();
    await dialog.getByRole('alert').getByText('• Windows: Ayarlar → Gizlilik → Mikrofon').waitFor();
  } finally {
    await browser.close();
  }
});

test('settings: text size scales the text of messages and of the settings themselves', async ({
  page,
  context,
  baseUrl,
}) => {
  const {
    freshAccount: chatAccount,
    openChannel,
    row,
    send,
    sharedServer,
  } = await import('./support/chat.mjs');
  const owner = await chatAccount('textsize');
  const place = await sharedServer(owner, []);
  await openChannel(page, context, baseUrl, owner, place);
  await send(page, 'sized words');
  const message = row(page, 'sized words').locator('.message-text');
  await message.waitFor();

  const dialog = await openSettings(page, 'Appearance');
  const probes = {
    message,
    tab: dialog.getByRole('navigation').getByRole('button', { name: 'Appearance', exact: true }),
    heading: dialog.getByRole('heading', { level: 2, name: 'Appearance' }),
    section: dialog.locator('.settings-section__title').first(),
    note: dialog.getByText('Language changes apply immediately.'),
  };
  const sizes = async () => {
    const out = {};
    for (const [name, locator] of Object.entries(probes))
      out[name] = await locator.evaluate((el) => parseFloat(getComputedStyle(el).fontSize));
    return out;
  };
  const textSize = dialog.getByRole('combobox');
  const normal = await sizes();
  for (const [choice, base] of [
    ['large', 16],
    ['small', 13],
  ]) {
    await textSize.selectOption(choice);
    await waitUntil(
      async () => (await page.evaluate(() => document.documentElement.dataset.fontSize)) === choice,
      'the size applied',
    );
    const now = await sizes();
    for (const name of Object.keys(probes)) {
      const wanted = (normal[name] * base) / 14;
      assert.ok(
        Math.abs(now[name] - wanted) < 0.05,
        `${name} at ${choice}: ${now[name]}px, wanted ${wanted}px (normal ${normal[name]}px)`,
      );
    }
    if (choice === 'large') await screenshot(page, 'settings-text-large');
  }
  await textSize.selectOption('normal');
});
