// Matchmaking between two real users in browsers of their own, both with a Riot account
// linked through the stand-in: a TFT Double Up queue, the found match, the ready check (the
// last "ready" reaching one player away from the page), the match's conversation and the
// ratings; a second round one player leaves, which ends it for both; a party whose member
// leaves a found match, cancels the search and leaves the party while it queues.
import assert from 'node:assert/strict';
import { launchBrowser } from './support/browser.mjs';
import { SLOW, call, connected, freshAccount, ok } from './support/accounts.mjs';
import { signInTokens, storeSessionBeforeLoad } from './support/session.mjs';
import { screenshot, test, waitUntil } from './support/harness.mjs';

/** A fresh account of its own, with a Riot account linked. */
async function linkedAccount(prefix, riotId) {
  const account = await freshAccount(prefix);
  await ok('POST', '/__test/riot', { link: { email: account.email, riotId } });
  return account;
}

const ratingsOf = (matchId) =>
  ok('GET', `/__test/matchmaking/ratings?matchId=${encodeURIComponent(matchId)}`);
const lastMatchOf = (account) =>
  ok('GET', `/__test/matchmaking/match?email=${encodeURIComponent(account.email)}`);

/** Opens the team search of TFT, signed in as the account, with its realtime connection up. */
async function openTftSearch(page, context, baseUrl, account) {
  await storeSessionBeforeLoad(context, account);
  await page.goto(`${baseUrl}/lfg`);
  await connected(account);
  await page.getByRole('button', { name: 'Teamfight Tactics', exact: true }).click();
  await page.getByRole('tab', { name: 'Takım Ara' }).click();
}

async function queueDoubleUp(page) {
  await page.getByRole('button', { name: 'Double Up', exact: true }).click();
  await page.getByRole('heading', { name: '2 kişilik takım bul' }).waitFor();
  await page.getByRole('button', { name: '🎮 Eşleşme Ara' }).click();
}

const playerRow = (page, username) => page.locator('.match-found__player', { hasText: username });
const ratingDialog = (page) => page.getByRole('dialog', { name: '🏅 Takım Arkadaşlarını Oyla' });
const foundToasts = (page) => page.getByRole('status').filter({ hasText: 'Eşleşme bulundu! 🎮' });

/** Two players, each in a browser of their own; `fn` gets both pages. */
async function withTwoPlayers({ page, context, baseUrl }, fn) {
  const first = await linkedAccount('ember', 'Ember#TR1');
  const second = await linkedAccount('nova', 'Nova#EUW');
  const other = await launchBrowser();
  try {
    const otherPage = other.context.pages()[0] ?? (await other.context.newPage());
    await openTftSearch(page, context, baseUrl, first);
    await openTftSearch(otherPage, other.context, baseUrl, second);
    await fn({ first, second, firstPage: page, secondPage: otherPage, baseUrl });
  } finally {
    await other.close();
  }
}

