import { useSubscriptionStore } from '../../shop/useSubscriptionStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { SettingsSection } from '../controls/SettingsSection';
import type { SettingsPanelProps } from './panelProps';

export function OrbelsPlanSettings({ onLeave }: SettingsPanelProps) {
  const t = useT();
  const plan = useSubscriptionStore((s) => s.plan);
  return (
    <SettingsSection title={t('settings.currentPlan')}>
      <div className="settings-row">
        <span className="settings-plan">{plan || 'Free'}</span>
        <Button onClick={() => onLeave('/shop')}>{t('settings.viewPlans')}</Button>
      </div>
    </SettingsSection>
  );
}
