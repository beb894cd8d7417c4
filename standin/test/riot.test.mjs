import assert from 'node:assert/strict';
import { after, beforeEach, describe, test } from 'node:test';
import { startStandin } from './client.mjs';

const api = await startStandin();
after(() => api.close());
beforeEach(() => api.reset());

const DEMO = 'demo@brivan.test';
const demoToken = async () => (await api.login(DEMO, 'Demo1234!')).accessToken;
const control = (body) => api.post('/__test/riot', body);
const START = { gameName: ' Ember ', tagLine: 'tr1', region: 'TR' };

describe('linking', () => {
  test('start checks the Riot ID and region; verify follows the outcomes, then links', async () => {
    const token = await demoToken();
    for (const [input, status] of [
      [{ ...START, tagLine: ' ' }, 400],
      [{ ...START, region: 'XX' }, 400],
      [{ ...START, gameName: 'Nobody' }, 404],
    ]) {
      assert.equal((await api.post('/api/v1/riot/link/start', input, { token })).status, status);
    }
    const verifyBefore = await api.post('/api/v1/riot/link/verify', { puuid: 'puuid-ember-7f3a', region: 'TR' }, { token });
    assert.equal(verifyBefore.status, 400);

    const started = await api.post('/api/v1/riot/link/start', START, { token });
    assert.equal(started.status, 200);
    assert.equal(started.data.puuid, 'puuid-ember-7f3a');
    assert.match(started.data.expectedIconUrl, /\/lol-data\/cdn\/14\.6\.1\/img\/profileicon\/\d+\.png$/);
    assert.notEqual(started.data.expectedIconId, 4568);

    await control({ verify: [{ verified: false }, { verified: false, error: 'Icon is 4568' }] });
    const verify = () => api.post('/api/v1/riot/link/verify', { puuid: started.data.puuid, region: 'TR' }, { token });
    assert.deepEqual((await verify()).data, { verified: false });
    assert.deepEqual((await verify()).data, { verified: false, error: 'Icon is 4568' });
    assert.deepEqual((await api.get('/api/v1/riot/status', { token })).data, { linked: false, username: null });
    assert.deepEqual((await verify()).data, { verified: true });

    assert.deepEqual((await api.get('/api/v1/riot/status', { token })).data, { linked: true, username: 'Ember#TR1' });
    const { data: connections } = await api.get('/api/v1/users/me/connections', { token });
    assert.equal(connections.length, 1);
    assert.deepEqual(
      { ...connections[0], id: undefined },
      {
        id: undefined,
        platform: 'riot',
        username: 'Ember#TR1',
        verified: true,
        visible: true,
        profileUrl: null,
        platformId: 'puuid-ember-7f3a',
        metadata: { puuid: 'puuid-ember-7f3a', region: 'TR' },
      },
    );
    // The pending link is used up.
    assert.equal((await verify()).status, 400);
  });

  test('a Riot account linked to one user cannot be started by another', async () => {
    await control({ link: { email: 'mira@brivan.test', riotId: 'Ember#TR1' } });
    const started = await api.post('/api/v1/riot/link/start', START, { token: await demoToken() });
    assert.equal(started.status, 409);
  });
});

