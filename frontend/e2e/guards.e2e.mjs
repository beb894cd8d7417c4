import assert from 'node:assert/strict';
import { screenshot, test, waitUntil } from './support/harness.mjs';

// Records, after every listener of the page ran, whether each event's default was cancelled.
function recordDefaults(page) {
  return page.evaluate(() => {
    window.__seen = [];
    for (const type of ['contextmenu', 'keydown', 'drop', 'dragover']) {
      window.addEventListener(type, (e) =>
        window.__seen.push({ type, key: e.key ?? null, cancelled: e.defaultPrevented }),
      );
    }
  });
}

const seen = (page) => page.evaluate(() => window.__seen.splice(0));

async function openSignIn(page, baseUrl) {
  await page.goto(`${baseUrl}/`);
  await page.waitForURL(/\/login$/);
  // Probes of our own, so these checks do not depend on what the sign-in screen shows.
  await page.evaluate(() => {
    const text = document.createElement('p');
    text.id = 'probe-text';
    text.textContent = 'Plain text of the page';
    const field = document.createElement('input');
    field.id = 'probe-field';
    field.value = 'some text to select';
    document.body.prepend(text, field);
  });
  await recordDefaults(page);
}

test('signed out, "/" lands on the sign-in screen', async ({ page, baseUrl }) => {
  await page.goto(`${baseUrl}/profile`);
  await page.waitForURL(/\/login$/);
  await screenshot(page, 'sign-in');
  await page.goBack();
  assert.ok(!page.url().includes('/profile'), `going back returned to ${page.url()}`);
});

test('the browser menu shows only on text fields', async ({ page, baseUrl }) => {
  await openSignIn(page, baseUrl);
  await page.locator('#probe-text').click({ button: 'right' });
  await page.locator('#probe-field').click({ button: 'right' });
  assert.deepEqual(
    (await seen(page)).filter((e) => e.type === 'contextmenu').map((e) => e.cancelled),
    [true, false],
  );
});

test('a file dropped outside a drop zone is ignored and the page stays', async ({
  page,
  baseUrl,
}) => {
  await openSignIn(page, baseUrl);
  const before = page.url();
  const data = await page.evaluateHandle(() => {
    const transfer = new DataTransfer();
    transfer.items.add(new File(['hello'], 'notes.txt', { type: 'text/plain' }));
    return transfer;
  });
  await page.dispatchEvent('#probe-text', 'dragover', { dataTransfer: data });
  await page.dispatchEvent('#probe-text', 'drop', { dataTransfer: data });
  assert.deepEqual(
    (await seen(page)).map((e) => [e.type, e.cancelled]),
    [
      ['dragover', true],
      ['drop', true],
    ],
  );
  assert.equal(page.url(), before);
});

test('Ctrl+P is cancelled; F12 and Ctrl+Shift+I are left to the browser', async ({
  page,
  baseUrl,
}) => {
  await openSignIn(page, baseUrl);
  for (const keys of ['Control+p', 'F12', 'Control+Shift+I']) await page.keyboard.press(keys);
  const downs = (await seen(page)).filter(
    (e) => e.type === 'keydown' && !['Control', 'Shift'].includes(e.key),
  );
  assert.deepEqual(
    downs.map((e) => [e.key, e.cancelled]),
    [
      ['p', true],
      ['F12', false],
      ['I', false],
    ],
  );
});

test('dragging the mouse selects text only in text fields', async ({ page, baseUrl }) => {
  await openSignIn(page, baseUrl);
  const heading = await page.locator('#probe-text').boundingBox();
  await page.mouse.move(heading.x - 40, heading.y + heading.height / 2);
  await page.mouse.down();
  await page.mouse.move(heading.x + heading.width + 40, heading.y + heading.height / 2, {
    steps: 8,
  });
  await page.mouse.up();
  assert.equal(await page.evaluate(() => String(getSelection())), '');
  await page.locator('#probe-field').dblclick();
  await waitUntil(
    () =>
      page.evaluate(() => {
        const f = document.getElementById('probe-field');
        return f.selectionEnd > f.selectionStart;
      }),
    'a selection inside the text field',
  );
});
