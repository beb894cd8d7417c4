import { platformOf } from './platforms';

export interface PlatformIconProps {
  platform: string;
  /** Pixels. */
  size?: number;
  /** Draws the mark in the platform's brand colour. */
  branded?: boolean;
}

/** A platform's mark; "🔗" for a platform the registry does not list. */
export function PlatformIcon({ platform, size = 20, branded = false }: PlatformIconProps) {
  const info = platformOf(platform);
  if (!info) {
    return (
      <span className="platform-icon" style={{ fontSize: size * 0.8 }} aria-hidden="true">
        🔗
      </span>
    );
  }
  return (
    <span
      className="platform-icon"
      data-platform={platform.toLowerCase()}
      style={{ width: size, height: size, color: branded ? info.color : undefined }}
      aria-hidden="true"
    >
      {info.icon}
    </span>
  );
}