describe('statistics', () => {
  test('unlinked users get 404; linked users the fixtures with images on the stand-in', async () => {
    const token = await demoToken();
    assert.equal((await api.get('/api/v1/riot/lol/profile', { token })).status, 404);
    await control({ link: { email: DEMO } });

    const { data: profile } = await api.get('/api/v1/riot/lol/profile', { token });
    assert.deepEqual(profile.profile.ranks.map((r) => r.queueType).sort(), ['CHERRY', 'RANKED_FLEX_SR', 'RANKED_SOLO_5x5']);
    assert.ok(profile.profile.topChampions.some((c) => c.championName.startsWith('Champion_')));
    assert.equal(profile.profile.summoner.profileIconUrl, `${api.base}/lol-data/cdn/14.6.1/img/profileicon/4568.png`);

    const { data: twenty } = await api.get('/api/v1/riot/lol/matches?count=20', { token });
    assert.equal(twenty.matches.length, 20);
    assert.equal(twenty.matches.filter((m) => m.win).length, 11);
    assert.equal(twenty.matches.filter((m) => m.deaths === 0).length, 1);
    assert.ok(twenty.matches.every((m) => typeof m.timestamp === 'number' && m.timestamp < Date.now()));
    assert.equal((await api.get('/api/v1/riot/lol/matches', { token })).data.matches.length, 10);

    const detail = await api.get(`/api/v1/riot/lol/matches/${twenty.matches[0].matchId}`, { token });
    assert.equal(detail.data.match.participants.length, 10);
    assert.equal(typeof detail.data.match.gameCreation, 'number');
    assert.equal((await api.get('/api/v1/riot/lol/matches/EUW1_1', { token })).status, 404);

    assert.equal((await api.get('/api/v1/riot/lol/live-game', { token })).data.liveGame.participants.length, 10);
    await control({ liveGame: false });
    assert.deepEqual((await api.get('/api/v1/riot/lol/live-game', { token })).data, { liveGame: null });

    assert.deepEqual((await api.get('/api/v1/riot/val/profile', { token })).data, { rank: { tierName: 'Diamond 2', rr: 47 } });
    assert.ok((await api.get('/api/v1/riot/val/matches?count=20', { token })).data.matches.length > 0);
    assert.equal((await api.get('/api/v1/riot/tft/profile', { token })).data.rank.tier, 'GOLD');
    assert.ok((await api.get('/api/v1/riot/tft/matches?count=20', { token })).data.matches.length > 0);
  });

  test('a failing endpoint answers its status until cleared; unlinking ends the reads', async () => {
    const token = await demoToken();
    await control({ link: { email: DEMO }, fail: { 'val/profile': 503, 'val/matches': 500 } });
    assert.equal((await api.get('/api/v1/riot/val/profile', { token })).status, 503);
    assert.equal((await api.get('/api/v1/riot/val/matches', { token })).status, 500);
    assert.equal((await api.get('/api/v1/riot/tft/profile', { token })).status, 200);
    await control({ fail: { 'val/profile': null } });
    assert.equal((await api.get('/api/v1/riot/val/profile', { token })).status, 200);
    await control({ unlink: { email: DEMO } });
    assert.equal((await api.get('/api/v1/riot/val/profile', { token })).status, 404);
    assert.equal((await api.get('/api/v1/riot/status', { token })).data.linked, false);
  });

  test("one user's controls leave the others alone", async () => {
    const token = await demoToken();
    const mira = (await api.login('mira@brivan.test', 'Mira1234!')).accessToken;
    await control({ link: { email: DEMO } });
    await control({ link: { email: 'mira@brivan.test', riotId: 'Nova#EUW' } });
    await control({ email: DEMO, fail: { 'lol/profile': 502 }, liveGame: false });
    assert.equal((await api.get('/api/v1/riot/lol/profile', { token })).status, 502);
    assert.equal((await api.get('/api/v1/riot/lol/profile', { token: mira })).status, 200);
    assert.equal((await api.get('/api/v1/riot/lol/live-game', { token })).data.liveGame, null);
    assert.equal((await control({ email: 'nobody@brivan.test', liveGame: true })).status, 404);
  });

  test('every endpoint needs a signed-in user', async () => {
    for (const path of ['/api/v1/riot/status', '/api/v1/riot/lol/profile', '/api/v1/users/me/connections']) {
      assert.equal((await api.get(path)).status, 401);
    }
  });
});

