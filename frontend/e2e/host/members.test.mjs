// The member list in the real host follows membership while the server is open: a user who joins
// by its invite shows at once with the header count raised, and one who leaves goes the same way.
// The other users are online through realtime connections of their own.
import { after, before, test } from 'node:test';
import { io } from 'socket.io-client';
import { connected, freshAccount, ok, serverWithGuest } from '../support/accounts.mjs';
import { launchHost, screenCentre, startDesktop, waitFor, xdotool } from '../support/host.mjs';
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

/** The server's icon in the rail of the host's page. */
const railButton = (page, serverName) =>
  page
    .getByRole('navigation', { name: 'Servers' })
    .getByRole('list', { name: 'SUNUCULAR' })
    .getByRole('button', { name: serverName, exact: true });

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
  const server = await serverWithGuest(owner, guest, serverName);
  await online(guest);
  await online(third);

  const page = host.page;
  await openSignedIn(page, await signInTokens(owner));
  await connected(owner);
  await railButton(page, serverName).click({ force: true, timeout: 20000 });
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

test("with the desktop's own pointer, a member row of the server settings lights up and shows its Kick and Ban buttons", async () => {
  const owner = await freshAccount('deskhover');
  const guest = await freshAccount('deskhovered');
  const serverName = `Hover ${Date.now().toString(36)}`;
  await serverWithGuest(owner, guest, serverName);

  const page = host.page;
  await openSignedIn(page, await signInTokens(owner));
  await railButton(page, serverName).click({ button: 'right', force: true, timeout: 20000 });
  await page.getByRole('menuitem', { name: 'Server Settings' }).click();
  const settings = page.getByRole('dialog', { name: 'Server Settings' });
  await settings.getByRole('navigation').getByRole('tab', { name: 'Members', exact: true }).click();
  const row = settings.getByRole('listitem', { name: guest.username });
  await row.waitFor();

  const rowLook = () =>
    page.evaluate((name) => {
      const li = document.querySelector(`.settings-member[aria-label="${name}"]`);
      const kick = li.querySelector('[aria-label="Kick from Server"]');
      const ban = li.querySelector('[aria-label="Ban from Server"]');
      const shown = (el) => {
        const r = el.getBoundingClientRect();
        const hit = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
        return (
          getComputedStyle(el.closest('.settings-member__actions')).opacity === '1' &&
          r.width > 0 &&
          (hit === el || el.contains(hit))
        );
      };
      return {
        background: getComputedStyle(li).backgroundColor,
        kick: shown(kick),
        ban: shown(ban),
      };
    }, guest.username);

  // At rest, the pointer away over the tab list: no highlight and no buttons.
  const away = await screenCentre(page, '.settings-screen__sidebar');
  await xdotool(desktop, 'mousemove', String(away.x), String(away.y));
  let rest = null;
  await waitFor(
    async () => {
      rest = await rowLook();
      return rest.background === 'rgba(0, 0, 0, 0)' && !rest.kick && !rest.ban;
    },
    { what: 'the row at rest' },
  ).catch((error) => {
    throw new Error(`${error.message}; last ${JSON.stringify(rest)}`);
  });

  const at = await screenCentre(
    page,
    `.settings-member[aria-label="${guest.username}"] .settings-member__names`,
  );
  await xdotool(desktop, 'mousemove', String(at.x), String(at.y));
  let last = rest;
  await waitFor(
    async () => {
      last = await rowLook();
      return last.background !== rest.background && last.kick && last.ban;
    },
    { what: 'the hovered row highlighted with its buttons' },
  ).catch((error) => {
    throw new Error(`${error.message}; last ${JSON.stringify(last)}`);
  });
  await page.screenshot({
    path: `${process.env.BRIVAN_SHOTS ?? '/tmp'}/server-settings-member-hover.png`,
  });

  // The pointer reaches the Kick button through the row and presses it.
  const kick = await screenCentre(
    page,
    `.settings-member[aria-label="${guest.username}"] [aria-label="Kick from Server"]`,
  );
  await xdotool(desktop, 'mousemove', String(kick.x), String(kick.y));
  await xdotool(desktop, 'click', '1');
  await row.waitFor({ state: 'detached', timeout: 20000 });
  await settings.getByRole('button', { name: 'Close' }).click();
});
