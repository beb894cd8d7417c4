// How often each decoration is drawn, in drawings a second on the 60 a second of the display.
// Every decoration steps its particles through every display frame, so a lower rate shows
// fewer pictures of the same run; a rate below 30 is given only where the motion, drawn side by
// side at both rates, reads the same: slow glows, pulses and drifting motes at 15 or 20, fast
// particles, streaks and flashes at 30 (bench/motion.mjs makes the comparison).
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
  'pixel-glitch': 30,
  'music-pulse': 20,
};

export const PROFILE_EFFECT_DRAWING_RATES: Readonly<Record<ProfileEffectName, number>> = {
  snow: 20,
  sakura: 20,
  bubbles: 15,
  smoke: 15,
  confetti: 30,
  // A bolt's flash lasts two display frames: at 30 a second it shows in exactly one picture.
  lightning: 30,
  firefly: 20,
  galaxy: 30,
};

export const NAME_PLATE_DRAWING_RATES: Readonly<Record<NamePlateEffectName, number>> = {
  flame: 20,
  aurora: 30,
  cosmic: 30,
  rgb: 15,
  ice: 30,
  gold: 20,
  plasma: 15,
  velm: 30,
};

export const SERVER_BACKGROUND_DRAWING_RATES: Readonly<Record<ServerBackgroundEffectName, number>> =
  {
    starrain: 30,
    aurora: 15,
    rain: 20,
    particles: 15,
    sakura: 15,
    lava: 15,
  };

/** Display frames per drawing for a rate in drawings a second. */
export const framesPerDrawing = (rate: number) =>
  Math.max(1, Math.round(1000 / DISPLAY_FRAME_MS / rate));
