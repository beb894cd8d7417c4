import { settings } from '../shell/config';

/** One well-known game: how it is named, written otherwise, and drawn. */
export interface CatalogGame {
  name: string;
  /** Other spellings and short forms. */
  aliases: string[];
  steamAppId: number | null;
  /** A local image of the bundle, or a Steam header image. */
  logoUrl: string;
}

const STEAM_IMAGE_URL = settings.steamImageUrl.replace(/\/+$/, '');

/** The header image of a Steam application on the Steam image host. */
export const steamHeaderUrl = (appId: number) =>
  `${STEAM_IMAGE_URL}/steam/apps/${appId}/header.jpg`;

/** An image of the bundle's game-logo folder. */
export const localLogoUrl = (file: string) => `/game-logos/${file}`;

/**
 * Name, aliases, Steam id and, last, the logo: a file name for a local image, a Steam id whose
 * header stands in for a game without one, or nothing for the header of the game's own id.
 */
type Row = [name: string, aliases: string[], steamAppId: number | null, logo?: string | number];

// The order decides which entry a search finds first.
const ROWS: Row[] = [
  ['League of Legends', ['LoL', 'League'], null, 'lol.png'],
  ['Dota 2', ['Dota', 'DotA 2'], 570, 'dota2.jpg'],
  ['Valorant', ['Val', 'Valo'], null, 'valorant.jpg'],
  ['Overwatch 2', ['OW2', 'Overwatch'], null, 'overwatch.jpg'],
  ['Teamfight Tactics', ['TFT'], null, 'tft.jpg'],
  [
    'Counter-Strike 2',
    ['CS2', 'CS:GO', 'CSGO', 'Counter-Strike: Global Offensive', 'Counter Strike'],
    730,
    'cs2.jpg',
  ],
  ['Apex Legends', ['Apex'], 1172470, 'apex.jpg'],
  ['PUBG: BATTLEGROUNDS', ['PUBG', "PlayerUnknown's Battlegrounds"], 578080],
  ['Call of Duty: Warzone', ['Warzone', 'CoD Warzone', 'WZ'], null, 1962663],
  ['Fortnite', ['FN', 'Fort'], null, 'fortnite.jpg'],
  ['Rainbow Six Siege', ['R6', 'Siege', 'R6S', "Tom Clancy's Rainbow Six Siege"], 359550, 'r6.jpg'],
  ['The Finals', ['Finals'], 2073850],
  ['XDefiant', ['XD'], null, 2549350],
  ['Marvel Rivals', ['Rivals'], 2767030],
  ['Destiny 2', ['D2', 'Destiny'], 1085660],
  ['Helldivers 2', ['HD2', 'Helldivers'], 553850],
  ['Left 4 Dead 2', ['L4D2', 'Left 4 Dead'], 550],
  ['Back 4 Blood', ['B4B'], 924970],
  ['Deep Rock Galactic', ['DRG', 'Deep Rock'], 548430],
  ['Escape from Tarkov', ['EFT', 'Tarkov'], null, 2850450],
  ['Warframe', [], 230410],
  ['Naraka: Bladepoint', ['Naraka'], 1203220],
  ['War Thunder', ['WT'], 236390],
  ['World of Tanks', ['WoT'], null, 2949320],
  ['Fall Guys', ['Fall Guys: Ultimate Knockout'], null, 1097150],
  ['Rocket League', ['RL'], null, 252950],
  ['Among Us', ['Amogus'], 945360],
  ['Stumble Guys', [], 1677740],
  ['Grand Theft Auto V', ['GTA V', 'GTA 5', 'GTA Online', 'GTAV'], 271590],
  ['Elden Ring', ['ER'], 1245620],
  ['Cyberpunk 2077', ['Cyberpunk', 'CP2077'], 1091500],
  ['The Witcher 3: Wild Hunt', ['Witcher 3', 'TW3', 'The Witcher 3'], 292030],
  ['Red Dead Redemption 2', ['RDR2', 'Red Dead 2'], 1174180],
  ['Hogwarts Legacy', ['Hogwarts'], 990080],
  ['Black Myth: Wukong', ['Wukong', 'Black Myth'], 2358720],
  ['God of War', ['GoW', 'God of War 2018'], 1593500],
  ['God of War Ragnarok', ['GoW Ragnarok', 'Ragnarok'], 2322010],
  ['Dying Light 2', ['DL2', 'Dying Light 2 Stay Human'], 534380],
  ['Nier: Automata', ['Nier', 'NieR:Automata'], 524220],
  ['Dragon Age: The Veilguard', ['Dragon Age', 'Veilguard', 'DA Veilguard'], 1845910],
  ['Dark Souls III', ['DS3', 'Dark Souls 3'], 374320],
  ['Sekiro: Shadows Die Twice', ['Sekiro'], 814380],
  ['Lies of P', ['LoP'], 1627720],
  ['Minecraft', ['MC'], null, 1672970],
  ['Rust', [], 252490],
  ['ARK: Survival Evolved', ['ARK', 'Ark'], 346110],
  ['Terraria', [], 105600],
  ['Valheim', [], 892970],
  ['Palworld', ['Pal World'], 1623730],
  ['Subnautica', [], 264710],
  ["No Man's Sky", ['NMS'], 275850],
  ['DayZ', [], 221100],
  ['7 Days to Die', ['7DTD', '7 Days'], 251570],
  ['Project Zomboid', ['PZ', 'Zomboid'], 108600],
  ['V Rising', [], 1604030],
  ['The Forest', ['Forest'], 242760],
  ['Sons of the Forest', ['SotF', 'Sons of Forest'], 1326470],
  ['Grounded', [], 962130],
  ['Raft', [], 648800],
  ['Unturned', [], 304930],
  ['Dead by Daylight', ['DBD', 'DbD'], 381210],
  ['Phasmophobia', ['Phasmo'], 739630],
  ['Lethal Company', ['LC', 'Lethal'], 1966720],
  ['World of Warcraft', ['WoW'], null, 2949320],
  ['Diablo IV', ['D4', 'Diablo 4'], null, 2344520],
  ['Diablo III', ['D3', 'Diablo 3'], null, 2344520],
  ['Path of Exile', ['PoE', 'POE'], 238960],
  ['Path of Exile 2', ['PoE2', 'POE2', 'Path of Exile II'], 2694490],
  ['Lost Ark', ['LA'], 1599340],
  ['Final Fantasy XIV', ['FFXIV', 'FF14'], 39210],
  ['Genshin Impact', ['Genshin', 'GI'], null, 3026160],
  ['Honkai: Star Rail', ['HSR', 'Star Rail', 'Honkai Star Rail'], null, 1899640],
  ['Wuthering Waves', ['WuWa'], null, 2412500],
  ['Zenless Zone Zero', ['ZZZ'], null, 2412500],
  ['Stardew Valley', ['SDV', 'Stardew'], 413150],
  ['Satisfactory', [], 526870],
  ['Factorio', [], 427520],
  ['Cities: Skylines II', ['Cities Skylines 2', 'CS2 Cities'], 949230],
  ['Euro Truck Simulator 2', ['ETS2', 'Euro Truck'], 227300],
  ['The Sims 4', ['Sims 4', 'Sims'], 1222670],
  ['Stellaris', [], 281990],
  ['Hearts of Iron IV', ['HOI4', 'Hearts of Iron 4'], 394360],
  ['Europa Universalis IV', ['EU4', 'Europa Universalis 4'], 236850],
  ['Civilization VI', ['Civ 6', 'Civ VI', 'Civilization 6'], 289070],
  ['Total War: WARHAMMER III', ['Warhammer 3', 'TW Warhammer 3', 'Total War Warhammer 3'], 1142710],
  ['Age of Empires IV', ['AoE4', 'Age of Empires 4', 'AoE IV'], 1466860],
  ['EA FC 25', ['FC 25', 'FIFA 25', 'EA Sports FC 25'], 2195250],
  ['Hades', [], 1145360],
  ['Hades II', ['Hades 2'], 1145350],
  ['Hollow Knight', ['HK'], 367520],
  ['Celeste', [], 504230],
  ['Risk of Rain 2', ['RoR2', 'Risk of Rain'], 632360],
  ['Vampire Survivors', ['VS'], 1794680],
  ['Cult of the Lamb', ['CotL', 'Cult of Lamb'], 1313140],
  ['Slay the Spire', ['StS'], 646570],
  ['Balatro', [], 2379780],
  ['Stray', [], 1332010],
  ["Baldur's Gate 3", ['BG3', 'Baldurs Gate 3'], 1086940],
  ['Persona 5 Royal', ['P5R', 'Persona 5'], 1687950],
  ['Persona 3 Reload', ['P3R', 'Persona 3'], 2161700],
  ['Final Fantasy VII Rebirth', ['FF7 Rebirth', 'FF7R', 'FFVII Rebirth'], 2909400],
  ['Monster Hunter: World', ['MHW', 'Monster Hunter World'], 582010],
  ['Monster Hunter Wilds', ['MH Wilds', 'MHW2'], 2246340],
  ['Sea of Thieves', ['SoT'], 1172620],
  ['It Takes Two', ['ITT'], 1426210],
  ['A Way Out', [], null, 792300],
  ['Overcooked! 2', ['Overcooked 2', 'Overcooked'], 728880],
  ['Tekken 8', ['T8', 'Tekken'], 1778820],
  ['Street Fighter 6', ['SF6', 'Street Fighter'], 1364780],
  ['Mortal Kombat 1', ['MK1', 'Mortal Kombat'], 1971870],
  ['Dragon Ball FighterZ', ['DBFZ', 'FighterZ'], 678950],
  [
    'NARUTO SHIPPUDEN: Ultimate Ninja STORM 4',
    ['Naruto Storm 4', 'Ninja Storm 4', 'NSUNS4'],
    349040,
  ],
  ['Brawlhalla', [], 291550],
  ['MultiVersus', ['MVS'], 1818750],
  ['Roblox', [], null, 3675010],
];

function logoOf([name, , steamAppId, logo]: Row): string {
  if (typeof logo === 'string') return localLogoUrl(logo);
  const appId = logo ?? steamAppId;
  if (appId === null) throw new Error(`${name}: neither a local logo nor a Steam id`);
  return steamHeaderUrl(appId);
}

export const GAME_CATALOG: readonly CatalogGame[] = ROWS.map((row) => ({
  name: row[0],
  aliases: row[1],
  steamAppId: row[2],
  logoUrl: logoOf(row),
}));

/**
 * The catalogue entry a game name refers to: an exact name, then an exact alias, then a name
 * that contains the text, then an alias that contains it; case and surrounding blanks ignored.
 */
export function findGame(name: string | null | undefined): CatalogGame | null {
  const query = (name ?? '').trim().toLowerCase();
  if (query === '') return null;
  const lower = (text: string) => text.toLowerCase();
  return (
    GAME_CATALOG.find((g) => lower(g.name) === query) ??
    GAME_CATALOG.find((g) => g.aliases.some((a) => lower(a) === query)) ??
    GAME_CATALOG.find((g) => lower(g.name).includes(query)) ??
    GAME_CATALOG.find((g) => g.aliases.some((a) => lower(a).includes(query))) ??
    null
  );
}
