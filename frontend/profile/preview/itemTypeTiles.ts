export interface ItemTypeTile {
  /** Three colours, top left to bottom right, drawn at 40 %, 30 % and 40 %. */
  colours: readonly [string, string, string];
  emoji: string;
  label: string;
}

const PINK = '236,72,153';
const FUCHSIA = '217,70,239';
const PURPLE = '168,85,247';
const INDIGO = '99,102,241';
const BLUE = '59,130,246';
const CYAN = '6,182,212';
const VIOLET = '139,92,246';
const TEAL = '20,184,166';
const EMERALD = '16,185,129';
const GREEN = '34,197,94';
const ROSE = '244,63,94';
const RED = '239,68,68';
const AMBER = '245,158,11';
const ORANGE = '249,115,22';
const YELLOW = '234,179,8';
const SKY = '14,165,233';

/** The plain tile of each item type, drawn when an item has nothing of its own to show. */
export const ITEM_TYPE_TILES: Readonly<Record<string, ItemTypeTile>> = {
  AVATAR_DECORATION: { colours: [PINK, FUCHSIA, PURPLE], emoji: '💎', label: 'Avatar' },
  PROFILE_EFFECT: { colours: [INDIGO, BLUE, CYAN], emoji: '✨', label: 'Effect' },
  THEME: { colours: [VIOLET, PURPLE, FUCHSIA], emoji: '🎨', label: 'Theme' },
  NAME_COLOR: { colours: [CYAN, TEAL, EMERALD], emoji: '🌈', label: 'Color' },
  CHAT_BUBBLE: { colours: [TEAL, EMERALD, GREEN], emoji: '💬', label: 'Bubble' },
  PROFILE_BANNER: { colours: [ROSE, PINK, RED], emoji: '🖼️', label: 'Banner' },
  NAME_PLATE: { colours: [AMBER, ORANGE, YELLOW], emoji: '🏷️', label: 'Plate' },
  SERVER_BACKGROUND: { colours: [SKY, BLUE, INDIGO], emoji: '🌌', label: 'Background' },
  CHANNEL_FRAME: { colours: [ORANGE, AMBER, YELLOW], emoji: '🔲', label: 'Frame' },
  BUNDLE: { colours: [YELLOW, AMBER, ORANGE], emoji: '📦', label: 'Bundle' },
};

/** The tile of a type; any type outside the table gets the bundle's. */
export function tileOf(type: string): ItemTypeTile {
  return Object.prototype.hasOwnProperty.call(ITEM_TYPE_TILES, type)
    ? (ITEM_TYPE_TILES[type] as ItemTypeTile)
    : (ITEM_TYPE_TILES.BUNDLE as ItemTypeTile);
}

export const tileBackground = ({ colours: [a, b, c] }: ItemTypeTile): string =>
  `linear-gradient(135deg, rgba(${a},0.4), rgba(${b},0.3), rgba(${c},0.4))`;
