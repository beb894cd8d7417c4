import clsx from 'clsx';
import { useCallback, useEffect, useRef, useState } from 'react';
import { bindingLabel, formatKeybinding, MODIFIER_CODES } from '../../shell/hotkeys/keybindings';
import { useT } from '../../shell/i18n/useT';

export interface KeybindCaptureButtonProps {
  binding: string;
  onCapture: (binding: string) => void;
}

// The capture running now; starting another ends it, so one press never binds two actions.
let endRunningCapture: (() => void) | null = null;

/**
 * Shows a binding; a click records the next key press as the new one. While recording, every
 * key press goes here first and no further: no shortcut, dialog or text field sees it.
 */
export function KeybindCaptureButton({ binding, onCapture }: KeybindCaptureButtonProps) {
  const t = useT();
  const [capturing, setCapturing] = useState(false);
  const captured = useRef(onCapture);
  useEffect(() => {
    captured.current = onCapture;
  }, [onCapture]);

  const stop = useCallback(() => setCapturing(false), []);

  useEffect(() => {
    if (!capturing) return;
    endRunningCapture?.();
    endRunningCapture = stop;

    const onKey = (event: KeyboardEvent) => {
      // Ended by a newer capture that has not been drawn yet: that one takes the key.
      if (endRunningCapture !== stop) return;
      event.preventDefault();
      event.stopPropagation();
      event.stopImmediatePropagation();
      if (event.key === 'Escape') {
        setCapturing(false);
        return;
      }
      if (MODIFIER_CODES.has(event.code)) return;
      const next = formatKeybinding(event);
      if (next === '') return;
      setCapturing(false);
      captured.current(next);
    };
    window.addEventListener('keydown', onKey, true);
    return () => {
      window.removeEventListener('keydown', onKey, true);
      if (endRunningCapture === stop) endRunningCapture = null;
    };
  }, [capturing, stop]);

  return (
    <button
      type="button"
      aria-pressed={capturing}
      className={clsx('settings-keycap', capturing && 'settings-keycap--capturing')}
      onClick={() => setCapturing((c) => !c)}
    >
      {capturing ? t('settings.pressKey') : binding ? bindingLabel(binding) : '—'}
    </button>
  );
}
