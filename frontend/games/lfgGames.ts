import { localLogoUrl } from './catalog';

export interface LfgMode {
  id: string;
  name: string;
  /** Players per team in this mode; the game's `maxPlayers` otherwise. */
  teamSize?: number;
}

export interface LfgOption {
  id: string;
  name: string;
}

/** A game of the team-finding page. */
export interface LfgGame {
  id: string;
  name: string;
  /** A local image; the emoji stands in when it does not load. */
  logoUrl: string;
  emoji: string;
  /** Accent colour, "#RRGGBB". */
  color: string;
  maxPlayers: number;
  modes: LfgMode[];
  ranks: string[];
  roles?: LfgOption[];
  maps?: string[];
  regions?: LfgOption[];
}

const numbered = (names: string[], steps: number[]) =>
  names.flatMap((name) => steps.map((step) => `${name} ${step}`));

const RIOT_TIERS = [
  'Iron',
  'Bronze',
  'Silver',
  'Gold',
  'Platinum',
  'Emerald',
  'Diamond',
  'Master',
  'Grandmaster',
  'Challenger',
];

const RIOT_REGIONS = (turkey: string): LfgOption[] => [
  { id: 'TR', name: turkey },
  { id: 'EUW', name: 'EU West' },
  { id: 'EUNE', name: 'EU Nordic & East' },
  { id: 'NA', name: 'North America' },
  { id: 'KR', name: 'Korea' },
];

const options = (pairs: Array<[string, string]>): LfgOption[] =>
  pairs.map(([id, name]) => ({ id, name }));

