import { useEffect, useState } from 'react';
import { useT } from '../../shell/i18n/useT';
import { serverService } from '../serverService';
import type { Role } from '../types';
import { RoleCreateForm } from './RoleCreateForm';
import { RoleEditor } from './RoleEditor';
import { changedParts, draftOf, type RoleDraft } from './roleEditing';
import { useDraftReport } from './useDraftReport';

const differs = (role: Role, draft: RoleDraft | undefined) =>
  !!draft && Object.keys(changedParts(role, draft)).length > 0;

/**
 * The server's roles: the list, the create form and the editor of the selected role. Each
 * role's unsaved edits are kept while another role is open, until they are saved or discarded.
 */
export function ServerRolesTab({
  serverId,
  onDraftChange,
}: {
  serverId: string;
  /** Told whether any role has unsaved changes. */
  onDraftChange?: (changed: boolean) => void;
}) {
  const t = useT();
  const [roles, setRoles] = useState<Role[] | null>(null);
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [creating, setCreating] = useState(false);
  const [drafts, setDrafts] = useState<Record<string, RoleDraft>>({});
  const changed = !!roles?.some((role) => differs(role, drafts[role.id]));
  useDraftReport(changed, onDraftChange);
  const setDraft = (roleId: string, draft: RoleDraft | null) =>
    setDrafts(({ [roleId]: _, ...rest }) => (draft ? { ...rest, [roleId]: draft } : rest));

  useEffect(() => {
    let current = true;
    void serverService
      .getRoles(serverId)
      .catch(() => [] as Role[])
      .then((list) => {
        if (!current) return;
        setRoles(list);
        setSelectedId(list[0]?.id ?? null);
      });
    return () => {
      current = false;
    };
  }, [serverId]);

  if (!roles) return <p className="settings-empty">{t('common.loading')}</p>;
  const selected = roles.find((role) => role.id === selectedId);

  return (
    <div className="settings-roles">
      <aside className="settings-roles__list">
        <div className="settings-roles__head">
          <span>
            {t('serverSettings.roles')} — {roles.length}
          </span>
          <button
            type="button"
            title={t('serverSettings.createRole')}
            aria-label={t('serverSettings.createRole')}
            onClick={() => setCreating(true)}
          >
            +
          </button>
        </div>
        {roles.length === 0 && <p className="settings-empty">{t('serverSettings.noRoles')}</p>}
        <ul role="listbox" aria-label={t('serverSettings.roles')}>
          {roles.map((role) => (
            <li
              key={role.id}
              role="option"
              aria-selected={role.id === selectedId}
              tabIndex={0}
              onClick={() => setSelectedId(role.id)}
              onKeyDown={(e) => e.key === 'Enter' && setSelectedId(role.id)}
            >
              <span className="role-dot" style={{ background: role.color }} />
              {role.name}
              {differs(role, drafts[role.id]) && (
                <span
                  className="settings-roles__unsaved"
                  title={t('profile.unsavedChanges')}
                  aria-hidden="true"
                />
              )}
            </li>
          ))}
        </ul>
      </aside>
      <div className="settings-roles__main">
        {creating && (
          <RoleCreateForm
            serverId={serverId}
            onCancel={() => setCreating(false)}
            onCreated={(role) => {
              setRoles((list) => [...(list ?? []), role]);
              setSelectedId(role.id);
              setCreating(false);
            }}
          />
        )}
        {selected && (
          <RoleEditor
            key={selected.id}
            serverId={serverId}
            role={selected}
            draft={drafts[selected.id] ?? draftOf(selected)}
            onDraft={(draft) => setDraft(selected.id, draft)}
            onSaved={(role) =>
              setRoles((list) => (list ?? []).map((r) => (r.id === role.id ? role : r)))
            }
            onDeleted={(roleId) => {
              setDraft(roleId, null);
              const rest = roles.filter((r) => r.id !== roleId);
              setRoles(rest);
              setSelectedId(rest[0]?.id ?? null);
            }}
          />
        )}
      </div>
    </div>
  );
}
