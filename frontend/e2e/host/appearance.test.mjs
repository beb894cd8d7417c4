// What the shell draws in the real host's engine: the web fonts of the font settings, and
// the bell's rows laid out as rows with the unread tint in the accent colour, measured as
// computed styles.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchHost, startDesktop, waitFor } from '../support/host.mjs';
import { API_URL, loadSignedIn, signInTokens } from '../support/session.mjs';
import { openSettings } from '../support/settingsDialog.mjs';

let desktop;
let host;

before(async () => {
  desktop = await startDesktop();
  host = await launchHost({ desktop });
  const tokens = await signInTokens({ email: 'mira@brivan.test', password: 'Mira1234!' });
  await loadSignedIn(host.page, tokens);
  await host.page.locator('.main-layout').waitFor({ timeout: 20000 });
  await waitFor(
    () =>
      !host.page.isClosed() && host.page.evaluate(() => !document.querySelector('[data-splash]')),
    {
      timeout: 20000,
      what: 'the splash to finish',
    },
  );
});

after(async () => {
  await host?.stop();
  await desktop?.stop();
});

async function pushDm(dmChannelId, content) {
  const response = await fetch(`${API_URL}/__test/realtime/push`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({
      event: 'dm:new',
      payload: {
        dmChannelId,
        message: {
          id: `m-${dmChannelId}`,
          userId: 'u-kestrel',
          content,
          user: { username: 'kestrel' },
          createdAt: new Date().toISOString(),
        },
      },
      to: { email: 'mira@brivan.test' },
    }),
  });
  assert.equal((await response.json()).delivered, 1, 'the page is connected');
}

test('the bell lists its entries as rows, unread ones tinted in the accent colour', async () => {
  const page = host.page;
  await waitFor(
    async () =>
      (
        await fetch(`${API_URL}/__test/realtime/sockets?email=mira%40brivan.test`).then((r) =>
          r.json(),
        )
      ).length > 0,
    { what: 'the realtime connection' },
  );
  await pushDm('dm-read', 'read one');
  await pushDm('dm-unread', 'still unread');
  await page.locator('.bell__badge').filter({ hasText: '2' }).waitFor();
  // Reading one entry: it opens its DM and closes the popup.
  await page.locator('.bell__button').click();
  await page.locator('.notification-item').filter({ hasText: 'read one' }).click();
  await page.locator('.bell__badge').filter({ hasText: '1' }).waitFor();
  await page.locator('.bell__button').click();
  await page.locator('.bell__popup').waitFor();

  const rows = await page.evaluate(() =>
    [...document.querySelectorAll('.bell__list .notification-item')].map((row) => {
      const style = getComputedStyle(row);
      const tint = getComputedStyle(row, '::before');
      const icon = row.querySelector('.notification-item__icon').getBoundingClientRect();
      const text = row.querySelector('.notification-item__text').getBoundingClientRect();
      return {
        body: row.querySelector('.notification-item__body').textContent,
        display: style.display,
        direction: style.flexDirection,
        iconBesideText: icon.right <= text.left && icon.top < text.bottom,
        tint:
          tint.content === 'none'
            ? null
            : { background: tint.backgroundColor, opacity: tint.opacity },
        dot: !!row.querySelector('.notification-item__dot'),
      };
    }),
  );
  const accent = await page.evaluate(() => {
    const probe = document.createElement('span');
    probe.style.color = 'var(--accent-primary)';
    document.body.append(probe);
    const colour = getComputedStyle(probe).color;
    probe.remove();
    return colour;
  });
  assert.deepEqual(rows, [
    {
      body: 'still unread',
      display: 'flex',
      direction: 'row',
      iconBesideText: true,
      tint: { background: accent, opacity: '0.12' },
      dot: true,
    },
    {
      body: 'read one',
      display: 'flex',
      direction: 'row',
      iconBesideText: true,
      tint: null,
      dot: false,
    },
  ]);
});

test('the three typefaces load from the font host', async () => {
  const loaded = await host.page.evaluate(async () => {
    const faces = await Promise.all(
      [
        '400 16px "DM Sans"',
        'italic 400 16px "DM Sans"',
        '700 16px "Exo 2"',
        '500 16px "JetBrains Mono"',
      ].map((font) => document.fonts.load(font, 'Brivan ğşı')),
    );
    return faces.map((list) => list.map((face) => `${face.family} ${face.style} ${face.weight}`));
  });
  for (const [i, expected] of [
    'DM Sans normal 400',
    'DM Sans italic 400',
    'Exo 2 normal 700',
    'JetBrains Mono normal 500',
  ].entries()) {
    assert.ok(loaded[i].includes(expected), `${expected} among ${JSON.stringify(loaded[i])}`);
  }
  assert.equal(
    await host.page.evaluate(() => getComputedStyle(document.body).fontFamily.split(',')[0].trim()),
    '"DM Sans"',
  );
});

// Every upper-cased text in `root` as drawn, beside its text cased by the rules of `lang`.
const casings = (root, lang) =>
  root.evaluate(
    (element, code) =>
      [...element.querySelectorAll('*')]
        .filter(
          (el) =>
            getComputedStyle(el).textTransform === 'uppercase' && el.textContent.trim() !== '',
        )
        .map((el) => [el.innerText.trim(), el.textContent.trim().toLocaleUpperCase(code)]),
    lang,
  );

test("upper-cased texts follow the language's own casing right after a live switch", async () => {
  const page = host.page;
  await openSettings(page, 'Appearance');
  // The dialog's name follows the language too.
  const dialog = page.getByRole('dialog');
  try {
    for (const [label, lang, heading] of [
      ['Türkçe', 'tr', 'Görünüm'],
      ['Deutsch', 'de', 'Darstellung'],
      ['Türkçe', 'tr', 'Görünüm'],
    ]) {
      await dialog.getByRole('button', { name: label }).click();
      await dialog.getByRole('heading', { level: 2, name: heading }).waitFor();
      const shown = await casings(dialog, lang);
      assert.ok(shown.length > 5, JSON.stringify(shown));
      for (const [drawn, wanted] of shown) assert.equal(drawn, wanted, `in ${lang}`);
    }
  } finally {
    await dialog.getByRole('button', { name: 'English' }).click();
    await page.keyboard.press('Escape');
  }
});
