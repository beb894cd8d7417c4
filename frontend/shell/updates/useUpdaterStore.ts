import { create } from 'zustand';
import type { UpdateInfo } from '../host/host';
import { createProgressTracker } from './downloadProgress';
import { UPDATE_TEXT } from './updateTexts';
import { failureText, updaterHost } from './updaterHost';

export type UpdaterStatus = 'idle' | 'checking' | 'available' | 'downloading' | 'ready' | 'error';

export interface UpdaterState {
  status: UpdaterStatus;
  version: string | null;
  changelog: string | null;
  currentVersion: string | null;
  downloadProgress: number;
  errorMessage: string | null;
  checkForUpdate: () => Promise<void>;
  startDownload: () => Promise<void>;
  installAndRestart: () => Promise<void>;
  dismiss: () => void;
  /**
   * The start-up splash owns the update road from its check until it lets the app start: checks
   * in that time change nothing, so no dialog opens over a forced update and no second download
   * starts.
   */
  setSplashOwnsUpdates: (owns: boolean) => void;
  reset: () => void;
}

const initial = {
  status: 'idle' as UpdaterStatus,
  version: null,
  changelog: null,
  currentVersion: null,
  downloadProgress: 0,
  errorMessage: null,
};

// Outside the observable state: the update of the last successful check, which the download
// and the install act on, and whether the splash holds the road.
let checked: UpdateInfo | null = null;
let splashOwnsUpdates = false;
// An install under way: a second press of the restart button waits for it instead of starting
// another one, whose refusal would clear the update flag while the first still runs.
let installing: Promise<void> | null = null;

const BUSY: readonly UpdaterStatus[] = ['checking', 'downloading', 'ready'];

export const useUpdaterStore = create<UpdaterState>()((set, get) => ({
  ...initial,

  checkForUpdate: async () => {
    if (splashOwnsUpdates || BUSY.includes(get().status)) return;
    set({ status: 'checking', errorMessage: null });
    try {
      const currentVersion = await updaterHost.version();
      const update = await updaterHost.check();
      if (splashOwnsUpdates) return set({ status: 'idle' });
      checked = update;
      if (update) {
        set({
          status: 'available',
          version: update.version,
          changelog: update.body ?? null,
          currentVersion,
        });
      } else {
        set({ status: 'idle', currentVersion });
      }
    } catch {
      set({ status: 'idle' });
    }
  },

  startDownload: async () => {
    if (!checked) return;
    set({ status: 'downloading', downloadProgress: 0 });
    const track = createProgressTracker();
    try {
      await updaterHost.download((event) => {
        const percent = track(event);
        if (percent !== null) set({ downloadProgress: percent });
      });
      set({ status: 'ready', downloadProgress: 100 });
    } catch (error) {
      set({ status: 'error', errorMessage: failureText(error) || UPDATE_TEXT.downloadFailed });
    }
  },

  installAndRestart: () => {
    if (!checked) return Promise.resolve();
    installing ??= (async () => {
      try {
        await updaterHost.setUpdating(true);
        await updaterHost.install();
        await updaterHost.restart();
      } catch (error) {
        set({ status: 'error', errorMessage: failureText(error) || UPDATE_TEXT.installFailed });
        // The install did not end the process: closing the window hides it to the tray again.
        void updaterHost.setUpdating(false).catch(() => {});
      } finally {
        installing = null;
      }
    })();
    return installing;
  },

  dismiss: () => {
    const { status } = get();
    if (status === 'available' || status === 'error') set({ status: 'idle' });
  },

  setSplashOwnsUpdates: (owns) => {
    splashOwnsUpdates = owns;
  },

  reset: () => {
    checked = null;
    splashOwnsUpdates = false;
    installing = null;
    set(initial);
  },
}));
