// Text chat between two real users in their own browsers: every change one makes reaches the
// other live; a lost connection loses nothing and doubles nothing; a failed send gives the text
// back.
import assert from 'node:assert/strict';
import { launchBrowser } from './support/browser.mjs';
import {
  SLOW,
  composer,
  freshAccount,
  ok,
  openChannel,
  openServer,
  row,
  send,
  sharedServer,
  socketsOf,
} from './support/chat.mjs';
import { screenshot, test, waitUntil } from './support/harness.mjs';

const LONG = { timeout: 15000 };

/** A PNG of 64 x 48 pixels, made in the page. */
async function pngFile(page) {
  const bytes = await page.evaluate(async () => {
    const canvas = document.createElement('canvas');
    canvas.width = 64;
    canvas.height = 48;
    const g = canvas.getContext('2d');
    g.fillStyle = '#6c5ce7';
    g.fillRect(0, 0, 64, 48);
    const blob = await new Promise((r) => canvas.toBlob(r, 'image/png'));
    return [...new Uint8Array(await blob.arrayBuffer())];
  });
  return { name: 'square.png', mimeType: 'image/png', buffer: Buffer.from(bytes) };
}

const loaded = (locator) =>
  locator.evaluate((img) => img.complete && img.naturalWidth > 0).catch(() => false);

async function openPicker(page, tab) {
  await page.getByRole('button', { name: 'Emoji, GIFs and stickers' }).click();
  const panel = page.getByRole('dialog', { name: 'Emoji, GIFs and stickers' });
  await panel.getByRole('tab', { name: tab, exact: true }).click();
  return panel;
}

/**
 * Runs `body` with two fresh users of one server, each with its channel open: the owner
 * on the test's page, the guest on `other`, in a browser of its own that is closed after.
 */
async function withTwoUsers({ page, context, baseUrl }, [ownerName, guestName], body) {
  const owner = await freshAccount(ownerName);
  const guest = await freshAccount(guestName);
  const place = await sharedServer(owner, [guest]);
  const second = await launchBrowser();
  try {
    const other = second.context.pages()[0] ?? (await second.context.newPage());
    await openChannel(page, context, baseUrl, owner, place);
    await openChannel(other, second.context, baseUrl, guest, place);
    await body({ owner, guest, place, other });
  } finally {
    await second.close();
  }
}

test('two users chat live: send, reply, edit, react, pin, delete, picture, sticker, GIF and a link preview', async (fixtures) => {
  const { page } = fixtures;
  await withTwoUsers(fixtures, ['host', 'pal'], async ({ owner, other }) => {
    // Send with markup; the other side sees it live, and who is typing first.
    await composer(page).fill('hello **team**');
    await other.getByText(`${owner.username} is typing...`).waitFor(LONG);
    await composer(page).press('Enter');
    await row(other, 'hello').locator('strong', { hasText: 'team' }).waitFor(LONG);

    // Reply: the answer carries the quote.
    await row(other, 'hello').hover();
    await row(other, 'hello').getByRole('button', { name: 'Reply' }).click();
    await other.locator('.reply-strip').getByText('hello **team**').waitFor();
    await send(other, 'hi back');
    const reply = row(page, 'hi back');
    await reply.locator('.message__quote').getByText(owner.username).waitFor(LONG);

    // Edit from the menu.
    await row(page, 'hello').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Edit' }).click();
    const edit = page.getByRole('textbox', { name: 'Edit' });
    await edit.fill('hello everyone');
    await edit.press('Enter');
    await row(other, 'hello everyone').getByText('(edited)').waitFor(LONG);

    // React and pin from the hover bar.
    await row(other, 'hello everyone').hover();
    await row(other, 'hello everyone').getByRole('button', { name: '👍' }).click();
    await row(page, 'hello everyone').getByRole('button', { name: '👍 1' }).waitFor(LONG);
    await row(page, 'hi back').hover();
    await row(page, 'hi back').getByRole('button', { name: 'Pin' }).click();
    await row(other, 'hi back').locator('.message__pin').waitFor(LONG);

    // A picture from the file chooser shows on both sides.
    await page.locator('.bottom-bar input[type="file"]').setInputFiles(await pngFile(page));
    await send(page, 'a picture');
    const picture = row(other, 'a picture').getByRole('img', { name: 'square.png' });
    await picture.waitFor(LONG);
    await waitUntil(() => loaded(picture), 'the picture to load', SLOW);

    // A sticker of the free pack, a GIF of the provider.
    const stickers = await openPicker(other, 'Stickers');
    await stickers.getByRole('button', { name: 'Hello' }).click();
    await page.locator('.message-sticker[alt="Hello"]').waitFor(LONG);
    const gifs = await openPicker(page, 'GIF');
    await gifs.locator('.gif-tile').first().click();
    const gif = other.locator('.message-gif img').last();
    await gif.waitFor(LONG);
    await waitUntil(() => loaded(gif), 'the GIF to load', SLOW);

    // A link with a known preview: the card points at the message's own address.
    await send(other, 'read https://brivan.test/news');
    const card = row(page, 'read').locator('.link-preview');
    await card.getByText('Brivan patch notes').waitFor(LONG);
    assert.equal(await card.getAttribute('href'), 'https://brivan.test/news');
    await screenshot(page, 'chat-two-users');

    // Delete after the confirmation: gone on both sides.
    await row(page, 'hello everyone').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Delete' }).click();
    await page.getByRole('button', { name: 'Evet' }).click();
    for (const p of [other, page])
      await row(p, 'hello everyone').waitFor({ state: 'detached', ...LONG });
  });
});

