import { useState } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { useToastedTask } from '../../shell/feedback/useToastedTask';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { Input } from '../../shell/ui/Input';
import { serverService } from '../serverService';
import type { Role } from '../types';
import { RoleColorGrid } from './RoleColorGrid';
import { RolePermissionsPanel } from './RolePermissionsPanel';
import { changedParts, type RoleDraft } from './roleEditing';
import { ROLE_NAME_MAX } from './settingsTabs';
import { UnsavedBar } from './UnsavedBar';

export interface RoleEditorProps {
  serverId: string;
  role: Role;
  /** The role as edited so far; the caller keeps it, so it outlives a switch to another role. */
  draft: RoleDraft;
  /** A new draft; null: the edits are saved or discarded. */
  onDraft: (draft: RoleDraft | null) => void;
  onSaved: (role: Role) => void;
  onDeleted: (roleId: string) => void;
}

/**
 * Edits one role: Display (name, colour, deletion) and Permissions; saves only the changed
 * parts. The caller keys it by the role's id and holds each role's draft.
 */
export function RoleEditor({
  serverId,
  role,
  draft,
  onDraft,
  onSaved,
  onDeleted,
}: RoleEditorProps) {
  const t = useT();
  const setDraft = (next: RoleDraft) => onDraft(next);
  const [view, setView] = useState<'display' | 'permissions'>('display');
  const [search, setSearch] = useState('');
  const task = useToastedTask();

  const changes = changedParts(role, draft);
  const changed = Object.keys(changes).length > 0;

  const save = () =>
    task.run(async () => {
      const answer = await serverService.updateRole(serverId, role.id, changes);
      onSaved({ ...role, ...answer });
      onDraft(null);
    });
  const remove = async () => {
    try {
      await serverService.deleteRole(serverId, role.id);
      onDeleted(role.id);
      toast.success(t('common.success'));
    } catch {
      toast.error(t('common.error'));
    }
  };

  return (
    <div aria-label={role.name}>
      <header className="role-editor__head">
        <span className="role-dot" style={{ background: draft.color }} />
        <strong>{draft.name}</strong>
        {role.isDefault && <span className="role-badge">{t('serverSettings.defaultRole')}</span>}
      </header>
      <div role="tablist" className="role-editor__tabs">
        {(['display', 'permissions'] as const).map((key) => (
          <button
            key={key}
            type="button"
            role="tab"
            aria-selected={view === key}
            onClick={() => setView(key)}
          >
            {t(key === 'display' ? 'serverSettings.displayTab' : 'serverSettings.permissionsTab')}
          </button>
        ))}
      </div>
      {view === 'display' ? (
        <div className="role-editor__display">
          <Input
            id="role-edit-name"
            label={t('serverSettings.roleName')}
            maxLength={ROLE_NAME_MAX}
            disabled={role.isDefault}
            value={draft.name}
            onChange={(e) => setDraft({ ...draft, name: e.target.value })}
          />
          <RoleColorGrid
            label={t('serverSettings.roleColor')}
            value={draft.color}
            onChange={(color) => setDraft({ ...draft, color })}
          />
          {!role.isDefault && (
            <section className="settings-danger" aria-label={t('serverSettings.deleteRole')}>
              <h4>{t('serverSettings.deleteRole')}</h4>
              <p>{t('serverSettings.deleteRoleHint')}</p>
              <Button variant="danger" onClick={() => void remove()}>
                {t('common.delete')}
              </Button>
            </section>
          )}
        </div>
      ) : (
        <RolePermissionsPanel
          permissions={draft.permissions}
          search={search}
          onSearch={setSearch}
          onChange={(key, value) =>
            setDraft({ ...draft, permissions: { ...draft.permissions, [key]: value } })
          }
        />
      )}
      {changed && (
        <UnsavedBar
          hint={t('profile.unsavedChanges')}
          resetLabel={t('serverSettings.discardChanges')}
          saveLabel={t('common.save')}
          saving={task.running}
          canSave={draft.name.trim() !== ''}
          onReset={() => onDraft(null)}
          onSave={() => void save()}
        />
      )}
    </div>
  );
}
