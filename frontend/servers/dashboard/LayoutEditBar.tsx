import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { EditIcon } from './dashboardIcons';

export interface LayoutEditBarProps {
  onSave: () => void;
  onCancel: () => void;
  saving: boolean;
}

/** The bar over the dashboard while its layout is edited. */
export function LayoutEditBar({ onSave, onCancel, saving }: LayoutEditBarProps) {
  const t = useT();
  const title = t('server.editMode', 'Düzenleme Modu');
  return (
    <div className="layout-edit-bar" role="region" aria-label={title}>
      <span className="layout-edit-bar__pulse" aria-hidden="true">
        <EditIcon />
      </span>
      <div className="layout-edit-bar__text">
        <strong>{title}</strong>
        <span>{t('server.editModeHint', 'Kartları sürükleyip bırakarak düzenleyin')}</span>
      </div>
      <Button variant="ghost" size="sm" onClick={onCancel}>
        {t('common.cancel')}
      </Button>
      <Button size="sm" onClick={onSave} loading={saving}>
        {t('common.save')}
      </Button>
    </div>
  );
}
