import { describe, expect, it } from 'vitest';
import { settings } from '../shell/config';
import { findGame, GAME_CATALOG } from './catalog';

const steam = settings.steamImageUrl.replace(/\/+$/, '');

describe('findGame', () => {
  it.each([
    [' CS:GO ', 'Counter-Strike 2'], // an alias, after trimming and lower-casing
    ['Overwatch', 'Overwatch 2'], // an exact alias wins over a name containing the text
    ['war', 'Call of Duty: Warzone'], // the first name that contains the text
    ['cs2', 'Counter-Strike 2'], // the exact alias, not the alias "CS2 Cities" containing it
    ['league of legends', 'League of Legends'],
    ['Dark Souls 3', 'Dark Souls III'],
    ['Rust', 'Rust'],
    ['seventh heaven', null],
    ['', null],
    ['   ', null],
    [null, null],
  ])('%j → %j', (query, name) => {
    expect(findGame(query)?.name ?? null).toBe(name);
  });
});

describe('GAME_CATALOG', () => {
  it('holds the 115 games in order', () => {
    expect(GAME_CATALOG).toHaveLength(115);
    expect(GAME_CATALOG[0]?.name).toBe('League of Legends');
    expect(GAME_CATALOG[44]).toMatchObject({ name: 'Rust', steamAppId: 252490, aliases: [] });
    expect(GAME_CATALOG[114]?.name).toBe('Roblox');
    expect(new Set(GAME_CATALOG.map((g) => g.name)).size).toBe(115);
  });

  it.each([
    ['League of Legends', '/game-logos/lol.png'], // local
    ['Counter-Strike 2', '/game-logos/cs2.jpg'], // local although it has a Steam id
    ['PUBG: BATTLEGROUNDS', `${steam}/steam/apps/578080/header.jpg`], // its own Steam id
    ['Minecraft', `${steam}/steam/apps/1672970/header.jpg`], // the fixed id
    ['World of Warcraft', `${steam}/steam/apps/2949320/header.jpg`], // shared with World of Tanks
  ])('%s is drawn from %s', (name, url) => {
    expect(findGame(name)?.logoUrl).toBe(url);
  });

  it('has nine local logos', () => {
    const local = GAME_CATALOG.filter((g) => g.logoUrl.startsWith('/game-logos/'));
    expect(local.map((g) => g.logoUrl.slice('/game-logos/'.length))).toEqual([
      'lol.png',
      'dota2.jpg',
      'valorant.jpg',
      'overwatch.jpg',
      'tft.jpg',
      'cs2.jpg',
      'apex.jpg',
      'fortnite.jpg',
      'r6.jpg',
    ]);
  });
});
