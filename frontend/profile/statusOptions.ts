import type { UserStatus } from '../session/types';

export interface StatusOption {
  value: UserStatus;
  labelKey: 'status.online' | 'status.idle' | 'status.dnd' | 'status.invisible';
  color: string;
}

/** The statuses a user picks from the own-profile popover. */
export const STATUS_OPTIONS: readonly StatusOption[] = [
  { value: 'ONLINE', labelKey: 'status.online', color: '#23a55a' },
  { value: 'IDLE', labelKey: 'status.idle', color: '#f0b232' },
  { value: 'DO_NOT_DISTURB', labelKey: 'status.dnd', color: '#f23f43' },
  { value: 'OFFLINE', labelKey: 'status.invisible', color: '#80848e' },
];
