import { useEffect, useState } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { serverService } from '../serverService';
import { refusalText } from '../../session/apiErrors';
import type { ChannelPermissionOverride, OverrideKey, OverrideValue, Role } from '../types';
import { CHANNEL_PERMISSIONS, OVERRIDE_GROUPS } from './channelTables';
import { overrideValues, withOverride, type OverrideValues } from './overrideValues';
import { PermissionToggle } from './PermissionToggle';

export interface ChannelPermissionEditorProps {
  serverId: string;
  channelId: string;
}

/** The channel's overrides of each role's permissions: allow, inherit or deny per key. */
export function ChannelPermissionEditor({ serverId, channelId }: ChannelPermissionEditorProps) {
  const t = useT();
  const [roles, setRoles] = useState<Role[] | null>(null);
  const [overrides, setOverrides] = useState<ChannelPermissionOverride[]>([]);
  const [roleId, setRoleId] = useState<string | null>(null);
  /** Each role's unsaved values; a role without a draft shows its stored override. */
  const [drafts, setDrafts] = useState<Readonly<Record<string, OverrideValues>>>({});
  const [running, setRunning] = useState<'save' | 'reset' | null>(null);

  useEffect(() => {
    let current = true;
    void Promise.all([
      serverService.getRoles(serverId).catch(() => [] as Role[]),
      serverService.getChannelPermissions(serverId, channelId).catch(() => []),
    ]).then(([roleList, overrideList]) => {
      if (!current) return;
      setRoles(roleList);
      setOverrides(overrideList);
      setRoleId(roleList[0]?.id ?? null);
    });
    return () => {
      current = false;
    };
  }, [serverId, channelId]);

  const values = (roleId && drafts[roleId]) || overrideValues(overrides, roleId);
  const setValue = (key: OverrideKey, value: OverrideValue) => {
    if (!roleId) return;
    setDrafts((all) => ({ ...all, [roleId]: { ...values, [key]: value } }));
  };
  /** Forgets the role's draft once stored, unless it was changed again while being stored. */
  const settle = (role: string, sent: OverrideValues | undefined) =>
    setDrafts((all) => {
      if (all[role] !== sent) return all;
      const { [role]: _done, ...rest } = all;
      return rest;
    });

  if (!roles) return <p className="settings-empty">{t('common.loading')}</p>;
  if (roles.length === 0) return <h3 className="settings-section-title">{t('server.roles')}</h3>;

  const save = async () => {
    if (!roleId) return;
    // The role and values of this press: a switch of role while it runs changes neither.
    const role = roleId;
    const sent = drafts[role];
    setRunning('save');
    try {
      const saved = await serverService.updateChannelPermission(serverId, channelId, role, values);
      setOverrides((list) => withOverride(list, saved));
      settle(role, sent);
      toast.success(t('permissions.saved'));
    } catch (error) {
      toast.error(refusalText(error, t('common.error')));
    } finally {
      setRunning(null);
    }
  };
  const reset = async () => {
    if (!roleId) return;
    const role = roleId;
    const sent = drafts[role];
    setRunning('reset');
    try {
      await serverService.deleteChannelPermission(serverId, channelId, role);
      setOverrides((list) => list.filter((o) => o.roleId !== role));
      settle(role, sent);
      toast.success(t('permissions.resetDone'));
    } catch (error) {
      toast.error(refusalText(error, t('common.error')));
    } finally {
      setRunning(null);
    }
  };

  return (
    <div className="channel-permissions">
      <aside className="channel-permissions__roles">
        <h4 className="settings-section-title">{t('permissions.selectRole')}</h4>
        <ul role="listbox" aria-label={t('permissions.selectRole')}>
          {roles.map((role) => (
            <li
              key={role.id}
              role="option"
              tabIndex={0}
              aria-selected={role.id === roleId}
              onClick={() => setRoleId(role.id)}
              onKeyDown={(e) => e.key === 'Enter' && setRoleId(role.id)}
            >
              <span className="role-dot" style={{ background: role.color }} />
              {role.name}
            </li>
          ))}
        </ul>
      </aside>
      <div className="channel-permissions__values">
        {OVERRIDE_GROUPS.map((group) => (
          <section key={group.id} aria-label={t(group.titleKey)}>
            <h4 className="settings-section-title">{t(group.titleKey)}</h4>
            {CHANNEL_PERMISSIONS.filter((p) => p.group === group.id).map((p) => (
              <PermissionToggle
                key={p.key}
                label={t(p.labelKey)}
                description={t(p.descriptionKey)}
                value={values[p.key]}
                onChange={(value) => setValue(p.key, value)}
              />
            ))}
          </section>
        ))}
        <div className="settings-unsaved" role="status">
          <span className="settings-unsaved__hint">{t('permissions.unsavedHint')}</span>
          <div className="settings-unsaved__actions">
            <Button
              variant="ghost"
              disabled={running === 'save'}
              loading={running === 'reset'}
              onClick={() => void reset()}
            >
              {t('permissions.reset')}
            </Button>
            <Button
              disabled={running === 'reset'}
              loading={running === 'save'}
              onClick={() => void save()}
            >
              {t('permissions.save')}
            </Button>
          </div>
        </div>
      </div>
    </div>
  );
}
