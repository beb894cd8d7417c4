import type { StyleConfig } from '../cosmetics/types';

export const DEFAULT_NAME_COLOUR = '#6c5ce7';

const HEX = /#[0-9a-f]{6}(?![0-9a-f])/gi;

/** Every six-digit hex colour in a text, in order. */
export const hexColours = (text: string | null | undefined): string[] => text?.match(HEX) ?? [];

/** The main colour of a name colour and the list of its colours. */
export function nameColours(config: StyleConfig | null | undefined): {
  main: string;
  list: string[];
} {
  const found = hexColours(config?.gradient);
  const main = config?.color || found[0] || DEFAULT_NAME_COLOUR;
  const list = found.length > 0 ? found : [config?.color || DEFAULT_NAME_COLOUR];
  return { main, list };
}

function channels(colour: string): [number, number, number] | null {
  const match = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(colour);
  if (!match) return null;
  return [1, 2, 3].map((i) => parseInt(match[i] as string, 16)) as [number, number, number];
}

const DEFAULT_CHANNELS: [number, number, number] = [0x6c, 0x5c, 0xe7];

/** The colour with every channel multiplied by 1 − k, rounded. */
export function dark(colour: string, k: number): string {
  const rgb = channels(colour) ?? DEFAULT_CHANNELS;
  const [r, g, b] = rgb.map((v) => Math.round(v * (1 - k)));
  return `rgb(${r}, ${g}, ${b})`;
}

/** The colour at an alpha; a colour that is not a six-digit hex is used as it is. */
export function withAlpha(colour: string, alpha: number): string {
  const rgb = channels(colour);
  return rgb ? `rgba(${rgb.join(',')},${alpha})` : colour;
}

/** The first n colours of the list, repeating its last when it is shorter. */
export function firstColours(list: readonly string[], n: number): string[] {
  const last = list[list.length - 1] ?? DEFAULT_NAME_COLOUR;
  return Array.from({ length: n }, (_, i) => list[i] ?? last);
}

/**
 * The colours and background of a name-colour preview by rarity: RARE and EPIC use two
 * colours, LEGENDARY three, each repeating the last one the gradient gives.
 */
export function nameColorLook(config: StyleConfig | null | undefined, rarity: string) {
  const { main, list } = nameColours(config);
  if (rarity === 'RARE' || rarity === 'EPIC') {
    const [a, b] = firstColours(list, 2) as [string, string];
    return {
      colours: [a, b],
      background: `linear-gradient(135deg, ${dark(a, 0.88)}, ${dark(b, 0.9)})`,
    };
  }
  if (rarity === 'LEGENDARY') {
    const [a, b, c] = firstColours(list, 3) as [string, string, string];
    return {
      colours: [a, b, c],
      background: `linear-gradient(135deg, ${dark(a, 0.86)}, ${dark(b, 0.9)}, ${dark(c, 0.88)})`,
    };
  }
  return {
    colours: [main],
    background: `linear-gradient(135deg, ${dark(main, 0.85)}, ${dark(main, 0.92)})`,
  };
}