test('two players queue Double Up, confirm, land in the match conversation and rate each other', async (fixtures) => {
  await withTwoPlayers(fixtures, async ({ first, second, firstPage, secondPage, baseUrl }) => {
    await queueDoubleUp(firstPage);
    await firstPage.getByText('Eşleşme aranıyor...').waitFor();
    await queueDoubleUp(secondPage);

    for (const [page, other] of [
      [firstPage, second],
      [secondPage, first],
    ]) {
      await page.getByRole('heading', { name: 'Eşleşme Bulundu!' }).waitFor();
      await page.getByText('Double Up • TR').waitFor();
      await playerRow(page, other.username).getByText('⏳ Bekleniyor').waitFor();
      assert.equal(await foundToasts(page).count(), 1);
    }
    await screenshot(firstPage, 'matchmaking-found');

    // The second confirms and goes home; the first player's "ready" then reaches them there.
    await secondPage.getByRole('button', { name: '✓ HAZIR OL' }).click();
    await playerRow(firstPage, second.username).getByText('HAZIR', { exact: true }).waitFor();
    await secondPage.getByRole('button', { name: 'Brivan', exact: true }).click();
    await secondPage.locator('.home').waitFor();
    await firstPage.getByRole('button', { name: '✓ HAZIR OL' }).click();

    const { matchId, dmChannelId } = await waitUntil(
      async () => {
        const match = await lastMatchOf(first);
        return match?.allReady && match;
      },
      'all ready',
      SLOW,
    );
    assert.match(dmChannelId, /^dm-/);
    for (const page of [firstPage, secondPage]) {
      await page.waitForURL(`${baseUrl}/`);
      await page.locator('.dm-conversation').waitFor();
      await page
        .getByRole('status')
        .filter({ hasText: 'Herkes hazır! Oyuna geçin! 🎯🔥' })
        .waitFor();
    }

    // The dialog opens a little later, over the conversation.
    const dialog = ratingDialog(firstPage);
    await dialog.waitFor({ timeout: 10000 });
    await screenshot(firstPage, 'matchmaking-rating');
    await dialog
      .getByRole('group', { name: `${second.username} Beceri` })
      .getByRole('button', { name: '5' })
      .click();
    await dialog.getByRole('button', { name: 'Gönder' }).click();
    await firstPage.getByText('Oylamanız kaydedildi! 🏅').waitFor();
    await dialog.waitFor({ state: 'detached' });
    await ratingDialog(secondPage).waitFor({ timeout: 10000 });
    await ratingDialog(secondPage).getByRole('button', { name: 'Gönder' }).click();
    await secondPage.getByText('Oylamanız kaydedildi! 🏅').waitFor();

    const ratings = await ratingsOf(matchId);
    const byRater = Object.fromEntries(ratings.map((r) => [r.raterId, r]));
    assert.equal(ratings.length, 2);
    assert.deepEqual(
      [byRater[first.id].targetId, byRater[first.id].skill, byRater[first.id].teamplay],
      [second.id, 5, 3],
    );
    assert.equal(byRater[second.id].targetId, first.id);

    // A second round: the second player confirms, the first leaves. The match never started:
    // the second is told at once and is back in the queue; nobody rates it, and it leaves no
    // conversation behind.
    const secondToken = (await signInTokens(second)).accessToken;
    const conversations = async () =>
      (await ok('GET', '/api/v1/dm', undefined, secondToken)).map((c) => c.id).sort();
    const before = await conversations();
    for (const page of [firstPage, secondPage]) {
      await page.goto(`${baseUrl}/lfg`);
      await page.getByRole('button', { name: 'Teamfight Tactics', exact: true }).click();
      await page.getByRole('tab', { name: 'Takım Ara' }).click();
      await queueDoubleUp(page);
    }
    await firstPage.getByRole('heading', { name: 'Eşleşme Bulundu!' }).waitFor();
    const round = await waitUntil(
      async () => {
        const match = await lastMatchOf(second);
        return match && match.matchId !== matchId && match;
      },
      'the second match',
      SLOW,
    );
    await secondPage.getByRole('button', { name: '✓ HAZIR OL' }).click();
    await playerRow(firstPage, second.username).getByText('HAZIR', { exact: true }).waitFor();
    await firstPage.getByRole('button', { name: 'Ayrıl' }).click();
    await secondPage
      .getByRole('status')
      .filter({
        hasText: `${first.username} left the match before it started. You are back in the queue.`,
      })
      .waitFor();
    await secondPage.getByText('Eşleşme aranıyor...').waitFor();
    await screenshot(secondPage, 'matchmaking-left-requeued');
    assert.equal(await secondPage.getByRole('heading', { name: 'Eşleşme Bulundu!' }).count(), 0);
    await firstPage.getByRole('button', { name: '🎮 Eşleşme Ara' }).waitFor();
    for (const page of [firstPage, secondPage]) assert.equal(await ratingDialog(page).count(), 0);
    const ended = await lastMatchOf(second);
    assert.deepEqual(
      [ended.matchId, ended.cancelledBy, ended.dmChannelId],
      [round.matchId, first.id, null],
    );
    assert.deepEqual(await ratingsOf(round.matchId), []);
    assert.deepEqual(await conversations(), before);
    await secondPage.getByRole('button', { name: 'İptal Et' }).click();
    await secondPage.getByRole('button', { name: '🎮 Eşleşme Ara' }).waitFor();
    for (const page of [firstPage, secondPage]) assert.equal(await ratingDialog(page).count(), 0);
  });
});

