/** The home cards in their default order, with their titles. */
export const DASHBOARD_CARDS = [
  { id: 'profile', title: 'Profil' },
  { id: 'find-team', title: 'Takım Bul' },
  { id: 'riot', title: 'Riot Games' },
  { id: 'friends', title: 'Arkadaşlar' },
  { id: 'shop', title: 'Mağaza' },
  { id: 'subscription', title: 'Abonelik' },
  { id: 'matches', title: 'Son Maçlar' },
  { id: 'spotify', title: 'Spotify' },
  { id: 'quick-start', title: 'Hızlı Başlat' },
  { id: 'active-friends', title: 'Aktif Arkadaşlar' },
  { id: 'tip', title: 'Günün İpucu' },
  { id: 'steam', title: 'Steam Kütüphanesi' },
  { id: 'servers', title: 'Sunucularım' },
] as const;

export type CardId = (typeof DASHBOARD_CARDS)[number]['id'];

export const CARD_IDS: readonly CardId[] = DASHBOARD_CARDS.map((card) => card.id);

export const LAYOUT_KEY = 'brivan_dashboard_cards';

export interface DashboardLayout {
  visible: CardId[];
  order: CardId[];
}

export const defaultLayout = (): DashboardLayout => ({
  visible: [...CARD_IDS],
  order: [...CARD_IDS],
});

const isCardId = (value: unknown): value is CardId => CARD_IDS.includes(value as CardId);
const knownIds = (list: unknown[]): CardId[] => [...new Set(list.filter(isCardId))];

/**
 * The stored layout, read defensively: it needs both lists; unknown ids are dropped and a known
 * id missing from `order` is appended (else showing that card again would show nothing).
 * Anything else is the default.
 */
export function parseLayout(raw: string | null): DashboardLayout {
  if (raw === null) return defaultLayout();
  let value: unknown;
  try {
    value = JSON.parse(raw);
  } catch {
    return defaultLayout();
  }
  const stored = value as { visible?: unknown; order?: unknown } | null;
  if (!stored || !Array.isArray(stored.visible) || !Array.isArray(stored.order)) {
    return defaultLayout();
  }
  const order = knownIds(stored.order);
  for (const id of CARD_IDS) if (!order.includes(id)) order.push(id);
  return { visible: knownIds(stored.visible), order };
}

export function readLayout(): DashboardLayout {
  try {
    return parseLayout(localStorage.getItem(LAYOUT_KEY));
  } catch {
    return defaultLayout();
  }
}

export function saveLayout(layout: DashboardLayout): void {
  try {
    localStorage.setItem(LAYOUT_KEY, JSON.stringify(layout));
  } catch {
    /* storage full or refused: the layout lasts for this visit */
  }
}

/** The cards the grid shows: those of `order` that are visible, in `order`'s order. */
export const shownCards = (layout: DashboardLayout): CardId[] =>
  layout.order.filter((id) => layout.visible.includes(id));

/** Moves the dragged card to the target's former index; a drop on itself changes nothing. */
export function moveCard(order: readonly CardId[], source: CardId, target: CardId): CardId[] {
  const to = order.indexOf(target);
  if (source === target || to < 0 || !order.includes(source)) return [...order];
  const next = order.filter((id) => id !== source);
  next.splice(to, 0, source);
  return next;
}

/** The tips of the day. */
export const DAILY_TIPS = [
  'Takım Bul ile rank ve bölgene uygun oyuncularla eşleş',
  'Riot hesabını bağlayarak otomatik rank doğrulaması yapabilirsin',
  "Orbels aboneliği ile ses kaliteni 80kbps'e yükselt",
  'Arkadaşlarını ekle ve birlikte oyun deneyimini geliştir',
  'Sesli kanallarda AI gürültü engelleme otomatik aktif',
  'Spotify hesabını bağla, dinlediğin müzik profilinde görünsün',
  'Mağazadan sohbet baloncukları ve profil dekorasyonları al',
  'Sunucu oluştur, kendi topluluğunu kur',
  'Ekran paylaşımı ile arkadaşlarına oyununu göster',
  'Steam hesabını bağla, oyun kütüphaneni paylaş',
] as const;

const DAY_MS = 86_400_000;

/** The tip of a moment: whole UTC days since 1970 pick it, so it turns at midnight UTC. */
export const tipOfDay = (now: number): string =>
  DAILY_TIPS[Math.floor(now / DAY_MS) % DAILY_TIPS.length] ?? DAILY_TIPS[0];
