// Direct calls on the real media server, two users in two Chromium browsers: one calls from
// the conversation header, the other's screen rings; accepted, they hear each other, mute,
// leave the conversation and come back to the running call, and hang up. Turned down, the
// caller's call ends too. In a group of three each member answers, joins and leaves for
// themselves.
import assert from 'node:assert/strict';
import { screenshot, test, waitUntil } from '../support/harness.mjs';
import { signInTokens } from '../support/session.mjs';
import { callBar, callButton, openDm, ringing, roomHolds } from './support/callApp.mjs';
import { ok, freshAccount } from '../support/accounts.mjs';
import { energyGain } from './support/media.mjs';
import {
  DEMO,
  MIRA,
  SLOW,
  SQUAD_HQ,
  chooseDevice,
  hearsSomeone,
  openAsUser,
  watchedMicrophone,
} from './support/voiceApp.mjs';

/** Demo in the conversation with Mira, Mira elsewhere in the app; Demo calls. */
async function demoCallsMira({ context, baseUrl, openBrowser }) {
  const demo = (await openAsUser(context, baseUrl, DEMO, SQUAD_HQ.lobby)).page;
  const mira = (await openAsUser(await openBrowser(), baseUrl, MIRA, SQUAD_HQ.lobby)).page;
  await openDm(demo, MIRA.name);
  await callButton(demo).click();
  await callBar(demo).getByText('Calling...').waitFor();
  assert.equal(await callButton(demo).isDisabled(), true, 'no second call from the header');
  await ringing(mira).getByText(DEMO.name).waitFor({ timeout: 30_000 });
  return { demo, mira };
}

test('a direct call: ring, accept, hear each other, mute, come back to it, hang up', async (fixtures) => {
  const { demo, mira } = await demoCallsMira(fixtures);
  await screenshot(mira, 'dm-call-ringing');
  await ringing(mira).getByRole('button', { name: 'Accept' }).click();
  await roomHolds([DEMO.id, MIRA.id]);
  for (const page of [demo, mira]) {
    const heard = await hearsSomeone(page);
    assert.ok(heard.gain > 0, 'inbound audio energy rises');
    for (const pair of heard.pairs) assert.deepEqual(pair, ['127.0.0.1', '127.0.0.1']);
  }
  await callBar(demo)
    .getByText(/^\d\d:\d\d$/)
    .waitFor();

  // Demo mutes: once what was on its way has played out, a whole window passes in silence.
  await callBar(demo).getByRole('button', { name: 'Mute' }).click();
  await waitUntil(async () => (await energyGain(mira, 2000)).gain < 1e-4, 'silence while muted', {
    tries: 10,
    interval: 0,
  });
  await callBar(demo).getByRole('button', { name: 'Unmute' }).waitFor();

  // Mira opens the conversation, leaves it for a server, and comes back: the call ran on.
  await openDm(mira, DEMO.name);
  await callBar(mira).waitFor();
  await mira.locator('.server-rail').getByRole('button', { name: 'Squad HQ', exact: true }).click();
  await mira.locator('.dm-conversation').waitFor({ state: 'detached' });
  await roomHolds([DEMO.id, MIRA.id]);
  await mira.locator('.server-rail').getByRole('button', { name: 'Brivan', exact: true }).click();
  await openDm(mira, DEMO.name);
  await waitUntil(
    async () =>
      /^\d\d:\d\d$/.test(await callBar(mira).locator('.dm-call-bar__time').innerText()) &&
      (await callBar(mira).locator('.dm-call-bar__time').innerText()) !== '00:00',
    'a running timer',
    SLOW,
  );
  await screenshot(mira, 'dm-call-running');

  await callBar(demo).getByRole('button', { name: 'End Call' }).click();
  await callBar(demo).waitFor({ state: 'detached' });
  await callBar(mira).waitFor({ state: 'detached', timeout: 30_000 });
  await roomHolds([]);
  assert.equal(await callButton(mira).isDisabled(), false, 'free to call again');
});

test('the callee turns the call down and the caller’s call ends', async (fixtures) => {
  const { demo, mira } = await demoCallsMira(fixtures);
  await ringing(mira).getByRole('button', { name: 'Reject' }).click();
  await ringing(mira).waitFor({ state: 'detached' });
  await callBar(demo).waitFor({ state: 'detached', timeout: 30_000 });
  await roomHolds([]);
});

