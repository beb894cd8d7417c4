import type { CSSProperties } from 'react';
import { resolveCdnUrl } from '../../shell/media/resolveCdnUrl';
import type { StyleConfig } from './types';

export type AvatarSizeName = 'xs' | 'sm' | 'md' | 'lg' | 'xl';

/** Outer size of a decorated avatar, the same as the UI kit's avatar sizes. */
export const AVATAR_SIZE_PX: Readonly<Record<AvatarSizeName, number>> = {
  xs: 24,
  sm: 32,
  md: 40,
  lg: 56,
  xl: 80,
};

/** Width of the frame ring around a decorated avatar. */
export const AVATAR_FRAME_WIDTH_PX: Readonly<Record<AvatarSizeName, number>> = {
  xs: 2,
  sm: 2,
  md: 3,
  lg: 4,
  xl: 5,
};

/** The frame width of an avatar drawn at an explicit pixel size: 8 %, at least one pixel. */
export function frameWidthForPx(sizePx: number): number {
  return Math.max(1, Math.round(sizePx * 0.08));
}

export const LEGACY_FRAME_PRESETS: Readonly<
  Record<string, Readonly<{ border: string; boxShadow: string }>>
> = {
  'frame-velm': {
    border: '2px solid rgba(168,85,247,0.5)',
    boxShadow: '0 0 12px rgba(168,85,247,0.3)',
  },
  'frame-gold': {
    border: '2px solid rgba(234,179,8,0.5)',
    boxShadow: '0 0 15px rgba(234,179,8,0.3)',
  },
  'frame-cyber': {
    border: '2px solid rgba(34,211,238,0.4)',
    boxShadow: '0 0 20px rgba(34,211,238,0.2)',
  },
  'frame-fire': {
    border: '2px solid rgba(249,115,22,0.5)',
    boxShadow: '0 0 12px rgba(249,115,22,0.3)',
  },
  'frame-diamond': {
    border: '2px solid rgba(125,211,252,0.5)',
    boxShadow: '0 0 12px rgba(125,211,252,0.3)',
  },
};

type Config = StyleConfig | null | undefined;

/** A string value worth copying: present and not empty. */
function text(value: unknown): value is string {
  return typeof value === 'string' && value !== '';
}

function copy(config: Config, keys: readonly (keyof StyleConfig & keyof CSSProperties)[]) {
  const style: CSSProperties = {};
  if (!config) return style;
  const target = style as Record<string, string>;
  for (const key of keys) {
    const value = config[key];
    if (text(value)) target[key] = value;
  }
  return style;
}

export function getAvatarFrameStyle(config: Config): CSSProperties {
  const style = copy(config, ['borderColor', 'borderWidth', 'boxShadow']);
  if (text(config?.gradient)) style.borderImage = `${config.gradient} 1`;
  if (text(config?.borderWidth) || text(config?.borderColor)) style.borderStyle = 'solid';
  return style;
}

export function getNamePlateStyle(config: Config): CSSProperties {
  return copy(config, [
    'background',
    'borderRadius',
    'padding',
    'textShadow',
    'border',
    'animation',
    'backgroundSize',
  ]);
}

/** The name's colour; a gradient fills the letters themselves. */
export function getNameColorStyle(config: Config): CSSProperties {
  const style = copy(config, ['color']);
  if (text(config?.gradient)) {
    style.background = config.gradient;
    style.backgroundClip = 'text';
    style.WebkitBackgroundClip = 'text';
    style.WebkitTextFillColor = 'transparent';
  }
  return style;
}

export function getChatBubbleStyle(config: Config): CSSProperties {
  const style = copy(config, ['background', 'border', 'borderRadius']);
  if (text(config?.textColor)) style.color = config.textColor;
  return style;
}

/** A CSS `url("…")` of an address, quoted and escaped so that no character ends it early. */
export function cssUrl(address: string): string {
  const escaped = address.replace(/[\\"]/g, '\\$&').replace(/[\n\r\f]/g, (c) => {
    return `\\${c.charCodeAt(0).toString(16)} `;
  });
  return `url("${escaped}")`;
}

export function getBannerStyle(config: Config): CSSProperties {
  const style = copy(config, ['background']);
  const image = text(config?.imageUrl) ? resolveCdnUrl(config.imageUrl) : undefined;
  if (image) style.backgroundImage = cssUrl(image);
  if (text(config?.cssAnimation)) style.animation = config.cssAnimation;
  if (text(config?.borderAccent)) style.boxShadow = `inset 0 0 15px ${config.borderAccent}25`;
  return style;
}

/** The frame of a legacy preset key; empty for an empty key or one outside the table. */
export function getLegacyPresetStyle(key: string | null | undefined): CSSProperties {
  if (!key || !Object.prototype.hasOwnProperty.call(LEGACY_FRAME_PRESETS, key)) return {};
  return { ...LEGACY_FRAME_PRESETS[key] };
}

/** True when a style map sets anything. */
export const hasStyle = (style: CSSProperties): boolean => Object.keys(style).length > 0;

/** Whether an image address names an animated format (GIF or APNG), a query allowed after it. */
export function isAnimatedImage(address: string | null | undefined): boolean {
  return !!address && /\.(gif|apng)(\?.*)?$/i.test(address);
}
