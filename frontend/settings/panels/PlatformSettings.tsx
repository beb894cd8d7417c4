import { isHostRuntime } from '../../shell/host/host';
import { useT } from '../../shell/i18n/useT';
import { SystemSection } from '../system/SystemSection';

export function PlatformSettings() {
  const t = useT();
  if (!isHostRuntime) return <p className="settings-note">{t('settings.platformBrowserNote')}</p>;
  return <SystemSection />;
}
