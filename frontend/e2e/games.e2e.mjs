// The Riot statistics on the matchmaking page against the stand-in, whose fixtures
// play the Riot service and whose image hosts stand in for the outside ones (the
// build names them through BRIVAN_SETTINGS).
import assert from 'node:assert/strict';
import { freshAccount, ok } from './support/accounts.mjs';
import { API_URL, storeSessionBeforeLoad } from './support/session.mjs';
import { screenshot, test, waitUntil } from './support/harness.mjs';

const riotControl = (body) => ok('POST', '/__test/riot', body);

/** Requests the page sends to the API while `fn` runs. */
async function requestsDuring(page, fn) {
  const seen = [];
  const listener = (request) => {
    if (request.url().startsWith(`${API_URL}/api/v1/`))
      seen.push(`${request.method()} ${request.url()}`);
  };
  page.on('request', listener);
  try {
    await fn();
  } finally {
    page.off('request', listener);
  }
  return seen;
}

async function openLfg(page, context, baseUrl, account) {
  await storeSessionBeforeLoad(context, account);
  await page.goto(`${baseUrl}/lfg`);
  await page.getByRole('tablist').waitFor();
}

const loaded = (locator) => locator.evaluate((img) => img.complete && img.naturalWidth > 0);

test('a linked account reads its League statistics, match detail and live game', async ({
  page,
  context,
  baseUrl,
}) => {
  const account = await freshAccount('riot');
  await riotControl({ link: { email: account.email, riotId: 'Ember#TR1' } });
  await openLfg(page, context, baseUrl, account);

  await page.getByText('Seviye 187').waitFor();
  await page.getByText('Oyunda').waitFor();
  const queues = await page.locator('.rank-card__queue').allTextContents();
  assert.deepEqual(queues, ['Solo/Duo', 'Flex', 'Muhteşem İkili']);
  const figures = await page.locator('.stats-figure__value').allTextContents();
  assert.equal(figures[0], '55%');
  assert.match(figures[1], /^\d+\.\d\d$/);
  assert.equal(figures[2], '20');
  await page.getByText('Şampiyon #901').waitFor();
  await page.getByText(/— KDA Perfect$/).waitFor();
  // Rank emblems come from the community host, here the stand-in.
  await waitUntil(() => loaded(page.locator('.rank-card__emblem').first()), 'a rank emblem');

  // The second match's icon answers 404: the static-data image of its champion takes its place.
  const replaced = page.getByTestId('match-champion-icon').nth(1);
  await waitUntil(
    async () =>
      /\/lol-data\/cdn\/14\.6\.1\/img\/champion\/Zed\.png$/.test(
        await replaced.getAttribute('src'),
      ),
    'the replaced champion icon',
  );
  await waitUntil(() => loaded(replaced), 'the replacement to load');

  await page.getByRole('tab', { name: 'Maç Geçmişi' }).click();
  assert.equal(await page.locator('.match-row').count(), 20);
  await page.locator('.match-row__main').first().click();
  const detail = page.getByRole('dialog', { name: 'Maç Detayı' });
  await detail.waitFor();
  assert.equal(await detail.locator('.match-player').count(), 10);
  await detail.getByText(/Mavi Takım — Zafer ✓/).waitFor();
  await detail.getByText(/Kırmızı Takım — Yenilgi/).waitFor();
  await screenshot(page, 'games-match-detail');
  await detail.getByRole('button', { name: 'Close' }).click();
  await detail.waitFor({ state: 'detached' });

  await page.getByRole('tab', { name: '🔴 Canlı Maç' }).click();
  await page.getByText('VS', { exact: true }).waitFor();
  assert.equal(await page.locator('.live-player').count(), 10);
  await page.getByText("Ranked Solo/Duo • Summoner's Rift • 12:34").waitFor();
  await screenshot(page, 'games-live-game');

  await riotControl({ email: account.email, liveGame: false });
  await page.reload();
  await page.getByRole('tab', { name: 'Canlı Maç', exact: true }).click();
  await page.getByText('Aktif maçın yok').waitFor();
});

