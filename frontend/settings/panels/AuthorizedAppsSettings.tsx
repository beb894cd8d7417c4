import { useT } from '../../shell/i18n/useT';
import { EmptyState } from '../controls/EmptyState';

export function AuthorizedAppsSettings() {
  const t = useT();
  return (
    <EmptyState
      icon="🔑"
      title={t('settings.noAuthorizedApps')}
      description={t('settings.noAuthorizedAppsDesc')}
    />
  );
}
