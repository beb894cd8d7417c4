import type { ReactNode } from 'react';

export type PlatformCategory = 'gaming' | 'social';

export interface PlatformInfo {
  name: string;
  color: string;
  category: PlatformCategory;
  enabled: boolean;
  /** A 24 × 24 mark drawn in the current colour, or an image. */
  icon: ReactNode;
}

// Plain geometric marks of our own, one per platform.
const mark = (children: ReactNode) => (
  <svg viewBox="0 0 24 24" width="100%" height="100%" fill="currentColor" aria-hidden="true">
    {children}
  </svg>
);

const RIOT_LOGO = '/game-logos/riot.png';

export const PLATFORMS = {
  riot: {
    name: 'Riot Games',
    color: '#D32936',
    category: 'gaming',
    enabled: true,
    icon: <img src={RIOT_LOGO} alt="" width="100%" height="100%" />,
  },
  steam: {
    name: 'Steam',
    color: '#1B2838',
    category: 'gaming',
    enabled: true,
    icon: mark(
      <>
        <circle cx="12" cy="12" r="10" fillOpacity="0.25" />
        <circle cx="15" cy="9" r="3.2" />
        <circle cx="8.5" cy="15.5" r="2.4" />
        <rect x="9" y="11" width="6" height="2" transform="rotate(-45 12 12)" />
      </>,
    ),
  },
  epicgames: {
    name: 'Epic Games',
    color: '#2F2D2E',
    category: 'gaming',
    enabled: false,
    icon: mark(<path d="M5 3h14v15l-7 3-7-3z" fillOpacity="0.85" />),
  },
  google: {
    name: 'Google',
    color: '#4285F4',
    category: 'social',
    enabled: true,
    icon: (
      <svg viewBox="0 0 24 24" width="100%" height="100%" aria-hidden="true">
        <path d="M12 2a10 10 0 0 1 7 2.9l-2.8 2.8A6 6 0 0 0 12 6z" fill="#EA4335" />
        <path d="M4.9 4.9A10 10 0 0 1 12 2v4a6 6 0 0 0-6 6H2a10 10 0 0 1 2.9-7.1z" fill="#FBBC05" />
        <path d="M2 12h4a6 6 0 0 0 6 6v4A10 10 0 0 1 2 12z" fill="#34A853" />
        <path d="M12 18a6 6 0 0 0 5.7-4H12v-4h10a10 10 0 0 1-10 12z" fill="#4285F4" />
      </svg>
    ),
  },
  spotify: {
    name: 'Spotify',
    color: '#1DB954',
    category: 'social',
    enabled: true,
    icon: mark(
      <>
        <circle cx="12" cy="12" r="10" fillOpacity="0.25" />
        <rect x="6" y="8" width="12" height="2" rx="1" />
        <rect x="7" y="11.5" width="10" height="2" rx="1" />
        <rect x="8" y="15" width="8" height="2" rx="1" />
      </>,
    ),
  },
  youtube_music: {
    name: 'YouTube Music',
    color: '#FF0000',
    category: 'social',
    enabled: true,
    icon: mark(
      <>
        <circle cx="12" cy="12" r="10" fillOpacity="0.25" />
        <path d="M10 8l6 4-6 4z" />
      </>,
    ),
  },
  twitch: {
    name: 'Twitch',
    color: '#9146FF',
    category: 'social',
    enabled: false,
    icon: mark(<path d="M5 3h15v11l-5 5h-4l-3 3v-3H5z" fillOpacity="0.85" />),
  },
  youtube: {
    name: 'YouTube',
    color: '#FF0000',
    category: 'social',
    enabled: false,
    icon: mark(
      <>
        <rect x="2" y="5" width="20" height="14" rx="4" fillOpacity="0.3" />
        <path d="M10 9l5 3-5 3z" />
      </>,
    ),
  },
  instagram: {
    name: 'Instagram',
    color: '#E4405F',
    category: 'social',
    enabled: false,
    icon: mark(
      <>
        <rect x="3" y="3" width="18" height="18" rx="5" fillOpacity="0.3" />
        <circle cx="12" cy="12" r="4" />
      </>,
    ),
  },
  twitter: {
    name: 'X (Twitter)',
    color: '#000000',
    category: 'social',
    enabled: false,
    icon: mark(<path d="M4 4h4l12 16h-4zM18 4h2l-6 7-1-1.5zM4 20l6-7 1 1.5L6 20z" />),
  },
} as const satisfies Record<string, PlatformInfo>;

export type PlatformKey = keyof typeof PLATFORMS;

/** The registry entry of a platform key, compared in lower case; undefined when not listed. */
export function platformOf(key: string | null | undefined): PlatformInfo | undefined {
  const lower = (key ?? '').toLowerCase();
  return Object.hasOwn(PLATFORMS, lower) ? PLATFORMS[lower as PlatformKey] : undefined;
}