test("another account is read only when it is the caller's own or a friend's", async () => {
  const token = await demoToken();
  const read = (puuid, region) =>
    api.get(`/api/v1/riot/lol/profile?${new URLSearchParams({ puuid, region })}`, { token });
  const nova = ['puuid-nova-21cd', 'EUW'];
  // The demo accounts are friends from the start: the owner of this link is somebody new.
  await api.register({ email: 'nova@brivan.test', username: 'nova' });
  await control({ link: { email: 'nova@brivan.test', riotId: 'Nova#EUW' } });
  assert.equal((await read(...nova)).status, 403); // not friends yet

  await api.post('/__test/friends', { a: DEMO, b: 'nova@brivan.test' });
  const { status, data } = await read(...nova);
  assert.equal(status, 200);
  assert.equal(data.profile.summoner.summonerLevel, 312);
  const matches = await api.get(
    `/api/v1/riot/lol/matches?${new URLSearchParams({ puuid: nova[0], region: nova[1], count: '10' })}`,
    { token },
  );
  assert.equal(matches.data.matches.length, 10);
  assert.equal((await read(nova[0], 'TR')).status, 403); // the wrong region
  assert.equal((await read('puuid-ember-7f3a', 'TR')).status, 403); // nobody's link of demo's friends

  await control({ link: { email: DEMO, riotId: 'Ember#TR1' } });
  assert.equal((await read('puuid-ember-7f3a', 'TR')).status, 200); // the caller's own
  assert.equal((await api.get('/api/v1/riot/lol/profile?puuid=x', { token })).status, 400);
});

describe('featured matches', () => {
  const match = (n) => ({
    matchId: `TR1_${n}`,
    champion: 'Ahri',
    championIcon: 'http://127.0.0.1/ahri.png',
    kills: 9,
    deaths: 0,
    assists: 7,
    cs: 212,
    duration: 1834,
    win: true,
    gameMode: 'RANKED_SOLO_5x5',
    timestamp: 1_700_000_000_000,
  });

  test('at most three, exactly the eleven fields, removable', async () => {
    const token = await demoToken();
    const add = (m) => api.post('/api/v1/users/me/featured-matches', m, { token });
    for (const n of [1, 2, 3]) assert.equal((await add(match(n))).status, 201);
    const fourth = await add(match(4));
    assert.equal(fourth.status, 400);
    assert.match(fourth.data.message, /at most 3/);
    assert.equal((await add(match(1))).status, 409);

    const { data: list } = await api.get('/api/v1/users/me/featured-matches', { token });
    assert.deepEqual(list.map((m) => m.matchId), ['TR1_1', 'TR1_2', 'TR1_3']);
    assert.ok(list.every((m) => typeof m.id === 'string'));

    assert.equal((await api.del('/api/v1/users/me/featured-matches/TR1_2', { token })).status, 200);
    assert.equal((await api.del('/api/v1/users/me/featured-matches/TR1_2', { token })).status, 404);
    assert.equal((await add({ ...match(5), extra: 1 })).status, 400);
    const { kills: _kills, ...missing } = match(6);
    assert.equal((await add(missing)).status, 400);
    assert.equal((await add(match(7))).status, 201);
  });
});

test("another user's record hides private fields and hidden connections", async () => {
  await control({ link: { email: 'mira@brivan.test' } });
  const token = await demoToken();
  const { data: mira } = await api.get('/api/v1/users/u-mira', { token });
  assert.equal(mira.username, 'mira');
  assert.equal(mira.email, undefined);
  assert.deepEqual(mira.connections.map((c) => c.platform), ['riot']);
  assert.equal((await api.get('/api/v1/users/u-nobody', { token })).status, 404);
  const { data: self } = await api.get('/api/v1/users/u-demo', { token });
  assert.equal(self.email, DEMO);
});

test('the image hosts answer generated images, and 404 for a missing one', async () => {
  const png = [0x89, 0x50, 0x4e, 0x47];
  for (const path of [
    '/lol-data/cdn/14.6.1/img/champion/Ahri.png',
    '/lol-data/cdn/img/perk-images/Styles/Precision.png',
    '/lol-community/latest/plugins/rcp-fe-lol-shared-components/global/default/images/gold.png',
    '/steam-images/steam/apps/578080/header.jpg',
  ]) {
    const res = await fetch(`${api.base}${path}`);
    assert.equal(res.status, 200, path);
    assert.equal(res.headers.get('content-type'), 'image/png');
    assert.deepEqual([...new Uint8Array(await res.arrayBuffer()).slice(0, 4)], png);
  }
  assert.equal((await fetch(`${api.base}/lol-data/cdn/14.6.1/img/champion/missing-Zed.png`)).status, 404);
});
