// Text chat in the real host: pictures, videos and emoji load under the app's policy, a link
// goes to the system browser, a download lands in the download folder without overwriting,
// and Copy Text reaches the system clipboard.
import assert from 'node:assert/strict';
import { existsSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { launchHost, openChannelFullSize, startDesktop, waitFor } from '../support/host.mjs';
import { freshAccount, sharedServer } from '../support/chat.mjs';
import { recordingBrowser } from '../support/recordingBrowser.mjs';
import { API_URL, openSignedIn, signInTokens } from '../support/session.mjs';

let desktop;
let host;
let browser;
let owner;
let place;

/** Makes a PNG and a short WebM in the page, uploads both as the owner and posts them. */
async function postMedia(page, token, channelId) {
  return page.evaluate(
    async ({ api, token, channelId }) => {
      const canvas = document.createElement('canvas');
      canvas.width = 64;
      canvas.height = 48;
      const g = canvas.getContext('2d');
      g.fillStyle = '#6c5ce7';
      g.fillRect(0, 0, 64, 48);
      const png = await new Promise((r) => canvas.toBlob(r, 'image/png'));
      const recorder = new MediaRecorder(canvas.captureStream(10), { mimeType: 'video/webm' });
      const parts = [];
      recorder.ondataavailable = (e) => parts.push(e.data);
      const done = new Promise((r) => (recorder.onstop = r));
      recorder.start();
      for (let i = 0; i < 8; i += 1) {
        g.fillStyle = i % 2 ? '#00b894' : '#6c5ce7';
        g.fillRect(0, 0, 64, 48);
        await new Promise((r) => setTimeout(r, 100));
      }
      recorder.stop();
      await done;
      const upload = async (blob, name) => {
        const form = new FormData();
        form.append('file', blob, name);
        const res = await fetch(`${api}/api/v1/storage/upload`, {
          method: 'POST',
          headers: { authorization: `Bearer ${token}` },
          body: form,
        });
        const data = await res.json();
        return { url: data.url, name: data.originalName, size: data.size, mimeType: data.mimeType };
      };
      const attachments = [
        await upload(png, 'square.png'),
        await upload(new Blob(parts, { type: 'video/webm' }), 'clip.webm'),
      ];
      const res = await fetch(`${api}/api/v1/channels/${channelId}/messages`, {
        method: 'POST',
        headers: { authorization: `Bearer ${token}`, 'content-type': 'application/json' },
        body: JSON.stringify({ content: 'gg 👍 see https://brivan.test/news', attachments }),
      });
      return { status: res.status, png: png.size };
    },
    { api: API_URL, token, channelId },
  );
}

before(async () => {
  desktop = await startDesktop();
  // The system browser is a script that notes the addresses it is given.
  browser = recordingBrowser(desktop);

  owner = await freshAccount('desk');
  place = await sharedServer(owner, []);
  host = await launchHost({ desktop, env: { BROWSER: browser.script } });
  await openSignedIn(host.page, await signInTokens(owner));
  const posted = await postMedia(host.page, owner.token, place.channel.id);
  assert.equal(posted.status, 201);

  await openChannelFullSize(host.page, place.server, place.channel);
});
after(async () => {
  await host?.stop();
  await desktop?.stop();
});

const message = () =>
  host.page.locator('.message').filter({ hasText: 'see https://brivan.test/news' });

test('pictures, videos and emoji load from their hosts under the policy', async () => {
  const state = () =>
    message().evaluate((row) => {
      const picture = row.querySelector('img[alt="square.png"]');
      const emoji = row.querySelector('img.twemoji[alt="👍"]');
      const video = row.querySelector('video');
      return {
        picture: !!picture && picture.complete && picture.naturalWidth,
        emoji: !!emoji && emoji.complete && emoji.naturalWidth,
        video: video ? video.readyState : -1,
        videoError: video?.error?.code ?? null,
      };
    });
  const loaded = await waitFor(
    async () => {
      const s = await state();
      return s.picture > 0 && s.emoji > 0 && s.video >= 1 && s;
    },
    { timeout: 20000, what: 'the picture, the emoji and the video' },
  ).catch(async (error) => {
    throw new Error(`${error.message}: ${JSON.stringify(await state())}`);
  });
  assert.equal(loaded.picture, 64);
  assert.equal(loaded.videoError, null);
});

test('a link in a message opens in the system browser', async () => {
  await message().getByRole('link', { name: 'https://brivan.test/news' }).click({ force: true });
  await waitFor(
    () => browser.opened().some((address) => address.includes('https://brivan.test/news')),
    {
      what: 'the system browser',
    },
  );
  assert.deepEqual(browser.opened(), ['https://brivan.test/news']);
});

test('a download lands in the download folder and never overwrites the last one', async () => {
  const folder = join(desktop.home, 'Downloads');
  const files = ['square.png', 'square (1).png'].map((name) => join(folder, name));
  for (const [i, file] of files.entries()) {
    await message().locator('.attachment--image').hover({ force: true });
    await message().getByRole('button', { name: 'Download square.png' }).click({ force: true });
    await waitFor(() => existsSync(file) && statSync(file).size > 0, { what: `download ${i + 1}` });
  }
  const sizes = files.map((file) => statSync(file).size);
  assert.equal(sizes[0], sizes[1]);
  assert.deepEqual(readFileSync(files[0]).subarray(1, 4).toString(), 'PNG');
});

test('Copy Text puts the message on the system clipboard', async () => {
  await message().click({ button: 'right', force: true });
  await host.page.getByRole('menuitem', { name: 'Copy Text' }).click({ force: true });
  // Pasting into the composer reads the system clipboard.
  const box = host.page.locator('.bottom-bar .message-composer textarea');
  await box.click({ force: true });
  await host.page.keyboard.press('Control+V');
  await waitFor(async () => (await box.inputValue()) === 'gg 👍 see https://brivan.test/news', {
    what: 'the pasted text',
  });
});
