import { useEffect } from 'react';
import { isHostRuntime } from '../host/host';
import { showAlert, showConfirm, showPrompt } from '../feedback/useDialogStore';
import { createKeyGuard, selectionGuard } from './keyGuard';

/** The text the page's own dialogs would show for a value; nothing for an absent message. */
export function dialogText(value: unknown): string {
  if (value === undefined) return '';
  // eslint-disable-next-line @typescript-eslint/no-base-to-string -- any value shows as the browser would show it
  return String(value);
}

type PageDialogs = Pick<Window, 'alert' | 'confirm' | 'prompt'>;

/**
 * While the app is mounted, the page's alert, confirm and prompt open the in-app dialogs
 * (confirm and prompt answer with a promise, so callers must await them), and the key and
 * selection guards are active. Everything is put back on unmount.
 */
export function useAppGuards(): void {
  useEffect(() => {
    const page = window as PageDialogs;
    const original: PageDialogs = { alert: page.alert, confirm: page.confirm, prompt: page.prompt };

    page.alert = (message?: unknown) => {
      void showAlert('Bilgi', dialogText(message));
    };
    page.confirm = ((message?: unknown) =>
      showConfirm('Onay', dialogText(message))) as unknown as Window['confirm'];
    page.prompt = ((message?: unknown, defaultValue?: unknown) =>
      showPrompt(
        'Giriş',
        dialogText(message),
        defaultValue === undefined ? '' : dialogText(defaultValue),
      )) as unknown as Window['prompt'];

    const keyGuard = createKeyGuard(isHostRuntime);
    window.addEventListener('keydown', keyGuard, true);
    document.addEventListener('selectstart', selectionGuard);

    return () => {
      page.alert = original.alert;
      page.confirm = original.confirm;
      page.prompt = original.prompt;
      window.removeEventListener('keydown', keyGuard, true);
      document.removeEventListener('selectstart', selectionGuard);
    };
  }, []);
}
