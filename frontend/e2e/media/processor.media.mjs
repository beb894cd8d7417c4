// The microphone chain in Chromium, on streams the page makes: a −20 dBFS tone, −50 dBFS
// noise and silence, and the input gain that must not move the gate.
import assert from 'node:assert/strict';
import { test } from '../support/harness.mjs';

async function open(page, devUrl) {
  await page.goto(`${devUrl}/e2e/media/pages/processor.html`);
  await page.waitForFunction(() => window.pageReady === true, null, { timeout: 60_000 });
}

test('the gate opens for a −20 dBFS tone and stays shut for −50 dBFS noise and silence', async ({
  page,
  devUrl,
}) => {
  await open(page, devUrl);
  const tone = await page.evaluate(() => window.runChain({ kind: 'tone', dbfs: -20 }));
  assert.equal(tone.openAtEnd, true, 'open while the tone plays');
  assert.ok(tone.level > -30 && tone.level < -10, `the meter reads the tone: ${tone.level}`);

  const noise = await page.evaluate(() => window.runChain({ kind: 'noise', dbfs: -50 }));
  assert.equal(noise.everOpen, false, 'steady noise never opens the gate');
  assert.ok(noise.floor > -70 && noise.floor <= -57, `the floor stays low: ${noise.floor}`);

  const silence = await page.evaluate(() => window.runChain({ kind: 'silence' }));
  assert.deepEqual([silence.everOpen, silence.floor, silence.level], [false, -60, -Infinity]);
});

test('setInputGain(200) leaves the gate alone and raises what the meter reads', async ({
  page,
  devUrl,
}) => {
  await open(page, devUrl);
  const runs = await page.evaluate(async () => ({
    tone: await window.runChain({ kind: 'tone', dbfs: -20 }),
    loudTone: await window.runChain({ kind: 'tone', dbfs: -20, inputGain: 200 }),
    noise: await window.runChain({ kind: 'noise', dbfs: -50, inputGain: 200 }),
  }));
  assert.equal(runs.loudTone.openAtEnd, runs.tone.openAtEnd);
  assert.equal(runs.noise.everOpen, false, 'doubling the input opens nothing');
  assert.ok(
    runs.loudTone.level > runs.tone.level + 0.5,
    `${runs.loudTone.level} vs ${runs.tone.level}`,
  );
});
