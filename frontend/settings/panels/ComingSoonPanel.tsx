import { useT } from '../../shell/i18n/useT';
import { EmptyState } from '../controls/EmptyState';

export function ComingSoonPanel() {
  const t = useT();
  return (
    <EmptyState
      icon="🚧"
      title={t('settings.comingSoonTitle')}
      description={t('settings.comingSoonDesc')}
    />
  );
}
