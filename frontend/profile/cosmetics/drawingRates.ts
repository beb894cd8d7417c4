// How often each decoration is drawn, in drawings a second on the 60 a second of the display.
// Every decoration steps its particles through every display frame, so a lower rate shows
// fewer pictures of the same run. Drawn side by side with the full rate (bench/motion.mjs), a
// rate is kept where what moves steps no farther per shown picture than about its own size:
// slow glows, pulses and drifting motes at 15 or 20, most particles at 30, and the fastest
// streaks and dots at the full 60.
import type {
  AvatarRingEffectName,
  NamePlateEffectName,
  ProfileEffectName,
  ServerBackgroundEffectName,
} from './effectNames';
import { DISPLAY_FRAME_MS } from './decorationClock';

export const RING_DRAWING_RATES: Readonly<Record<AvatarRingEffectName, number>> = {
  'dragon-ring': 15,
  'cosmic-portal': 30,
  'ice-crystal': 15,
  'lightning-crown': 20,
  'cherry-blossom': 15,
  'shadow-aura': 15,
  'golden-laurel': 15,
  'pixel-glitch': 60,
  'music-pulse': 20,
};

export const PROFILE_EFFECT_DRAWING_RATES: Readonly<Record<ProfileEffectName, number>> = {
  snow: 20,
  sakura: 20,
  bubbles: 15,
  smoke: 15,
  confetti: 60,
  // A bolt's flash lasts two display frames: at 30 a second it shows in exactly one picture.
  lightning: 30,
  firefly: 20,
  galaxy: 60,
};

export const NAME_PLATE_DRAWING_RATES: Readonly<Record<NamePlateEffectName, number>> = {
  flame: 20,
  aurora: 30,
  cosmic: 60,
  rgb: 15,
  ice: 60,
  gold: 20,
  plasma: 15,
  velm: 60,
};

export const SERVER_BACKGROUND_DRAWING_RATES: Readonly<Record<ServerBackgroundEffectName, number>> =
  {
    starrain: 60,
    aurora: 15,
    rain: 20,
    particles: 15,
    sakura: 15,
    lava: 15,
  };

/** Display frames per drawing for a rate in drawings a second. */
export const framesPerDrawing = (rate: number) =>
  Math.max(1, Math.round(1000 / DISPLAY_FRAME_MS / rate));

/**
 * The channel frames whose ring slides a gradient, moved on the clock: "velm" crosses a card in
 * about half a second, "cosmic" eases slowly to and fro.
 */
export const CHANNEL_FRAME_DRAWING_RATES = { velm: 30, cosmic: 15 } as const;
