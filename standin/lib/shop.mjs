// The shop's catalogue, what each user owns and wears, and the decorations of each server.
// Seeded with an item for every renderer the app has, mira wearing a full set and the
// lounge server decorated.
import { randomUUID } from 'node:crypto';
import { onReset } from './testing.mjs';

const CREATED = new Date(0).toISOString();

function item(id, type, name, rarity, price, fields = {}) {
  return {
    id,
    type,
    name,
    description: fields.description ?? `${name}.`,
    rarity,
    velmPrice: price,
    isOrbelsExclusive: fields.isOrbelsExclusive ?? false,
    createdAt: CREATED,
    imageUrl: fields.imageUrl ?? null,
    styleConfig: fields.styleConfig ?? null,
    cssData: fields.cssData ?? null,
  };
}

const title = (name) =>
  name
    .split('-')
    .map((w) => w[0].toUpperCase() + w.slice(1))
    .join(' ');

const RINGS = [
  'dragon-ring',
  'cosmic-portal',
  'ice-crystal',
  'lightning-crown',
  'cherry-blossom',
  'shadow-aura',
  'golden-laurel',
  'pixel-glitch',
  'music-pulse',
];
const PROFILE_EFFECTS = ['snow', 'sakura', 'bubbles', 'smoke', 'confetti', 'lightning', 'firefly', 'galaxy'];
const PLATES = ['flame', 'aurora', 'cosmic', 'rgb', 'ice', 'gold', 'plasma', 'velm'];
const BACKGROUNDS = ['starrain', 'aurora', 'rain', 'particles', 'sakura', 'lava'];
const FRAMES = ['ice', 'fire', 'velm', 'electric', 'nature', 'cosmic'];
const LEGACY_PRESETS = ['frame-velm', 'frame-gold', 'frame-cyber', 'frame-fire', 'frame-diamond'];
const RARITIES = ['COMMON', 'RARE', 'EPIC', 'LEGENDARY'];
const rarityOf = (i) => RARITIES[i % RARITIES.length];
const priceOf = (i) => 150 + 100 * (i % RARITIES.length);

export const SEEDED_BANNER_IDS = [
  'seed-banner-ember-rise',
  'seed-banner-starfall',
  'seed-banner-crescent-night',
  'seed-banner-bubble-lagoon',
  'seed-banner-code-rain',
  'seed-banner-pulse-lines',
  'seed-banner-aurora-veil',
  'seed-banner-ocean-wave',
  'seed-banner-mountain-dawn',
  'seed-banner-crimson-pride',
  'seed-banner-tulip-garden',
  'seed-banner-circuit',
  'seed-banner-sakura-drift',
];

const BANNER_BACKGROUNDS = [
  'linear-gradient(135deg, #3a0d02, #a33a0b, #2b0a02)',
  'linear-gradient(180deg, #050a1f, #1e2a5a)',
  'linear-gradient(135deg, #0b1026, #2a1f4f)',
  'linear-gradient(135deg, #023e5a, #0891b2, #012a3d)',
  '#04140a',
  'linear-gradient(135deg, #1e1036, #3b1f6b)',
  'linear-gradient(135deg, #032e24, #14365a, #2e1450)',
  'linear-gradient(180deg, #0c4a6e, #082f49)',
  'linear-gradient(180deg, #7c2d12, #1c1917)',
  'linear-gradient(135deg, #e30a17, #8a0610)',
  'linear-gradient(135deg, #4c0519, #831843)',
  '#061a22',
  'linear-gradient(135deg, #3b0a2a, #7a1f4f)',
];

export const THEME_ID = 'seed-theme-crimson-crescent';

