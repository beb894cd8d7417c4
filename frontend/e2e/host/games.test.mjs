// Running-game presence in the real host: a process named like a known game's
// executable (a copy of `sleep` named "cs2.exe") becomes the signed-in user's
// activity, which a second signed-in user receives over the realtime connection.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { io } from 'socket.io-client';
import { freshAccount, ok } from '../support/accounts.mjs';
import { launchHost, startDesktop, waitFor } from '../support/host.mjs';
import { API_URL } from '../support/session.mjs';

const POLL = { timeout: 40_000, interval: 200 };

let desktop;
let host;
let observer;
let scratch;
before(async () => {
  desktop = await startDesktop();
  host = await launchHost({ desktop });
  scratch = mkdtempSync(join(tmpdir(), 'brivan-game-'));
});
after(async () => {
  observer?.close();
  await host?.stop();
  await desktop?.stop();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// The page asks the host every 10 s; a wait of a little more than that spans a poll.
const POLL_SPAN_MS = 12_000;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

test('a running "cs2.exe" is the activity others see; its end clears it once', async () => {
  const player = await freshAccount('game');
  const friend = await freshAccount('game');
  // Presence reaches the user's friends.
  await ok('POST', '/__test/friends', { a: player.email, b: friend.email });

  const seen = [];
  observer = io(API_URL, { auth: { token: friend.tokens.accessToken }, transports: ['websocket'] });
  observer.on('user:activity', (payload) => {
    if (payload?.userId === player.id) seen.push(payload);
  });
  await waitFor(() => observer.connected, { what: 'the observer connection' });

  await host.page.evaluate(({ accessToken, refreshToken }) => {
    localStorage.setItem('brivan_token', accessToken);
    localStorage.setItem('brivan_refresh_token', refreshToken);
  }, player.tokens);
  await host.page.reload();
  await host.page.locator('.main-layout').waitFor({ timeout: 20_000 });
  await waitFor(
    async () =>
      (await ok('GET', `/__test/realtime/sockets?email=${encodeURIComponent(player.email)}`))
        .length === 1,
    { ...POLL, what: "the player's connection" },
  );

  // No game runs: the first poll and the next go by and nothing is sent.
  await sleep(POLL_SPAN_MS);
  const sent = await ok(
    'GET',
    `/__test/realtime/emitted?email=${encodeURIComponent(player.email)}&event=presence:activity`,
  );
  assert.deepEqual(sent, []);
  assert.deepEqual(seen, []);

  const game = join(scratch, 'cs2.exe');
  copyFileSync('/bin/sleep', game);
  const child = spawn(game, ['600'], { stdio: 'ignore' });
  try {
    await waitFor(() => seen.length === 1, { ...POLL, what: 'the activity' });
    assert.deepEqual(seen[0], {
      userId: player.id,
      activity: 'Counter-Strike 2',
      details: 'Playing Counter-Strike 2',
    });
    // The same game on the next poll sends nothing more.
    await sleep(POLL_SPAN_MS);
    assert.equal(seen.length, 1);
  } finally {
    child.kill('SIGKILL');
  }

  await waitFor(() => seen.length === 2, { ...POLL, what: 'the cleared activity' });
  assert.deepEqual(seen[1], { userId: player.id, activity: null, details: null });
  await sleep(POLL_SPAN_MS);
  assert.equal(seen.length, 2);
});
