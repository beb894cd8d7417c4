import { create } from 'zustand';

interface DialogBase {
  title: string;
  message: string;
}

export type DialogRequest =
  | (DialogBase & { type: 'alert'; resolve: () => void })
  | (DialogBase & { type: 'confirm'; resolve: (confirmed: boolean) => void })
  | (DialogBase & {
      type: 'prompt';
      defaultValue: string;
      resolve: (value: string | null) => void;
    });

interface DialogState {
  dialog: DialogRequest | null;
  showAlert: (title: string, message: string) => Promise<void>;
  showConfirm: (title: string, message: string) => Promise<boolean>;
  showPrompt: (title: string, message: string, defaultValue?: string) => Promise<string | null>;
  closeDialog: () => void;
}

/** Settles a request with its negative answer: nothing, "no" or "cancelled". */
export function dismissDialog(request: DialogRequest): void {
  if (request.type === 'alert') request.resolve();
  else if (request.type === 'confirm') request.resolve(false);
  else request.resolve(null);
}

export const useDialogStore = create<DialogState>()((set, get) => {
  // One dialog at a time: a new one replaces the open one, whose caller gets the negative
  // answer rather than waiting for ever.
  const open = (request: DialogRequest) => {
    const previous = get().dialog;
    set({ dialog: request });
    if (previous) dismissDialog(previous);
  };

  return {
    dialog: null,
    showAlert: (title, message) =>
      new Promise<void>((resolve) => open({ type: 'alert', title, message, resolve })),
    showConfirm: (title, message) =>
      new Promise<boolean>((resolve) => open({ type: 'confirm', title, message, resolve })),
    showPrompt: (title, message, defaultValue = '') =>
      new Promise<string | null>((resolve) =>
        open({ type: 'prompt', title, message, defaultValue, resolve }),
      ),
    closeDialog: () => set({ dialog: null }),
  };
});

export const showAlert = (title: string, message: string) =>
  useDialogStore.getState().showAlert(title, message);
export const showConfirm = (title: string, message: string) =>
  useDialogStore.getState().showConfirm(title, message);
export const showPrompt = (title: string, message: string, defaultValue?: string) =>
  useDialogStore.getState().showPrompt(title, message, defaultValue);
