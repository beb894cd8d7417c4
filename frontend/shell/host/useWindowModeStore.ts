import { create } from 'zustand';
import type { WindowMode } from './host';

interface WindowModeState {
  mode: WindowMode;
  setMode: (mode: WindowMode) => void;
}

/** The window mode the title bar last asked the host for. */
export const useWindowModeStore = create<WindowModeState>()((set) => ({
  mode: 'medium',
  setMode: (mode) => set({ mode }),
}));