function catalogue() {
  return [
    ...RINGS.map((name, i) =>
      item(`deco-${name}`, 'AVATAR_DECORATION', title(name), rarityOf(i + 1), priceOf(i + 1), {
        styleConfig: { avatarDecoEffect: name },
      }),
    ),
    item('deco-gradient-ring', 'AVATAR_DECORATION', 'Sunset Ring', 'RARE', 300, {
      styleConfig: { gradient: 'linear-gradient(135deg, #f97316, #ec4899)', boxShadow: '0 0 12px rgba(236,72,153,0.4)' },
    }),
    item('deco-neon-border', 'AVATAR_DECORATION', 'Neon Border', 'COMMON', 120, {
      styleConfig: { borderColor: '#22d3ee', borderWidth: '2px', boxShadow: '0 0 10px rgba(34,211,238,0.5)' },
    }),
    ...LEGACY_PRESETS.map((key, i) =>
      item(`deco-legacy-${key}`, 'AVATAR_DECORATION', `Classic ${title(key.slice(6))} Frame`, rarityOf(i), 100, {
        cssData: key,
      }),
    ),
    item('deco-spark-gif', 'AVATAR_DECORATION', 'Spark Crown', 'EPIC', 600, {
      imageUrl: '/storage/uploads/cosmetics/spark-ring.gif',
      styleConfig: { borderColor: '#eab308', borderWidth: '2px' },
    }),
    item('deco-halo-apng', 'AVATAR_DECORATION', 'Pulse Halo', 'LEGENDARY', 900, {
      imageUrl: '/storage/uploads/cosmetics/pulse-halo.apng',
    }),
    ...PROFILE_EFFECTS.map((name, i) =>
      item(`effect-${name}`, 'PROFILE_EFFECT', title(name), rarityOf(i + 1), priceOf(i + 1), {
        styleConfig: { effectType: name },
      }),
    ),
    ...PLATES.map((name, i) =>
      item(`plate-${name}`, 'NAME_PLATE', `${title(name)} Plate`, rarityOf(i), priceOf(i), {
        styleConfig: { plateType: name },
      }),
    ),
    item('color-mint', 'NAME_COLOR', 'Mint', 'COMMON', 100, { styleConfig: { color: '#34d399' } }),
    item('color-ocean', 'NAME_COLOR', 'Ocean', 'RARE', 250, {
      styleConfig: { gradient: 'linear-gradient(90deg, #38bdf8, #6366f1)' },
    }),
    item('color-single-ruby', 'NAME_COLOR', 'Ruby', 'RARE', 250, {
      styleConfig: { gradient: 'linear-gradient(90deg, #e11d48, rgba(225,29,72,0.6))' },
    }),
    item('color-aurora', 'NAME_COLOR', 'Aurora', 'EPIC', 450, {
      styleConfig: { gradient: 'linear-gradient(90deg, #22c55e, #06b6d4, #a855f7)' },
    }),
    item('color-prism', 'NAME_COLOR', 'Prism', 'EPIC', 500, {
      styleConfig: { gradient: 'linear-gradient(90deg, #f43f5e, #f59e0b)', animation: 'hue-rotate 6s linear infinite' },
    }),
    item('color-phoenix', 'NAME_COLOR', 'Phoenix', 'LEGENDARY', 800, {
      styleConfig: { gradient: 'linear-gradient(90deg, #f97316, #ef4444, #facc15)' },
    }),
    item('color-single-gold', 'NAME_COLOR', 'Solid Gold', 'LEGENDARY', 800, {
      styleConfig: { gradient: 'linear-gradient(90deg, #eab308)' },
    }),
    item('color-named', 'NAME_COLOR', 'Royal Purple', 'COMMON', 100, {
      styleConfig: { gradient: 'linear-gradient(90deg, purple, violet)' },
    }),
    item('color-legacy-gold', 'NAME_COLOR', 'Classic Gold', 'COMMON', 80, { cssData: 'frame-gold' }),
    item('bubble-glass', 'CHAT_BUBBLE', 'Glass Bubble', 'COMMON', 120, {
      styleConfig: { background: 'rgba(255,255,255,0.08)', border: '1px solid rgba(255,255,255,0.2)' },
    }),
    item('bubble-candy', 'CHAT_BUBBLE', 'Candy Bubble', 'EPIC', 400, {
      styleConfig: {
        background: 'linear-gradient(135deg, #ec4899, #8b5cf6)',
        borderRadius: '16px 16px 4px 16px',
        textColor: '#fff',
      },
    }),
    ...SEEDED_BANNER_IDS.map((id, i) =>
      item(id, 'PROFILE_BANNER', title(id.slice('seed-banner-'.length)), rarityOf(i), priceOf(i), {
        styleConfig: { background: BANNER_BACKGROUNDS[i], ...(i % 4 === 1 ? { borderAccent: '#7dd3fc' } : {}) },
      }),
    ),
    item('banner-plain-dusk', 'PROFILE_BANNER', 'Plain Dusk', 'COMMON', 100, {
      styleConfig: { background: 'linear-gradient(135deg, #1e293b, #475569)' },
    }),
    item(THEME_ID, 'THEME', 'Crimson Crescent', 'LEGENDARY', 1000, {
      styleConfig: {
        bgPrimary: '#12060a',
        bgSecondary: '#1c0a10',
        bgTertiary: '#2a0f18',
        accent: '#E30A17',
        accentHover: '#ff2a36',
        textPrimary: '#ffffff',
        textSecondary: '#f3c4c7',
        border: '#4a1820',
      },
    }),
    item('seed-theme-midnight-tide', 'THEME', 'Midnight Tide', 'EPIC', 700, {
      styleConfig: {
        bgPrimary: '#060b18',
        bgSecondary: '#0b1428',
        bgTertiary: '#12203d',
        accent: '#38bdf8',
        accentHover: '#7dd3fc',
        textPrimary: '#f1f5f9',
        textSecondary: '#a5b4cf',
        border: '#1e3a5f',
      },
    }),
    item('banner-solid-ink', 'PROFILE_BANNER', 'Solid Ink', 'COMMON', 90, {
      styleConfig: { background: '#111827', borderAccent: '#f59e0b' },
    }),
    item('bubble-orbit', 'CHAT_BUBBLE', 'Orbit Bubble', 'LEGENDARY', 1200, {
      description: 'A bubble of starlight for subscribers.',
      isOrbelsExclusive: true,
      styleConfig: { background: 'linear-gradient(135deg, #0f172a, #6d28d9)', textColor: '#f5f3ff' },
    }),
    item('plate-prototype', 'NAME_PLATE', 'Prototype Plate', 'RARE', null, {
      description: 'Not on sale yet.',
      styleConfig: { plateType: 'rgb' },
    }),
    ...BACKGROUNDS.map((name, i) =>
      item(`bg-${name}`, 'SERVER_BACKGROUND', `${title(name)} Sky`, rarityOf(i + 1), priceOf(i + 1), {
        styleConfig: { backgroundEffect: name },
      }),
    ),
    ...FRAMES.map((name, i) =>
      item(`frame-${name}`, 'CHANNEL_FRAME', `${title(name)} Frame`, rarityOf(i), priceOf(i), {
        styleConfig: { frameEffect: name },
      }),
    ),
  ];
}