test('a party is created, a friend invited, and leaving disbands it', async ({
  page,
  context,
  baseUrl,
}) => {
  const leader = await linkedAccount('lead', 'Ember#TR1');
  const friend = await linkedAccount('pal', 'Nova#EUW');
  await ok('POST', '/__test/friends', { a: leader.email, b: friend.email });
  await openTftSearch(page, context, baseUrl, leader);

  await page.getByRole('button', { name: '👥 Parti', exact: true }).click();
  assert.equal(await page.getByRole('button', { name: '👥 Parti ile Ara' }).isDisabled(), true);
  await page.getByRole('button', { name: '+ Parti Oluştur' }).click();
  await page.getByText('Parti oluşturuldu!').waitFor();
  const members = page.getByRole('list', { name: 'Parti üyeleri' });
  await members.getByText('Sen (Lider)').waitFor();
  assert.equal(await page.getByRole('button', { name: '👥 Parti ile Ara' }).isDisabled(), false);

  await page.getByRole('button', { name: 'Arkadaş Davet Et' }).click();
  const friends = page.getByRole('region', { name: 'Arkadaşlar' });
  const row = friends.getByRole('listitem').filter({ hasText: `@${friend.username}` });
  await row.getByRole('button', { name: 'Davet Et' }).click();
  await page.getByText(`${friend.username} davet edildi!`).waitFor();
  await screenshot(page, 'matchmaking-party');

  // The invited friend may read the party now.
  const leaderToken = (await signInTokens(leader)).accessToken;
  const friendToken = (await signInTokens(friend)).accessToken;
  const { partyId } = await ok('POST', '/api/v1/matchmaking/party', undefined, leaderToken);
  const party = await ok('GET', `/api/v1/matchmaking/party/${partyId}`, undefined, friendToken);
  assert.deepEqual(party.members, [leader.id]);

  await page.getByRole('button', { name: 'Partiden Ayrıl' }).click();
  await page.getByRole('button', { name: '🎮 Eşleşme Ara' }).waitFor();
  const gone = await call('GET', `/api/v1/matchmaking/party/${partyId}`, undefined, leaderToken);
  assert.equal(gone.status, 404);
});

