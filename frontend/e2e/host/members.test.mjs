// The member list in the real host follows membership while the server is open: a user who joins
// by its invite shows at once with the header count raised, and one who leaves goes the same way.
// The other users are online through realtime connections of their own.
import { after, before, test } from 'node:test';
import { io } from 'socket.io-client';
import { connected, freshAccount, ok } from '../support/accounts.mjs';
import { launchHost, startDesktop, waitFor } from '../support/host.mjs';
import { API_URL, openSignedIn, signInTokens } from '../support/session.mjs';

let desktop;
let host;
const sockets = [];

/** Puts the account online with a realtime connection of its own. */
async function online(account) {
  const socket = io(API_URL, {
    auth: { token: account.tokens.accessToken },
    transports: ['websocket'],
  });
  sockets.push(socket);
  await waitFor(() => socket.connected, { what: `${account.username} online` });
}

before(async () => {
  desktop = await startDesktop();
  host = await launchHost({ desktop });
});
after(async () => {
  for (const socket of sockets) socket.close();
  await host?.stop();
  await desktop?.stop();
});

test('a third user joining the open server shows in the member list and its count without a restart', async () => {
  const owner = await freshAccount('deskkeep');
  const guest = await freshAccount('deskstay');
  const third = await freshAccount('desknew');
  const serverName = `Crew ${Date.now().toString(36)}`;
  const server = await ok(
    'POST',
    '/api/v1/servers',
    { name: serverName },
    owner.tokens.accessToken,
  );
  await ok(
    'POST',
    `/api/v1/invites/${server.inviteCode}/join`,
    undefined,
    guest.tokens.accessToken,
  );
  await online(guest);
  await online(third);

  const page = host.page;
  await openSignedIn(page, await signInTokens(owner));
  await connected(owner);
  await page
    .getByRole('navigation', { name: 'Servers' })
    .getByRole('list', { name: 'SUNUCULAR' })
    .getByRole('button', { name: serverName, exact: true })
    .click({ force: true, timeout: 20000 });
  const list = page.locator('.member-list');
  const count = list.locator('.member-list__header .member-list__count');
  await list.getByText(guest.username).waitFor({ timeout: 20000 });
  await count.filter({ hasText: /^2$/ }).waitFor();

  // The third user joins by the invite, from elsewhere: listed here with the count raised.
  await ok(
    'POST',
    `/api/v1/invites/${server.inviteCode}/join`,
    undefined,
    third.tokens.accessToken,
  );
  await list.getByText(third.username).waitFor({ timeout: 20000 });
  await count.filter({ hasText: /^3$/ }).waitFor();

  // They leave again: off the list, and the count follows.
  await ok('POST', `/api/v1/servers/${server.id}/leave`, undefined, third.tokens.accessToken);
  await list.getByText(third.username).waitFor({ state: 'detached', timeout: 20000 });
  await count.filter({ hasText: /^2$/ }).waitFor();
  await list.getByText(guest.username).waitFor();
});