test('after the realtime side drops, a message reaches both users once', async (fixtures) => {
  const { page } = fixtures;
  await withTwoUsers(fixtures, ['drop', 'back'], async ({ owner, guest, place, other }) => {
    await ok('DELETE', '/__test/realtime/emitted');

    const before = new Map();
    for (const account of [owner, guest]) before.set(account, (await socketsOf(account))[0].id);
    await ok('POST', '/__test/realtime/drop', {});
    for (const account of [owner, guest]) {
      await waitUntil(
        async () => {
          const [socket] = await socketsOf(account);
          return (
            socket &&
            socket.id !== before.get(account) &&
            socket.rooms.includes(`channel:${place.channel.id}`)
          );
        },
        `${account.username} back in the room`,
        SLOW,
      );
    }
    const joins = await ok(
      'GET',
      `/__test/realtime/emitted?email=${encodeURIComponent(guest.email)}&event=channel:join`,
    );
    assert.deepEqual(
      joins.map((j) => j.payload),
      [{ channelId: place.channel.id }],
      'one rejoin of the open channel',
    );

    await send(other, 'after the drop');
    await row(page, 'after the drop').waitFor(LONG);
    await send(page, 'marker');
    await row(other, 'marker').waitFor(LONG);
    for (const p of [page, other]) {
      assert.equal(await p.locator('.message-text', { hasText: 'after the drop' }).count(), 1);
    }
  });
});

test('a send that fails gives the text and files back with a notice, and nothing is uploaded twice', async ({
  page,
  context,
  baseUrl,
}) => {
  const owner = await freshAccount('lost');
  const place = await sharedServer(owner, []);
  await openChannel(page, context, baseUrl, owner, place);
  let uploads = 0;
  page.on('request', (request) => {
    if (request.url().includes('/storage/upload')) uploads += 1;
  });
  const messages = `**/api/v1/channels/${place.channel.id}/messages`;
  await page.route(messages, (route) =>
    route.request().method() === 'POST' ? route.abort('internetdisconnected') : route.continue(),
  );

  await page.locator('.bottom-bar input[type="file"]').setInputFiles(await pngFile(page));
  await send(page, 'please arrive');
  await page
    .getByText('The message could not be sent. Your text and files are back in the box.')
    .waitFor(LONG);
  assert.equal(await composer(page).inputValue(), 'please arrive');
  await page.locator('.pending-file').filter({ hasText: 'square.png' }).waitFor();

  await page.unroute(messages);
  await composer(page).press('Enter');
  await row(page, 'please arrive').getByRole('img', { name: 'square.png' }).waitFor(LONG);
  assert.equal(uploads, 1);
  const stored = await ok('GET', `/__test/messages?channelId=${place.channel.id}`);
  assert.deepEqual(
    stored.map((m) => [m.content, m.attachments.length]),
    [['please arrive', 1]],
  );
});

test('a draft stays with its channel on the dashboard: Enter in another channel never sends it', async ({
  page,
  context,
  baseUrl,
}) => {
  const owner = await freshAccount('drafts');
  const { server, channel: first } = await sharedServer(owner, []);
  const second = await ok(
    'POST',
    `/api/v1/servers/${server.id}/channels`,
    { name: 'second-room', type: 'TEXT' },
    owner.token,
  );
  await openServer(page, context, baseUrl, owner, server);
  const cardName = (channel) =>
    page.locator(`.grid-card[data-channel-id="${channel.id}"] .channel-card__name`);
  const box = composer(page);
  const boxFor = async (channel) =>
    waitUntil(
      async () => (await box.getAttribute('placeholder')) === `# ${channel.name}`,
      `the composer named after ${channel.name}`,
      SLOW,
    );

  // The server opens on its first text channel.
  await boxFor(first);
  await box.fill('only for the first');
  await cardName(second).click();
  await boxFor(second);
  assert.equal(await box.inputValue(), '');
  await box.press('Enter');
  await send(page, 'hello second');
  const texts = async (channel) =>
    (
      await ok('GET', `/api/v1/channels/${channel.id}/messages`, undefined, owner.token)
    ).messages.map((m) => m.content);
  await waitUntil(
    async () => (await texts(second)).includes('hello second'),
    'the sent message',
    SLOW,
  );
  assert.deepEqual(await texts(first), []);

  await cardName(first).click();
  await boxFor(first);
  assert.equal(await box.inputValue(), 'only for the first');
  await box.press('Enter');
  await waitUntil(
    async () => (await texts(first)).includes('only for the first'),
    'the draft sent where it was typed',
    SLOW,
  );
  assert.deepEqual(await texts(second), ['hello second']);
});