/** Item type → the user record's slot name; the theme is worn by id only. */
export const USER_SLOTS = {
  AVATAR_DECORATION: 'AvatarDecoration',
  PROFILE_EFFECT: 'ProfileEffect',
  NAME_PLATE: 'NamePlate',
  NAME_COLOR: 'NameColor',
  PROFILE_BANNER: 'ProfileBanner',
  CHAT_BUBBLE: 'ChatBubble',
  THEME: 'Theme',
};
export const SERVER_SLOTS = { SERVER_BACKGROUND: 'background', CHANNEL_FRAME: 'channelFrame' };

const MIRA_WEARS = ['deco-golden-laurel', 'effect-galaxy', 'plate-aurora', 'color-phoenix', 'seed-banner-starfall'];

// Bundles sell a few catalogue items together for less than their sum.
const BUNDLES = [
  {
    id: 'bundle-frost',
    name: 'Frost Set',
    description: 'An icy ring, a frozen plate and a frame to match.',
    discountPercent: 20,
    itemIds: ['deco-ice-crystal', 'plate-ice', 'frame-ice'],
  },
  {
    id: 'bundle-ember',
    name: 'Ember Set',
    description: 'Flames for your name and your channels.',
    discountPercent: 15,
    itemIds: ['plate-flame', 'frame-fire'],
  },
];

function bundlesOf(items) {
  return BUNDLES.map(({ itemIds, ...bundle }) => {
    const contained = itemIds.map((id) => items.get(id));
    const full = contained.reduce((sum, i) => sum + i.velmPrice, 0);
    return {
      ...bundle,
      velmPrice: Math.floor((full * (100 - bundle.discountPercent)) / 100),
      items: contained.map((i) => ({ id: `${bundle.id}-${i.id}`, itemId: i.id, item: { name: i.name } })),
    };
  });
}

function seed() {
  const items = new Map(catalogue().map((i) => [i.id, i]));
  const bundles = new Map(bundlesOf(items).map((b) => [b.id, b]));
  const inventories = new Map([['u-mira', new Map()]]);
  for (const id of [...MIRA_WEARS, 'bg-aurora', 'frame-velm']) {
    inventories.get('u-mira').set(id, { id: `inv-${id}`, itemId: id, acquiredAt: CREATED });
  }
  const servers = new Map([['s-lounge', { background: 'bg-aurora', channelFrame: 'frame-velm' }]]);
  // gifts: every gift given, oldest first; boosts: serverId → { byUser: userId → count, extra, level }
  return { items, bundles, inventories, servers, gifts: [], boosts: new Map() };
}

