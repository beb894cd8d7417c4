import { useEffect } from 'react';
import { create } from 'zustand';

export type ToastType = 'success' | 'error' | 'warning' | 'info';

export interface Toast {
  id: string;
  type: ToastType;
  message: string;
  duration?: number;
}

export const DEFAULT_TOAST_DURATION = 4000;

interface ToastState {
  toasts: Toast[];
  addToast: (type: ToastType, message: string, duration?: number) => string;
  removeToast: (id: string) => void;
  /** How many overlays above the toasts' own level now hold the toasts above themselves. */
  raisedBy: number;
  /** Holds the toasts above the topmost overlay; answers the release. */
  raise: () => () => void;
}

let nextId = 1;

export const useToastStore = create<ToastState>()((set) => ({
  toasts: [],
  raisedBy: 0,
  raise: () => {
    set((s) => ({ raisedBy: s.raisedBy + 1 }));
    let released = false;
    return () => {
      if (released) return;
      released = true;
      set((s) => ({ raisedBy: Math.max(0, s.raisedBy - 1) }));
    };
  },
  addToast: (type, message, duration = DEFAULT_TOAST_DURATION) => {
    const id = String(nextId++);
    set((s) => ({ toasts: [...s.toasts, { id, type, message, duration }] }));
    // Each timer removes only its own toast, so closing it by hand first is harmless.
    if (duration > 0) setTimeout(() => useToastStore.getState().removeToast(id), duration);
    return id;
  },
  removeToast: (id) =>
    set((s) =>
      s.toasts.some((t) => t.id === id) ? { toasts: s.toasts.filter((t) => t.id !== id) } : s,
    ),
}));

const show = (type: ToastType) => (message: string) => {
  useToastStore.getState().addToast(type, message);
};

/** Short notices in the bottom-right corner that disappear by themselves. */
export const toast = {
  success: show('success'),
  error: show('error'),
  warning: show('warning'),
  info: show('info'),
};

/**
 * While the calling overlay is shown, the toasts lie above it: an overlay above every other one
 * (the upgrade prompt) would otherwise cover the notice that comes with it.
 */
export function useToastsAbove(): void {
  useEffect(() => useToastStore.getState().raise(), []);
}
