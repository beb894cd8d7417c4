import { useT } from '../../shell/i18n/useT';
import { PERMISSION_GROUPS, type RolePermissionKey } from '../types';
import type { RolePermissions } from './roleEditing';

export interface RolePermissionsPanelProps {
  permissions: RolePermissions;
  search: string;
  onSearch: (text: string) => void;
  onChange: (key: RolePermissionKey, value: boolean) => void;
}

/** One switch per role permission, in their groups; the search keeps matching labels. */
export function RolePermissionsPanel({
  permissions,
  search,
  onSearch,
  onChange,
}: RolePermissionsPanelProps) {
  const t = useT();
  const needle = search.trim().toLowerCase();
  const groups = PERMISSION_GROUPS.map((group) => ({
    group,
    entries: group.permissions
      .map((p) => ({ ...p, text: t(p.labelKey, p.label), description: t(p.descriptionKey, '') }))
      .filter(
        (p) =>
          !needle ||
          p.text.toLowerCase().includes(needle) ||
          p.description.toLowerCase().includes(needle),
      ),
  })).filter((g) => g.entries.length > 0);

  return (
    <div>
      <input
        type="search"
        className="field__control"
        aria-label={t('serverSettings.searchPermissions')}
        placeholder={t('serverSettings.searchPermissions')}
        value={search}
        onChange={(e) => onSearch(e.target.value)}
      />
      {groups.map(({ group, entries }) => (
        <section key={group.id} aria-label={t(group.titleKey, group.title)}>
          <h4 className="settings-section-title">{t(group.titleKey, group.title)}</h4>
          {entries.map((p) => (
            <label key={p.key} className="permission-row">
              <span>
                <span className="permission-row__label">{p.text}</span>
                <span className="permission-row__description">{p.description}</span>
              </span>
              <input
                type="checkbox"
                role="switch"
                aria-label={p.text}
                checked={permissions[p.key] === true}
                onChange={(e) => onChange(p.key, e.target.checked)}
              />
            </label>
          ))}
        </section>
      ))}
    </div>
  );
}
