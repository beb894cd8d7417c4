import type { AvatarStatus } from '../../shell/ui/Avatar';

/** The keys the popover, side panel and editor preview use for a status. */
export const PROFILE_STATUS_KEYS = {
  ONLINE: 'profile.statusOnline',
  OFFLINE: 'profile.statusOffline',
  IN_GAME: 'profile.statusInGame',
  DO_NOT_DISTURB: 'profile.statusDnd',
  IDLE: 'profile.statusIdle',
} as const;

export type ProfileStatusKey = (typeof PROFILE_STATUS_KEYS)[keyof typeof PROFILE_STATUS_KEYS];

/** The label key of a status; an unlisted one reads as offline. */
export function profileStatusKey(status: string | null | undefined): ProfileStatusKey {
  return PROFILE_STATUS_KEYS[status as keyof typeof PROFILE_STATUS_KEYS] ?? 'profile.statusOffline';
}

/** The modal's fixed labels; an unlisted status shows its raw value. */
const MODAL_LABELS: Record<string, string> = {
  ONLINE: 'Online',
  IDLE: 'Idle',
  DO_NOT_DISTURB: 'Do Not Disturb',
  IN_GAME: 'In Game',
  OFFLINE: 'Offline',
};

export function modalStatusLabel(status: string | null | undefined): string {
  return MODAL_LABELS[status ?? ''] ?? String(status ?? '');
}

/** The colour of a status dot: green, yellow, red or grey. */
export function statusDotColor(status: string | null | undefined): string {
  switch (status) {
    case 'ONLINE':
    case 'IN_GAME':
      return '#23a55a';
    case 'IDLE':
      return '#f0b232';
    case 'DO_NOT_DISTURB':
      return '#f23f43';
    default:
      return '#80848e';
  }
}

/** A status the avatar's dot can draw; anything else shows no dot. */
export function avatarStatus(status: string | null | undefined): AvatarStatus | null {
  return status && status in PROFILE_STATUS_KEYS ? (status as AvatarStatus) : null;
}
