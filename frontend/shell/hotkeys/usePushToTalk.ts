import { useEffect } from 'react';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { useSettingsStore } from '../preferences/useSettingsStore';
import { matchesKeybinding } from './keybindings';
import { isTypingTarget } from './typingTarget';

const MODIFIER_NAMES: Readonly<Record<string, readonly string[]>> = {
  ctrl: ['Control', 'Meta'],
  cmd: ['Control', 'Meta'],
  shift: ['Shift'],
  alt: ['Alt'],
};

/** True when the released key is one the binding holds: its key or one of its modifiers. */
export function releasesKeybinding(
  event: Pick<KeyboardEvent, 'key' | 'code'>,
  binding: string,
): boolean {
  const parts = binding.split('+').map((p) => p.trim());
  const key = parts.pop() ?? '';
  const released = typeof event.key === 'string' ? event.key : '';
  if (key !== '' && (event.code === key || released.toLowerCase() === key.toLowerCase()))
    return true;
  return parts.some((p) => MODIFIER_NAMES[p.toLowerCase()]?.includes(released) ?? false);
}

/**
 * Push to talk: while it is switched on and the user is in a voice room, the microphone stays
 * muted except while the binding is held. A key pressed in a text field does not count; letting
 * go of any key of the binding, or the window losing focus, mutes again.
 */
export function usePushToTalk(): void {
  const enabled = useSettingsStore((s) => s.pushToTalkEnabled);
  const binding = useSettingsStore((s) => s.keybindings.pushToTalk);
  const inRoom = useVoiceStore((s) => s.isConnected);

  useEffect(() => {
    if (!enabled || !inRoom) return;
    let held = false;
    const mute = () => {
      if (!useVoiceStore.getState().isMuted) useVoiceStore.setState({ isMuted: true });
    };
    mute();
    // Any other way of unmuting (the button, a shortcut, undeafening) is taken back.
    const unsubscribe = useVoiceStore.subscribe((state) => {
      if (!held && !state.isMuted) mute();
    });

    const onKeyDown = (event: KeyboardEvent) => {
      if (held || !binding || isTypingTarget(event.target)) return;
      if (!matchesKeybinding(event, binding)) return;
      if (useVoiceStore.getState().isDeafened) return;
      held = true;
      useVoiceStore.setState({ isMuted: false });
    };
    const release = () => {
      if (!held) return;
      held = false;
      mute();
    };
    const onKeyUp = (event: KeyboardEvent) => {
      if (held && binding && releasesKeybinding(event, binding)) release();
    };

    window.addEventListener('keydown', onKeyDown);
    window.addEventListener('keyup', onKeyUp);
    window.addEventListener('blur', release);
    return () => {
      window.removeEventListener('keydown', onKeyDown);
      window.removeEventListener('keyup', onKeyUp);
      window.removeEventListener('blur', release);
      unsubscribe();
      release();
    };
  }, [enabled, inRoom, binding]);
}
