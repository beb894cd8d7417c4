import type { TranslationKey } from '../../shell/i18n/useT';
import type { AccentColor, ColorPalette } from '../../shell/preferences/preferences';

export const DEFAULT_SWATCHES = ['#0a0a0f', '#13131a', '#1c1c27'] as const;

export const PALETTE_CHOICES: ReadonlyArray<{
  value: ColorPalette;
  labelKey: TranslationKey;
  swatches: readonly string[];
}> = [
  { value: 'default', labelKey: 'settings.paletteDefault', swatches: DEFAULT_SWATCHES },
  {
    value: 'ocean',
    labelKey: 'settings.paletteOcean',
    swatches: ['#0a1628', '#0f1d32', '#162842'],
  },
  {
    value: 'forest',
    labelKey: 'settings.paletteForest',
    swatches: ['#0a140e', '#0f1d14', '#16281c'],
  },
  { value: 'rose', labelKey: 'settings.paletteRose', swatches: ['#140a10', '#1d0f17', '#281620'] },
  {
    value: 'sunset',
    labelKey: 'settings.paletteSunset',
    swatches: ['#14100a', '#1d170f', '#282016'],
  },
  {
    value: 'lavender',
    labelKey: 'settings.paletteLavender',
    swatches: ['#100a14', '#170f1d', '#201628'],
  },
  {
    value: 'golden',
    labelKey: 'settings.paletteGolden',
    swatches: ['#14120a', '#1d1a0f', '#282416'],
  },
];

export const ACCENT_CHOICES: ReadonlyArray<{ value: AccentColor; color: string }> = [
  { value: 'purple', color: '#6c5ce7' },
  { value: 'blue', color: '#3b82f6' },
  { value: 'green', color: '#22c55e' },
  { value: 'red', color: '#ef4444' },
  { value: 'orange', color: '#f97316' },
  { value: 'pink', color: '#ec4899' },
  { value: 'cyan', color: '#06b6d4' },
];