test('a call captures the chosen microphone, says when there is none, and follows another choice', async ({
  context,
  baseUrl,
  openBrowser,
}) => {
  await context.addInitScript(watchedMicrophone(null));
  const demo = (await openAsUser(context, baseUrl, DEMO, SQUAD_HQ.lobby)).page;
  const second = await chooseDevice(demo, 'input', 'Fake Audio Input 2');
  assert.ok(second && second !== 'default', 'the second fake input is listed');
  const mira = (await openAsUser(await openBrowser(), baseUrl, MIRA, SQUAD_HQ.lobby)).page;
  await openDm(demo, MIRA.name);
  await demo.evaluate(() => (window.__micAsked = []));
  await callButton(demo).click();
  await ringing(mira).getByRole('button', { name: 'Accept' }).click({ timeout: 30_000 });
  await roomHolds([DEMO.id, MIRA.id]);
  await waitUntil(
    () => demo.evaluate((id) => window.__micAsked.includes(id), second),
    'the chosen input captured',
    SLOW,
  );
  assert.deepEqual(await demo.evaluate(() => window.__micAsked), [second], 'only the chosen one');
  await waitUntil(async () => (await energyGain(mira, 500)).gain > 0, 'Mira hears Demo', SLOW);
  await callBar(demo).getByRole('button', { name: 'End Call' }).click();
  await roomHolds([]);

  // No microphone: the bar says why and reads muted; unmuting once it is back captures it.
  await demo.evaluate(() => (window.__micFails = 'NotFoundError'));
  await callButton(demo).click();
  await ringing(mira).getByRole('button', { name: 'Accept' }).click({ timeout: 30_000 });
  await callBar(demo)
    .getByRole('alert')
    .getByText('No microphone found')
    .waitFor({ timeout: 30_000 });
  await callBar(demo).getByRole('button', { name: 'Unmute' }).waitFor();
  await screenshot(demo, 'dm-call-no-microphone');
  await demo.evaluate(() => (window.__micFails = null));
  await callBar(demo).getByRole('button', { name: 'Unmute' }).click();
  await callBar(demo).getByRole('alert').waitFor({ state: 'detached', timeout: 30_000 });
  await callBar(demo).getByRole('button', { name: 'Mute', exact: true }).waitFor();
  await waitUntil(async () => (await energyGain(mira, 500)).gain > 0, 'heard once back', SLOW);

  // Another input during the call goes out in place of the first.
  const first = await chooseDevice(demo, 'input', 'Fake Audio Input 1');
  await waitUntil(
    () => demo.evaluate((id) => window.__micAsked.at(-1) === id, first),
    'the new input captured',
    SLOW,
  );
  await waitUntil(async () => (await energyGain(mira, 500)).gain > 0, 'still heard', SLOW);
  await callBar(demo).getByRole('button', { name: 'End Call' }).click();
  await roomHolds([]);
});

test('a group call: one declines, one accepts, the decliner joins and leaves, the last two end it', async ({
  context,
  baseUrl,
  openBrowser,
}) => {
  const third = await freshAccount('trio');
  const demoTokens = await signInTokens(DEMO);
  const group = await ok(
    'POST',
    '/api/v1/dm/group',
    { targetUserIds: [MIRA.id, third.id] },
    demoTokens.accessToken,
  );
  const demo = (await openAsUser(context, baseUrl, DEMO, SQUAD_HQ.lobby)).page;
  const mira = (await openAsUser(await openBrowser(), baseUrl, MIRA, SQUAD_HQ.lobby)).page;
  const trio = (await openAsUser(await openBrowser(), baseUrl, third, SQUAD_HQ.lobby)).page;
  // Every conversation of the group names the new account; Demo's and Mira's own one does not.
  for (const page of [demo, mira]) await openDm(page, third.username);
  await callButton(demo).click();
  await ringing(mira).getByRole('button', { name: 'Reject' }).click({ timeout: 30_000 });
  await ringing(trio).getByRole('button', { name: 'Accept' }).click({ timeout: 30_000 });
  await roomHolds([DEMO.id, third.id], group.id);
  await hearsSomeone(demo);
  await hearsSomeone(trio);
  assert.equal(await callBar(mira).count(), 0, 'the decliner is out of the call');

  // Mira joins the running call from the header, and leaves it: the others stay in.
  await callButton(mira).click();
  await roomHolds([DEMO.id, MIRA.id, third.id], group.id);
  await callBar(mira).getByRole('button', { name: 'End Call' }).click();
  await roomHolds([DEMO.id, third.id], group.id);
  await openDm(trio, DEMO.name);
  await callBar(trio).getByRole('button', { name: 'End Call' }).click();
  await callBar(demo).waitFor({ state: 'detached', timeout: 30_000 });
  await roomHolds([], group.id);
});
