import { create } from 'zustand';

interface ProfileModalState {
  isOpen: boolean;
  userId: string | null;
  /** Opens the profile modal on a user; while open, switches it to that user. */
  openProfile: (userId: string) => void;
  closeProfile: () => void;
  reset: () => void;
}

/** Which user the full profile modal shows, from anywhere in the app. */
export const useProfileModalStore = create<ProfileModalState>()((set) => ({
  isOpen: false,
  userId: null,
  openProfile: (userId) => set({ isOpen: true, userId }),
  closeProfile: () => set({ isOpen: false, userId: null }),
  reset: () => set({ isOpen: false, userId: null }),
}));

/** Opens the full profile modal of a user. */
export const openProfile = (userId: string) => useProfileModalStore.getState().openProfile(userId);
