import { create } from 'zustand';

export const USER_VOLUMES_KEY = 'brivan_user_volumes';
export const SCREEN_AUDIO_VOLUMES_KEY = 'brivan_screen_audio_volumes';
export const MAX_USER_VOLUME = 200;
const DEFAULT_VOLUME = 100;

type Volumes = Record<string, number>;

/** A stored map of volumes; {} when missing or unreadable, and only its numeric entries. */
export function readVolumes(key: string): Volumes {
  try {
    const raw = localStorage.getItem(key);
    if (!raw) return {};
    const parsed: unknown = JSON.parse(raw);
    if (typeof parsed !== 'object' || parsed === null || Array.isArray(parsed)) return {};
    const volumes: Volumes = {};
    for (const [userId, value] of Object.entries(parsed)) {
      if (typeof value === 'number' && Number.isFinite(value))
        volumes[userId] = clampUserVolume(value);
    }
    return volumes;
  } catch {
    return {};
  }
}

function writeVolumes(key: string, volumes: Volumes): void {
  try {
    localStorage.setItem(key, JSON.stringify(volumes));
  } catch {
    // Storage full or unavailable: the store keeps the value for this page's life.
  }
}

export const clampUserVolume = (value: number) =>
  Math.min(MAX_USER_VOLUME, Math.max(0, Number.isFinite(value) ? value : DEFAULT_VOLUME));

interface UserVolumeState {
  /** User id → playback volume in percent, 0…200. */
  volumes: Volumes;
  /** User id → screen-share audio volume in percent, 0…200. */
  screenAudioVolumes: Volumes;
  getVolume: (userId: string) => number;
  getScreenAudioVolume: (userId: string) => number;
  setVolume: (userId: string, value: number) => void;
  setScreenAudioVolume: (userId: string, value: number) => void;
  resetVolume: (userId: string) => void;
  resetScreenAudioVolume: (userId: string) => void;
}

/** Per-user playback volumes, kept in local storage; they outlast a sign-out. */
export const useUserVolumeStore = create<UserVolumeState>()((set, get) => {
  const put = (field: 'volumes' | 'screenAudioVolumes', key: string, volumes: Volumes) => {
    set({ [field]: volumes } as Pick<UserVolumeState, typeof field>);
    writeVolumes(key, volumes);
  };
  return {
    volumes: readVolumes(USER_VOLUMES_KEY),
    screenAudioVolumes: readVolumes(SCREEN_AUDIO_VOLUMES_KEY),
    getVolume: (userId) => get().volumes[userId] ?? DEFAULT_VOLUME,
    getScreenAudioVolume: (userId) => get().screenAudioVolumes[userId] ?? DEFAULT_VOLUME,
    setVolume: (userId, value) =>
      put('volumes', USER_VOLUMES_KEY, { ...get().volumes, [userId]: clampUserVolume(value) }),
    setScreenAudioVolume: (userId, value) =>
      put('screenAudioVolumes', SCREEN_AUDIO_VOLUMES_KEY, {
        ...get().screenAudioVolumes,
        [userId]: clampUserVolume(value),
      }),
    resetVolume: (userId) => {
      const { [userId]: _gone, ...rest } = get().volumes;
      put('volumes', USER_VOLUMES_KEY, rest);
    },
    resetScreenAudioVolume: (userId) => {
      const { [userId]: _gone, ...rest } = get().screenAudioVolumes;
      put('screenAudioVolumes', SCREEN_AUDIO_VOLUMES_KEY, rest);
    },
  };
});
