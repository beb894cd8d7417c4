// The real host under Xvfb takes a direct call from a Chromium user: its page gets the (fake)
// microphone through the host's own permission answer, each side hears the other, and
// hanging up in the host ends the call on both sides.
import assert from 'node:assert/strict';
import { test } from '../support/harness.mjs';
import { callBar, callButton, openDm, ringing, roomHolds } from './support/callApp.mjs';
import { startMediaHost } from './support/mediaHost.mjs';
import {
  DEMO,
  MIRA,
  SQUAD_HQ,
  hearsSomeone,
  openAsUser,
  signInHostWith,
} from './support/voiceApp.mjs';

test('the host takes a call from Chromium, both hear each other, the host hangs up', async ({
  baseUrl,
  openBrowser,
  cleanup,
}) => {
  const { page } = await startMediaHost(cleanup);
  await signInHostWith(page, MIRA, { language: 'en' });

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
