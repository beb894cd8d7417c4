// Sticker packs: one free default pack and two packs sold for Velm. Which packs a
// user bought is kept until the reset; the pictures are fixtures of the content host.
import { stickerSvg } from './pictures.mjs';
import { onReset } from './testing.mjs';
import { addFixture } from './uploads.mjs';

const PACKS = [
  {
    id: 'pack-classic',
    name: 'Classic',
    description: 'The stickers every account has.',
    isDefault: true,
    velmPrice: null,
    colour: '#6c5ce7',
    stickers: ['Hello', 'GG', 'Thanks', 'Oops'],
  },
  {
    id: 'pack-gamer',
    name: 'Gamer Pack',
    description: 'For clutch rounds and lucky shots.',
    isDefault: false,
    velmPrice: 150,
    colour: '#e17055',
    stickers: ['Clutch', 'Rage', 'Carry'],
  },
  {
    id: 'pack-cozy',
    name: 'Cozy',
    description: 'Tea, blankets and calm evenings.',
    isDefault: false,
    velmPrice: 80,
    colour: '#00b894',
    stickers: ['Tea', 'Nap'],
  },
];

const picturePath = (key) => `/storage/uploads/stickers/${key}.svg`;

function seedPictures(state) {
  for (const pack of PACKS) {
    addFixture(state, `stickers/${pack.id}-cover.svg`, { type: 'image/svg+xml', bytes: stickerSvg(pack.name[0], pack.colour) });
    pack.stickers.forEach((name, i) => {
      addFixture(state, `stickers/${pack.id}-${i + 1}.svg`, { type: 'image/svg+xml', bytes: stickerSvg(name[0], pack.colour) });
    });
  }
}

export function stickerState(state) {
  if (!state.stickerArea) {
    state.stickerArea = { owned: new Map() }; // user id -> set of pack ids
    seedPictures(state);
    onReset(state, () => state.stickerArea.owned.clear());
  }
  return state.stickerArea;
}

const stickersOf = (pack) =>
  pack.stickers.map((name, i) => ({ id: `${pack.id}-${i + 1}`, name, imageUrl: picturePath(`${pack.id}-${i + 1}`) }));

export const isOwned = (state, userId, pack) => pack.isDefault || (stickerState(state).owned.get(userId)?.has(pack.id) ?? false);

/** A pack as a user sees it. */
export function packRecord(state, userId, pack) {
  return {
    id: pack.id,
    name: pack.name,
    description: pack.description,
    coverUrl: picturePath(`${pack.id}-cover`),
    owned: isOwned(state, userId, pack),
    isDefault: pack.isDefault,
    velmPrice: pack.velmPrice,
    stickers: stickersOf(pack),
  };
}

export const allPacks = () => PACKS;
export const findPack = (packId) => PACKS.find((p) => p.id === packId);

/** The sticker of an id with its pack, or undefined. */
export function findSticker(stickerId) {
  for (const pack of PACKS) {
    const sticker = stickersOf(pack).find((s) => s.id === stickerId);
    if (sticker) return { pack, sticker };
  }
  return undefined;
}

export function buyPack(state, userId, pack) {
  const owned = stickerState(state).owned;
  if (!owned.has(userId)) owned.set(userId, new Set());
  owned.get(userId).add(pack.id);
}
