import { isHostRuntime } from '../../shell/host/host';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { SettingsSection } from '../controls/SettingsSection';
import { SettingsToggle } from '../controls/SettingsToggle';
import { useAutostart } from './useAutostart';

function AutostartSwitch() {
  const t = useT();
  const autostart = useAutostart();
  const change = async (next: boolean) => {
    if (!(await autostart.set(next))) toast.error(t('settings.autostartError'));
  };
  return (
    <SettingsToggle
      label={t('settings.autostart')}
      description={t('settings.autostartDesc')}
      checked={autostart.enabled}
      disabled={autostart.busy}
      onChange={(next) => void change(next)}
    />
  );
}

/** The desktop app's own settings; nothing in a plain browser. */
export function SystemSection() {
  const t = useT();
  if (!isHostRuntime) return null;
  return (
    <SettingsSection title={t('settings.system')}>
      <AutostartSwitch />
    </SettingsSection>
  );
}
