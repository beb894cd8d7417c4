import type { CosmeticItem } from '../../profile/cosmetics/types';
import { readThemeColors, type ThemeColors } from '../../shell/preferences/preferences';
import { shopService } from '../../shop/shopService';

/** A theme the user owns, with the colours of its style that are colours. */
export interface OwnedTheme {
  id: string;
  name: string;
  colors: ThemeColors | undefined;
}

interface InventoryEntry {
  id?: string;
  itemId?: string;
  item?: CosmeticItem | null;
}

/** The THEME items among what the user owns, in inventory order, each listed once. */
export function ownedThemesOf(entries: unknown): OwnedTheme[] {
  if (!Array.isArray(entries)) return [];
  const seen = new Set<string>();
  const themes: OwnedTheme[] = [];
  for (const entry of entries as InventoryEntry[]) {
    const item = entry?.item;
    if (!item || item.type !== 'THEME' || typeof item.id !== 'string' || seen.has(item.id))
      continue;
    seen.add(item.id);
    themes.push({
      id: item.id,
      name: typeof item.name === 'string' ? item.name : '',
      colors: readThemeColors(item.styleConfig),
    });
  }
  return themes;
}

export async function loadOwnedThemes(): Promise<OwnedTheme[]> {
  return ownedThemesOf(await shopService.getInventory());
}
