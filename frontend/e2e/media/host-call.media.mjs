// The real host under Xvfb takes a direct call from a Chromium user: its page gets the (fake)
// microphone through the host's own permission answer, each side hears the other, and
// hanging up in the host ends the call on both sides.
import assert from 'node:assert/strict';
import { launchHost, startDesktop } from '../support/host.mjs';
import { test } from '../support/harness.mjs';
import { signInTokens } from '../support/session.mjs';
import { callBar, callButton, openDm, ringing, roomHolds } from './support/callApp.mjs';
import { HOST_MEDIA_FLAGS, RECORD_PEER_CONNECTIONS } from './support/media.mjs';
import { DEMO, MIRA, SQUAD_HQ, hearsSomeone, openAsUser } from './support/voiceApp.mjs';

test('the host takes a call from Chromium, both hear each other, the host hangs up', async ({
  baseUrl,
  openBrowser,
  cleanup,
}) => {
  const desktop = await startDesktop();
  cleanup(() => desktop.stop());
  const host = await launchHost({ desktop, env: { QTWEBENGINE_CHROMIUM_FLAGS: HOST_MEDIA_FLAGS } });
  cleanup(() => host.stop());
  const page = host.page;
  // In a loopback-only network the engine offers loopback candidates only once the page
  // holds a capture permission, which the host grants to its own page.
  await page.evaluate(async () => {
    const stream = await navigator.mediaDevices.getUserMedia({ audio: true });
    for (const track of stream.getTracks()) track.stop();
  });
  const tokens = await signInTokens(MIRA);
  await page.addInitScript(RECORD_PEER_CONNECTIONS);
  await page.evaluate(({ accessToken, refreshToken }) => {
    localStorage.setItem('brivan_token', accessToken);
    localStorage.setItem('brivan_refresh_token', refreshToken);
    localStorage.setItem('brivan_settings', JSON.stringify({ language: 'en' }));
  }, tokens);
  await page.reload();
  await page.locator('.main-layout').waitFor({ timeout: 30_000 });

  const demo = (await openAsUser(await openBrowser(), baseUrl, DEMO, SQUAD_HQ.lobby)).page;
  await openDm(demo, MIRA.name);
  await callButton(demo).click();
  await ringing(page).getByRole('button', { name: 'Accept' }).click({ timeout: 30_000 });
  await roomHolds([DEMO.id, MIRA.id]);
  assert.ok((await hearsSomeone(demo)).gain > 0, 'Chromium hears the host');
  assert.ok((await hearsSomeone(page)).gain > 0, 'the host hears Chromium');

  await openDm(page, DEMO.name);
  await callBar(page).getByRole('button', { name: 'End Call' }).click();
  await callBar(page).waitFor({ state: 'detached' });
  await callBar(demo).waitFor({ state: 'detached', timeout: 30_000 });
  await roomHolds([]);
});
