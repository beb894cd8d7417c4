import { create } from 'zustand';

interface UiState {
  activeModal: string | null;
  openModal: (id: string) => void;
  closeModal: () => void;
  sidebarCollapsed: boolean;
  memberListVisible: boolean;
  theme: string;
  toggleSidebar: () => void;
  toggleMemberList: () => void;
}

export const useUiStore = create<UiState>()((set) => ({
  activeModal: null,
  openModal: (id) => set({ activeModal: id }),
  closeModal: () => set({ activeModal: null }),
  sidebarCollapsed: false,
  memberListVisible: true,
  theme: 'dark',
  toggleSidebar: () => set((s) => ({ sidebarCollapsed: !s.sidebarCollapsed })),
  toggleMemberList: () => set((s) => ({ memberListVisible: !s.memberListVisible })),
}));