// The equipped-item fields of one slot: the id and (but for the theme) the item itself.
export function slotFields(type, item) {
  const slot = USER_SLOTS[type];
  const fields = { [`active${slot}Id`]: item?.id ?? null };
  if (type !== 'THEME') fields[`active${slot}`] = item ?? null;
  return fields;
}

function dressMira(state, shop) {
  const mira = state.users.get('u-mira');
  if (!mira) return;
  for (const id of MIRA_WEARS) {
    const worn = shop.items.get(id);
    Object.assign(mira, slotFields(worn.type, worn));
  }
}

/** The shop area of the state, created on first use and reset with the stand-in. */
export function shopState(state) {
  if (!state.shop) {
    state.shop = seed();
    dressMira(state, state.shop);
    // Registered after the accounts' reset, so mira is dressed again once she is seeded.
    onReset(state, () => {
      Object.assign(state.shop, seed());
      dressMira(state, state.shop);
    });
  }
  return state.shop;
}

export function inventoryOf(shop, userId) {
  if (!shop.inventories.has(userId)) shop.inventories.set(userId, new Map());
  return shop.inventories.get(userId);
}

export const owns = (shop, userId, itemId) => shop.inventories.get(userId)?.has(itemId) ?? false;

export function grant(shop, userId, itemId) {
  const inventory = inventoryOf(shop, userId);
  if (!inventory.has(itemId)) {
    inventory.set(itemId, { id: `inv-${randomUUID()}`, itemId, acquiredAt: new Date().toISOString() });
  }
  return inventory.get(itemId);
}

/** A server's equipped decorations as the API answers them. */
export function serverDecorations(shop, serverId) {
  const worn = shop.servers.get(serverId) ?? {};
  const itemOf = (id) => (id ? (shop.items.get(id) ?? null) : null);
  return { background: itemOf(worn.background), channelFrame: itemOf(worn.channelFrame) };
}

/** A price after the shop discount (percent); an item without a price keeps none. */
export function discounted(price, percent) {
  if (typeof price !== 'number') return null;
  return percent > 0 ? Math.floor((price * (100 - percent)) / 100) : price;
}

/**
 * Replaces the catalogue with the seeded items followed by made-up ones, `count` items in all
 * (the benchmark's large shop); the seeded items stay whatever the count.
 */
export function growCatalogue(shop, count) {
  const types = ['AVATAR_DECORATION', 'PROFILE_EFFECT', 'NAME_PLATE', 'NAME_COLOR', 'CHAT_BUBBLE', 'PROFILE_BANNER'];
  const items = new Map(catalogue().map((i) => [i.id, i]));
  for (let n = 0; items.size < count; n += 1) {
    const type = types[n % types.length];
    const created = new Date(Date.UTC(2025, 0, 1) + n * 60_000).toISOString();
    const made = item(`bulk-${n}`, type, `Bulk ${title(type.toLowerCase().replaceAll('_', '-'))} ${n}`, rarityOf(n), 50 + ((n * 37) % 1500));
    made.createdAt = created;
    items.set(made.id, made);
  }
  shop.items = items;
  return items.size;
}

// ---- Server boosts ----

/** Boosts needed to reach levels 0 to 3. */
export const BOOST_REQUIREMENTS = [0, 3, 7, 15];

export const boostLevelFor = (count) => BOOST_REQUIREMENTS.filter((needed) => count >= needed).length - 1;

/**
 * A server's boosts: `byUser` (userId → count), `extra` (boosts of no listed booster, set by
 * the test control) and `level` (a level the test control fixed, until the next boost).
 */
export function boostsOf(shop, serverId) {
  if (!shop.boosts.has(serverId)) shop.boosts.set(serverId, { byUser: new Map(), extra: 0, level: null });
  return shop.boosts.get(serverId);
}

export function boostCountOf(shop, serverId) {
  const boosts = boostsOf(shop, serverId);
  return boosts.extra + [...boosts.byUser.values()].reduce((sum, n) => sum + n, 0);
}

/** The boost status as the API answers it; `userOf` finds a booster's record. */
export function boostStatus(shop, serverId, userOf) {
  const boosts = boostsOf(shop, serverId);
  const boostCount = boostCountOf(shop, serverId);
  return {
    level: boosts.level ?? boostLevelFor(boostCount),
    boostCount,
    boosters: [...boosts.byUser.entries()]
      .filter(([, count]) => count > 0)
      .map(([userId, count]) => ({ userId, username: userOf(userId)?.username ?? userId, count })),
  };
}
