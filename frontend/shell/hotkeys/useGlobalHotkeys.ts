import { useEffect } from 'react';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { useUiStore } from '../layout/useUiStore';
import { useSettingsStore } from '../preferences/useSettingsStore';
import { matchesKeybinding } from './keybindings';
import { isTypingTarget } from './typingTarget';
import { usePushToTalk } from './usePushToTalk';

/** The application-wide shortcuts; inside a text field only Escape counts. */
export function useGlobalHotkeys(): void {
  const keybindings = useSettingsStore((s) => s.keybindings);
  usePushToTalk();

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (isTypingTarget(event.target) && event.key !== 'Escape') return;
      const ui = useUiStore.getState();
      if (matchesKeybinding(event, keybindings.search)) {
        event.preventDefault();
        if (ui.activeModal === 'search') ui.closeModal();
        else ui.openModal('search');
        return;
      }
      if (event.key === 'Escape') {
        if (ui.activeModal !== null) ui.closeModal();
        return;
      }
      if (matchesKeybinding(event, keybindings.toggleMute)) {
        event.preventDefault();
        useVoiceStore.getState().toggleMute();
        return;
      }
      if (matchesKeybinding(event, keybindings.toggleDeafen)) {
        event.preventDefault();
        useVoiceStore.getState().toggleDeafen();
      }
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, [keybindings]);
}