test('three matches are featured; a fourth is refused without a request', async ({
  page,
  context,
  baseUrl,
}) => {
  const account = await freshAccount('riot');
  await riotControl({ link: { email: account.email } });
  const tokens = await storeSessionBeforeLoad(context, account);
  await page.goto(`${baseUrl}/lfg`);
  await page.getByRole('tablist').waitFor();

  const stars = page.getByRole('button', { name: 'Vitrine ekle' });
  await stars.first().waitFor();
  for (let n = 1; n <= 3; n += 1) {
    await stars.first().click();
    await waitUntil(
      async () => (await page.getByRole('button', { name: 'Vitrinden kaldır' }).count()) === n,
      `featured match ${n}`,
    );
  }
  const sent = await requestsDuring(page, async () => {
    await stars.first().click();
    await page.getByText('Maksimum 3 maç sergileyebilirsiniz').waitFor();
  });
  assert.deepEqual(sent, []);
  const board = await ok('GET', '/api/v1/users/me/featured-matches', undefined, tokens.accessToken);
  assert.equal(board.length, 3);
  assert.deepEqual(Object.keys(board[0]).sort(), [
    'assists',
    'champion',
    'championIcon',
    'cs',
    'deaths',
    'duration',
    'gameMode',
    'id',
    'kills',
    'matchId',
    'timestamp',
    'win',
  ]);

  // The stand-in refuses a fourth as well.
  const fourth = await fetch(`${API_URL}/api/v1/users/me/featured-matches`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${tokens.accessToken}` },
    body: JSON.stringify({ ...board[0], id: undefined, matchId: 'TR1_other' }),
  });
  assert.equal(fourth.status, 400);
});

test('Valorant and TFT warn when both their requests fail', async ({ page, context, baseUrl }) => {
  const account = await freshAccount('riot');
  await riotControl({ link: { email: account.email } });
  await riotControl({
    email: account.email,
    fail: { 'val/profile': 503, 'val/matches': 503, 'tft/profile': 500, 'tft/matches': 500 },
  });
  await openLfg(page, context, baseUrl, account);

  await page.getByRole('button', { name: 'Valorant' }).click();
  await page
    .getByText('⚠️ Valorant verisi alınamadı. Sunucunun güncel olduğundan emin olun.')
    .waitFor();
  await page.getByText('Unranked').waitFor();

  await page.getByRole('button', { name: 'Teamfight Tactics' }).click();
  await page.getByText('⚠️ TFT verisi alınamadı. Sunucunun güncel olduğundan emin olun.').waitFor();

  await riotControl({ email: account.email, fail: null });
  await page.getByRole('button', { name: 'Valorant' }).click();
  await page.getByText('Diamond 2').waitFor();
  assert.equal(await page.getByText(/Valorant verisi alınamadı/).count(), 0);
});

test("the player search reads a linked friend's profile and asks nothing for an unlinked one", async ({
  page,
  context,
  baseUrl,
}) => {
  const account = await freshAccount('riot');
  const linked = await freshAccount('nova');
  const unlinked = await freshAccount('plain');
  await riotControl({ link: { email: account.email, riotId: 'Ember#TR1' } });
  await riotControl({ link: { email: linked.email, riotId: 'Nova#EUW' } });
  for (const friend of [linked, unlinked]) {
    await ok('POST', '/__test/friends', { a: account.email, b: friend.email });
  }
  await openLfg(page, context, baseUrl, account);
  await page.getByRole('tab', { name: 'Oyuncu Ara' }).click();
  await page.getByText('Bir arkadaşını seç LoL profilini görüntüle').waitFor();

  const friendButton = (name) => page.locator('.player-search__friend', { hasText: name });
  await page.getByPlaceholder('Arkadaş veya Riot ID ara...').fill('NOVA');
  await friendButton('nova_').click();
  await page.getByText('Seviye 312').waitFor();
  await page.getByText('DIAMOND I', { exact: true }).waitFor();
  assert.equal(await page.locator('.player-search .match-row').count(), 5);
  await screenshot(page, 'games-player-search');

  await page.getByPlaceholder('Arkadaş veya Riot ID ara...').fill('');
  const sent = await requestsDuring(page, async () => {
    await friendButton('plain_').click();
    await page.getByText('Bu arkadaşınız Riot hesabını bağlamamış.').waitFor();
  });
  assert.equal(sent.filter((url) => url.includes('/riot/')).length, 0);
  assert.equal(sent.filter((url) => url.includes('/users/')).length, 1);
});
