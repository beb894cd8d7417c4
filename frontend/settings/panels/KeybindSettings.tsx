import { toast } from '../../shell/feedback/useToastStore';
import type { KeybindingAction } from '../../shell/hotkeys/keybindings';
import { useT, type TranslationKey } from '../../shell/i18n/useT';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { Button } from '../../shell/ui/Button';
import { PreferenceToggle } from '../controls/PreferenceToggle';
import { SettingsSection } from '../controls/SettingsSection';
import { KeybindCaptureButton } from '../keybinds/KeybindCaptureButton';

const ACTIONS: ReadonlyArray<{ action: KeybindingAction; icon: string; labelKey: TranslationKey }> =
  [
    { action: 'toggleMute', icon: '🔇', labelKey: 'settings.shortcutMute' },
    { action: 'toggleDeafen', icon: '🔈', labelKey: 'settings.shortcutDeafen' },
    { action: 'search', icon: '🔍', labelKey: 'settings.shortcutSearch' },
    { action: 'pushToTalk', icon: '🎤', labelKey: 'settings.pushToTalk' },
  ];

export function KeybindSettings() {
  const t = useT();
  const pushToTalk = useSettingsStore((s) => s.pushToTalkEnabled);
  const keybindings = useSettingsStore((s) => s.keybindings);
  const setKeybinding = useSettingsStore((s) => s.setKeybinding);
  const resetKeybindings = useSettingsStore((s) => s.resetKeybindings);

  const reset = () => {
    resetKeybindings();
    toast.success(t('settings.shortcutsReset'));
  };

  return (
    <>
      <PreferenceToggle
        field="pushToTalkEnabled"
        setter="setPushToTalkEnabled"
        label={t('settings.pushToTalk')}
      />
      <SettingsSection
        title={
          <span className="settings-row">
            {t('settings.keyboardShortcuts')}
            <Button variant="secondary" size="sm" onClick={reset}>
              {t('settings.resetDefaults')}
            </Button>
          </span>
        }
      >
        <ul className="settings-keybinds">
          {ACTIONS.filter((a) => a.action !== 'pushToTalk' || pushToTalk).map((a) => (
            <li key={a.action} className="settings-keybind">
              <span aria-hidden="true">{a.icon}</span>
              <span className="settings-keybind__label">{t(a.labelKey)}</span>
              <KeybindCaptureButton
                binding={keybindings[a.action] ?? ''}
                onCapture={(binding) => {
                  setKeybinding(a.action, binding);
                  toast.success(t('settings.hotkeySet'));
                }}
              />
            </li>
          ))}
          <li className="settings-keybind settings-keybind--fixed">
            <span aria-hidden="true">✕</span>
            <span className="settings-keybind__label">{t('settings.shortcutClose')}</span>
            <span className="settings-keycap settings-keycap--fixed">Escape</span>
          </li>
        </ul>
      </SettingsSection>
    </>
  );
}
