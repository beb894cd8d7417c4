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
}

let nextId = 1;

export const useToastStore = create<ToastState>()((set) => ({
  toasts: [],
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