export const LFG_GAMES: readonly LfgGame[] = [
  {
    id: 'cs2',
    name: 'Counter-Strike 2',
    logoUrl: localLogoUrl('cs2.jpg'),
    emoji: '🔫',
    color: '#DE9B35',
    maxPlayers: 5,
    modes: [
      { id: 'competitive', name: 'Competitive' },
      { id: 'premier', name: 'Premier' },
      { id: 'wingman', name: 'Wingman', teamSize: 2 },
    ],
    ranks: [
      'Silver I',
      'Silver II',
      'Silver III',
      'Silver IV',
      'Silver Elite',
      'Silver Elite Master',
      'Gold Nova I',
      'Gold Nova II',
      'Gold Nova III',
      'Gold Nova Master',
      'Master Guardian I',
      'Master Guardian II',
      'Master Guardian Elite',
      'Distinguished Master Guardian',
      'Legendary Eagle',
      'Legendary Eagle Master',
      'Supreme Master First Class',
      'Global Elite',
      'Faceit 1-3',
      'Faceit 4-6',
      'Faceit 7-8',
      'Faceit 9-10',
    ],
    roles: options([
      ['entry', 'Entry Fragger'],
      ['awp', 'AWPer'],
      ['support', 'Support'],
      ['lurker', 'Lurker'],
      ['igl', 'IGL'],
    ]),
    maps: ['Dust2', 'Mirage', 'Inferno', 'Nuke', 'Overpass', 'Ancient', 'Anubis', 'Vertigo'],
  },
  {
    id: 'valorant',
    name: 'Valorant',
    logoUrl: localLogoUrl('valorant.jpg'),
    emoji: '🎯',
    color: '#FF4655',
    maxPlayers: 5,
    modes: [
      { id: 'competitive', name: 'Competitive' },
      { id: 'unrated', name: 'Unrated' },
      { id: 'swiftplay', name: 'Swiftplay' },
    ],
    ranks: [
      ...numbered(
        ['Iron', 'Bronze', 'Silver', 'Gold', 'Platinum', 'Diamond', 'Ascendant', 'Immortal'],
        [1, 2, 3],
      ),
      'Radiant',
    ],
    roles: options([
      ['duelist', 'Duelist'],
      ['initiator', 'Initiator'],
      ['controller', 'Controller'],
      ['sentinel', 'Sentinel'],
    ]),
  },
  {
    id: 'lol',
    name: 'League of Legends',
    logoUrl: localLogoUrl('lol.png'),
    emoji: '⚔️',
    color: '#C89B3C',
    maxPlayers: 5,
    modes: [
      { id: 'solo_duo', name: 'Solo/Duo Ranked' },
      { id: 'flex', name: 'Flex Ranked' },
      { id: 'normal', name: 'Normal' },
      { id: 'aram', name: 'ARAM' },
    ],
    ranks: RIOT_TIERS,
    roles: options([
      ['top', 'Top'],
      ['jungle', 'Jungle'],
      ['mid', 'Mid'],
      ['adc', 'ADC'],
      ['support', 'Support'],
      ['fill', 'Fill'],
    ]),
    regions: RIOT_REGIONS('Türkiye (TR)'),
  },
  {
    id: 'tft',
    name: 'Teamfight Tactics',
    logoUrl: localLogoUrl('tft.jpg'),
    emoji: '♟️',
    color: '#C8AA6E',
    maxPlayers: 8,
    modes: [
      { id: 'ranked', name: 'Ranked', teamSize: 8 },
      { id: 'normal', name: 'Normal', teamSize: 8 },
      { id: 'hyper_roll', name: 'Hyper Roll', teamSize: 8 },
      { id: 'double_up', name: 'Double Up', teamSize: 2 },
    ],
    ranks: RIOT_TIERS,
    regions: RIOT_REGIONS('Türkiye'),
  },
  {
    id: 'overwatch',
    name: 'Overwatch 2',
    logoUrl: localLogoUrl('overwatch.jpg'),
    emoji: '🛡️',
    color: '#F99E1A',
    maxPlayers: 5,
    modes: [
      { id: 'competitive', name: 'Competitive' },
      { id: 'quickplay', name: 'Quick Play' },
    ],
    ranks: ['Bronze', 'Silver', 'Gold', 'Platinum', 'Diamond', 'Master', 'Grandmaster', 'Champion'],
    roles: options([
      ['tank', 'Tank'],
      ['damage', 'Damage'],
      ['support', 'Support'],
      ['flex', 'Flex'],
    ]),
  },
  {
    id: 'apex',
    name: 'Apex Legends',
    logoUrl: localLogoUrl('apex.jpg'),
    emoji: '🏹',
    color: '#DA292A',
    maxPlayers: 3,
    modes: [
      { id: 'ranked', name: 'Ranked' },
      { id: 'casual', name: 'Casual' },
    ],
    ranks: ['Rookie', 'Bronze', 'Silver', 'Gold', 'Platinum', 'Diamond', 'Master', 'Predator'],
  },
  {
    id: 'dota2',
    name: 'Dota 2',
    logoUrl: localLogoUrl('dota2.jpg'),
    emoji: '🗡️',
    color: '#BE1E2D',
    maxPlayers: 5,
    modes: [
      { id: 'ranked', name: 'Ranked' },
      { id: 'unranked', name: 'Unranked' },
      { id: 'turbo', name: 'Turbo' },
    ],
    ranks: ['Herald', 'Guardian', 'Crusader', 'Archon', 'Legend', 'Ancient', 'Divine', 'Immortal'],
    roles: options([
      ['carry', 'Carry'],
      ['mid', 'Mid'],
      ['offlane', 'Offlane'],
      ['support4', 'Soft Support'],
      ['support5', 'Hard Support'],
    ]),
  },
  {
    id: 'fortnite',
    name: 'Fortnite',
    logoUrl: localLogoUrl('fortnite.jpg'),
    emoji: '🏗️',
    color: '#00A3E0',
    maxPlayers: 4,
    modes: [
      { id: 'duos', name: 'Duos', teamSize: 2 },
      { id: 'squads', name: 'Squads', teamSize: 4 },
      { id: 'ranked', name: 'Ranked' },
    ],
    ranks: ['Bronze', 'Silver', 'Gold', 'Platinum', 'Diamond', 'Elite', 'Champion', 'Unreal'],
  },
  {
    id: 'r6',
    name: 'Rainbow Six Siege',
    logoUrl: localLogoUrl('r6.jpg'),
    emoji: '🎖️',
    color: '#1A1C20',
    maxPlayers: 5,
    modes: [
      { id: 'ranked', name: 'Ranked' },
      { id: 'casual', name: 'Casual' },
      { id: 'unranked', name: 'Unranked' },
    ],
    ranks: ['Copper', 'Bronze', 'Silver', 'Gold', 'Platinum', 'Emerald', 'Diamond', 'Champion'],
    roles: options([
      ['attacker', 'Attacker'],
      ['defender', 'Defender'],
      ['flex', 'Flex'],
    ]),
  },
];

/** The games whose team finding works; the others are shown as coming soon. */
const TEAM_FINDING = new Set(['lol', 'valorant', 'tft']);

export const hasTeamFinding = (game: Pick<LfgGame, 'id'>): boolean => TEAM_FINDING.has(game.id);

/** Regions for games without their own. */
export const LFG_REGIONS: readonly LfgOption[] = [
  { id: 'TR', name: 'Türkiye' },
  { id: 'EU', name: 'Avrupa' },
  { id: 'NA', name: 'Kuzey Amerika' },
  { id: 'ASIA', name: 'Asya' },
];

/** The game with that id, else the first one. */
export function lfgGameOf(id: string | null | undefined): LfgGame {
  return LFG_GAMES.find((g) => g.id === id) ?? (LFG_GAMES[0] as LfgGame);
}

/** Players per team: the mode's size, else the game's, else 5. */
export function teamSizeOf(game: LfgGame, modeId: string | null | undefined): number {
  const mode = game.modes.find((m) => m.id === modeId);
  return mode?.teamSize ?? (game.maxPlayers || 5);
}

/** The name of one of the game's modes, or the id itself for one it does not list. */
export const modeNameOf = (game: LfgGame, modeId: string) =>
  game.modes.find((m) => m.id === modeId)?.name ?? modeId;
