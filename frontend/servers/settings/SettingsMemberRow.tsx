import { useEffect, useRef, useState } from 'react';
import { useT } from '../../shell/i18n/useT';
import { Avatar } from '../../shell/ui/Avatar';
import { memberDisplayName, type Role, type ServerMember } from '../types';
import { highestRoleColor } from './roleEditing';
import { Tooltip } from '../../shell/ui/Tooltip';
import { useEscapeLayer } from '../../shell/ui/useEscapeLayer';

export interface SettingsMemberRowProps {
  member: ServerMember;
  isServerOwner: boolean;
  /** Whether the role, kick and ban buttons are offered for this member. */
  actions: boolean;
  assignable: Role[];
  onToggleRole: (role: Role) => void;
  onKick: () => void;
  onBan: () => void;
}

const MAX_CHIPS = 3;

export function SettingsMemberRow({
  member,
  isServerOwner,
  actions,
  assignable,
  onToggleRole,
  onKick,
  onBan,
}: SettingsMemberRowProps) {
  const t = useT();
  const [picking, setPicking] = useState(false);
  const picker = useRef<HTMLDivElement>(null);
  const name = memberDisplayName(member);
  const chips = member.roles.filter((role) => !role.isDefault);

  // The role list is a layer of its own: Escape closes it, not the settings screen.
  useEscapeLayer(() => setPicking(false), picking);
  useEffect(() => {
    if (!picking) return;
    const onPointer = (e: MouseEvent) => {
      if (!picker.current?.contains(e.target as Node)) setPicking(false);
    };
    document.addEventListener('mousedown', onPointer);
    return () => document.removeEventListener('mousedown', onPointer);
  }, [picking]);

  return (
    <li className="settings-member" aria-label={name}>
      <Avatar src={member.user?.avatarUrl} alt={name} size="sm" status={member.user?.status} />
      <div className="settings-member__names">
        <span style={{ color: highestRoleColor(member.roles) }}>
          {name}
          {isServerOwner && <span aria-label="Owner">👑</span>}
        </span>
        {member.user?.username && (
          <span className="settings-member__username">@{member.user.username}</span>
        )}
      </div>
      <div className="settings-member__chips">
        {chips.slice(0, MAX_CHIPS).map((role) => (
          <span
            key={role.id}
            className="role-chip"
            style={{ borderColor: role.color, color: role.color }}
          >
            {role.name}
          </span>
        ))}
        {chips.length > MAX_CHIPS && <span className="role-chip">+{chips.length - MAX_CHIPS}</span>}
      </div>
      {actions && (
        <div className="settings-member__actions" ref={picker}>
          {assignable.length > 0 && (
            <Tooltip content={t('serverSettings.manageRoles')}>
              <button
                type="button"
                className="settings-member__action"
                aria-label={t('serverSettings.manageRoles')}
                aria-expanded={picking}
                onClick={() => setPicking((open) => !open)}
              >
                🛡️
              </button>
            </Tooltip>
          )}
          <Tooltip content={t('contextMenu.kickMember')}>
            <button
              type="button"
              className="settings-member__action"
              aria-label={t('contextMenu.kickMember')}
              onClick={onKick}
            >
              🚪
            </button>
          </Tooltip>
          <Tooltip content={t('contextMenu.banMember')}>
            <button
              type="button"
              className="settings-member__action settings-member__action--danger"
              aria-label={t('contextMenu.banMember')}
              onClick={onBan}
            >
              ⛔
            </button>
          </Tooltip>
          {picking && (
            <ul
              className="settings-member__roles"
              role="menu"
              aria-label={t('serverSettings.manageRoles')}
            >
              {assignable.map((role) => {
                const holds = member.roles.some((r) => r.id === role.id);
                return (
                  <li key={role.id}>
                    <button
                      type="button"
                      role="menuitemcheckbox"
                      aria-checked={holds}
                      onClick={() => onToggleRole(role)}
                    >
                      <span className="role-dot" style={{ background: role.color }} />
                      {role.name}
                      {holds && <span aria-hidden="true"> ✓</span>}
                    </button>
                  </li>
                );
              })}
            </ul>
          )}
        </div>
      )}
    </li>
  );
}
