import { useT } from '../../shell/i18n/useT';
import { EmptyState } from '../controls/EmptyState';

export function ServerBoostSettings() {
  const t = useT();
  return (
    <EmptyState icon="🚀" title={t('settings.noBoosts')} description={t('settings.noBoostsDesc')} />
  );
}
