// The settings dialog inside the real host: the start-at-login switch writes and removes the
// desktop's autostart entry, a refused write keeps it off with a notice, and Log Out with the
// service unreachable still reaches the small sign-in window.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { freshAccount } from '../support/accounts.mjs';
import { launchHost, startDesktop, waitFor } from '../support/host.mjs';
import { API_URL, loadSignedIn } from '../support/session.mjs';
import { near, sliderTrack } from '../support/sliderTrack.mjs';

let desktop;
let host;
let autostartDir;

before(async () => {
  desktop = await startDesktop();
  autostartDir = join(desktop.env.XDG_CONFIG_HOME, 'autostart');
  host = await launchHost({ desktop });
  const { tokens } = await freshAccount('hostset');
  await loadSignedIn(host.page, tokens);
  await host.page.locator('.main-layout').waitFor({ timeout: 30000 });
});

after(async () => {
  await host?.stop();
  await desktop?.stop();
});

/** The settings dialog at `tab`, opened from the bottom bar when it is closed. */
async function openSettingsTab(tab) {
  const { page } = host;
  const dialog = page.getByRole('dialog', { name: 'Settings' });
  if ((await dialog.count()) === 0) {
    await page
      .locator('.bottom-bar')
      .getByRole('button', { name: 'Settings', exact: true })
      .click();
  }
  await dialog.getByRole('button', { name: tab, exact: true }).click();
  return dialog;
}

async function openPlatformTab() {
  const dialog = await openSettingsTab('Windows Settings');
  const toggle = dialog.getByRole('switch', { name: /Start automatically/ });
  await toggle.waitFor();
  return { dialog, toggle };
}

const checked = async (toggle, value) =>
  waitFor(async () => (await toggle.getAttribute('aria-checked')) === String(value), {
    what: `the switch ${value ? 'on' : 'off'}`,
  });

test('the switch creates and removes the autostart entry', async () => {
  const entry = join(autostartDir, 'brivan.desktop');
  const { toggle } = await openPlatformTab();
  assert.equal(await toggle.getAttribute('aria-checked'), 'false');
  await toggle.click();
  await checked(toggle, true);
  assert.ok(existsSync(entry), 'the entry is written');
  await toggle.click();
  await checked(toggle, false);
  assert.ok(!existsSync(entry), 'the entry is removed');
});

test('an autostart folder that cannot be made leaves the switch off with a notice', async () => {
  rmSync(autostartDir, { recursive: true, force: true });
  // A file where the folder belongs: no one, root included, can write the entry.
  writeFileSync(autostartDir, '');
  try {
    const { toggle } = await openPlatformTab();
    await toggle.click();
    await host.page.getByText('Could not set autostart').waitFor();
    await checked(toggle, false);
    assert.equal(await toggle.isDisabled(), false);
  } finally {
    rmSync(autostartDir, { force: true });
    mkdirSync(autostartDir, { recursive: true });
  }
});

test('a legal document opened from the settings returns to them at the tab it was opened from', async () => {
  const { page } = host;
  const dialog = await openSettingsTab('Data & Privacy');
  await dialog.getByRole('heading', { level: 2, name: 'Data & Privacy' }).waitFor();
  const from = await page.evaluate(() => location.pathname);
  await dialog.getByRole('button', { name: 'Privacy Policy' }).click();
  await page.getByRole('heading', { level: 1, name: 'Privacy Policy' }).waitFor();
  await page.screenshot({ path: `${process.env.BRIVAN_SHOTS ?? '/tmp'}/legal-from-settings.png` });

  await page.getByRole('button', { name: '← Back' }).click();
  await dialog.getByRole('heading', { level: 2, name: 'Data & Privacy' }).waitFor();
  await waitFor(async () => (await page.evaluate(() => location.pathname)) === from, {
    what: `the page the settings were opened over (${from})`,
  });
  await page.keyboard.press('Escape');
  await dialog.waitFor({ state: 'detached' });
});

test('the volume sliders draw the accent colour up to the value and the dark track beyond it', async () => {
  const { page } = host;
  const dialog = await openSettingsTab('Voice & Video');
  const slider = dialog.getByRole('slider', { name: 'Input Volume' });
  await slider.waitFor();
  // The default input volume, 100 of 200, puts the thumb half way along.
  assert.equal(await slider.inputValue(), '100');
  await waitFor(
    async () => {
      const box = await slider.boundingBox();
      const again = await slider.boundingBox();
      return box && again && box.x === again.x && box.width === again.width;
    },
    { what: 'the dialog at rest' },
  );
  const { accent, track, filled, beyond } = await sliderTrack(page, slider);
  await page.screenshot({ path: `${process.env.BRIVAN_SHOTS ?? '/tmp'}/voice-video-sliders.png` });
  assert.ok(near(filled, accent), `the filled part is ${filled}, the accent ${accent}`);
  assert.ok(
    near(beyond, track),
    `the track past the thumb is ${beyond}, not the dark track colour ${track}`,
  );
  await page.keyboard.press('Escape');
  await dialog.waitFor({ state: 'detached' });
});

test('Log Out with the service unreachable reaches the 580 x 480 sign-in window', async () => {
  const { page } = host;
  const refused = [];
  await page.route(`${API_URL}/**`, (route) => {
    refused.push(`${route.request().method()} ${new URL(route.request().url()).pathname}`);
    return route.abort('connectionrefused');
  });
  try {
    await openPlatformTab();
    await page.getByRole('button', { name: 'Log Out' }).click();
    await page.waitForURL(/\/login$/);
    assert.ok(refused.includes('POST /api/v1/auth/logout'), `refused: ${refused.join(', ')}`);
    assert.equal(await page.evaluate(() => localStorage.getItem('brivan_token')), null);
    let last = null;
    await waitFor(
      async () => {
        last = await page.evaluate(() => ({ width: outerWidth, height: outerHeight }));
        return last.width === 580 && last.height === 480;
      },
      { timeout: 30000, what: 'the sign-in window' },
    ).catch((error) => {
      throw new Error(`${error.message}; last size ${JSON.stringify(last)}`);
    });
  } finally {
    await page.unroute(`${API_URL}/**`);
  }
});
