import { create } from 'zustand';

export type UpdaterStatus = 'idle' | 'checking' | 'available' | 'downloading' | 'ready' | 'error';

interface UpdaterState {
  status: UpdaterStatus;
  checkForUpdate: () => Promise<void>;
}

export const useUpdaterStore = create<UpdaterState>()(() => ({
  status: 'idle',
  checkForUpdate: () => Promise.resolve(),
}));