test('a friend joins the party from the bell, the leader sees and can remove them, and the party queues together', async ({
  page,
  context,
  baseUrl,
}) => {
  const leader = await linkedAccount('head', 'Ember#TR1');
  const friend = await linkedAccount('mate', 'Nova#EUW');
  await ok('POST', '/__test/friends', { a: leader.email, b: friend.email });
  const other = await launchBrowser();
  try {
    const friendPage = other.context.pages()[0] ?? (await other.context.newPage());
    await storeSessionBeforeLoad(other.context, friend);
    await friendPage.goto(`${baseUrl}/`);
    await friendPage.locator('.main-layout').waitFor();
    await connected(friend);
    await openTftSearch(page, context, baseUrl, leader);

    await page.getByRole('button', { name: '👥 Parti', exact: true }).click();
    await page.getByRole('button', { name: '+ Parti Oluştur' }).click();
    const members = page.getByRole('list', { name: 'Parti üyeleri' });
    const invite = async () => {
      await page.getByRole('button', { name: 'Arkadaş Davet Et' }).click();
      await page
        .getByRole('region', { name: 'Arkadaşlar' })
        .getByRole('listitem')
        .filter({ hasText: `@${friend.username}` })
        .getByRole('button', { name: 'Davet Et' })
        .click();
    };
    await invite();

    // The friend hears of it in the bell and joins from there; the team search shows the party.
    await friendPage.locator('.bell__badge').filter({ hasText: '1' }).waitFor();
    await friendPage.locator('.bell__button').click();
    await friendPage
      .locator('.bell__list .notification-item')
      .getByText('seni partiye davet etti')
      .waitFor();
    await screenshot(friendPage, 'matchmaking-party-invite');
    await friendPage.locator('.bell__join').click();
    await friendPage.waitForURL(`${baseUrl}/lfg`);
    await friendPage.getByText('Partiye katıldın!').waitFor();
    await friendPage.getByRole('button', { name: 'Teamfight Tactics', exact: true }).click();
    await friendPage.getByRole('tab', { name: 'Takım Ara' }).click();
    const friendMembers = friendPage.getByRole('list', { name: 'Parti üyeleri' });
    await friendMembers.getByText(`${leader.username} (Lider)`).waitFor();
    await friendMembers.getByText('Sen', { exact: true }).waitFor();
    assert.equal(
      await friendPage.getByRole('button', { name: '👥 Parti ile Ara' }).isDisabled(),
      true,
    );

    // The leader's panel shows the friend without a reload, and the leader removes them.
    await members.getByText(friend.username).waitFor();
    await members.getByRole('button', { name: `${friend.username} partiden çıkar` }).click();
    await friendPage.getByText('Partiden çıkarıldın').waitFor();
    await friendMembers.waitFor({ state: 'detached' });
    assert.equal(await members.getByText(friend.username).count(), 0);

    // Invited again, the friend joins from the invitation on the page.
    await invite();
    const invitations = friendPage.getByRole('list', { name: 'Parti davetleri' });
    await invitations.getByRole('button', { name: 'Katıl' }).click();
    await friendMembers.getByText(`${leader.username} (Lider)`).waitFor();
    await members.getByText(friend.username).waitFor();

    // "👥 Parti ile Ara" queues both; six stand-in players fill the team of eight.
    await page.getByRole('button', { name: 'Ranked', exact: true }).click();
    await page.getByRole('button', { name: '👥 Parti ile Ara' }).click();
    for (const p of [page, friendPage]) await p.getByText('Eşleşme aranıyor...').waitFor();
    await screenshot(friendPage, 'matchmaking-party-queued');
    await ok('POST', '/__test/matchmaking/fill', {
      game: 'tft',
      gameMode: 'ranked',
      region: 'TR',
      count: 6,
      readyAfterMs: null,
    });
    for (const [p, mate] of [
      [page, friend],
      [friendPage, leader],
    ]) {
      await p.getByRole('heading', { name: 'Eşleşme Bulundu!' }).waitFor();
      await playerRow(p, mate.username).waitFor();
    }
    const match = await lastMatchOf(friend);
    assert.deepEqual(match.playerIds.slice(0, 2), [leader.id, friend.id]);
    assert.equal(match.playerIds.length, 8);

    // The friend leaves the found match: it ends, the leader is told who left and is back at
    // the form with the party (the stand-in players go back to the queue); no rating.
    await friendPage.getByRole('button', { name: 'Ayrıl' }).click();
    await page
      .getByRole('status')
      .filter({
        hasText: `${friend.username} left the match before it started. The search has ended.`,
      })
      .waitFor();
    await page.getByRole('button', { name: '👥 Parti ile Ara' }).waitFor();
    await friendPage.getByRole('button', { name: '👥 Parti ile Ara' }).waitFor();
    for (const p of [page, friendPage]) assert.equal(await ratingDialog(p).count(), 0);
    assert.equal((await lastMatchOf(leader)).cancelledBy, friend.id);

    // Queued again (Normal, where nobody else waits), the friend cancels: the leader hears who.
    const queueNormal = async () => {
      await page.getByRole('button', { name: 'Normal', exact: true }).click();
      await page.getByRole('button', { name: '👥 Parti ile Ara' }).click();
      for (const p of [page, friendPage]) await p.getByText('Eşleşme aranıyor...').waitFor();
    };
    await queueNormal();
    await friendPage.getByRole('button', { name: 'İptal Et' }).click();
    await page
      .getByRole('status')
      .filter({ hasText: `${friend.username} cancelled the party's search.` })
      .waitFor();
    await page.getByRole('button', { name: '👥 Parti ile Ara' }).waitFor();

    // Queued once more, the friend leaves the party from the queue screen.
    await queueNormal();
    const queued = friendPage.getByRole('region', { name: '👥 Parti' });
    await queued
      .getByRole('list', { name: 'Parti üyeleri' })
      .getByText(`${leader.username} (Lider)`)
      .waitFor();
    await screenshot(friendPage, 'matchmaking-party-queue-leave');
    await queued.getByRole('button', { name: 'Partiden Ayrıl' }).click();
    await friendPage.getByText('You left the party and its search.').waitFor();
    await page
      .getByRole('status')
      .filter({ hasText: `${friend.username} left the party. The search has stopped.` })
      .waitFor();
    await page.getByRole('button', { name: '👥 Parti ile Ara' }).waitFor();
    await members.getByText('Sen (Lider)').waitFor();
    assert.equal(await members.getByText(friend.username).count(), 0);
    assert.equal(await friendPage.getByText('Eşleşme aranıyor...').count(), 0);
  } finally {
    await other.close();
  }
});
