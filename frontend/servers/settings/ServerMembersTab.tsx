import { useCallback, useEffect, useState } from 'react';
import { useAuthStore } from '../../session/useAuthStore';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { removeMember as removeListedMember } from '../memberSync';
import { serverService } from '../serverService';
import { memberDisplayName, type Role, type Server, type ServerMember } from '../types';
import { SettingsMemberRow } from './SettingsMemberRow';

/** The server's members with their roles; the owner gives roles, kicks and bans. */
export function ServerMembersTab({ server }: { server: Server }) {
  const t = useT();
  const userId = useAuthStore((s) => s.user?.id);
  const [members, setMembers] = useState<ServerMember[] | null>(null);
  const [roles, setRoles] = useState<Role[]>([]);
  const [search, setSearch] = useState('');
  const isOwner = !!userId && server.ownerId === userId;

  const loadMembers = useCallback(
    () => serverService.getMembers(server.id).catch(() => [] as ServerMember[]),
    [server.id],
  );

  useEffect(() => {
    let current = true;
    void Promise.all([
      loadMembers(),
      serverService.getRoles(server.id).catch(() => [] as Role[]),
    ]).then(([memberList, roleList]) => {
      if (!current) return;
      setMembers(memberList);
      setRoles(roleList.filter((role) => !role.isDefault));
    });
    return () => {
      current = false;
    };
  }, [server.id, loadMembers]);

  if (!members) return <p className="settings-empty">{t('common.loading')}</p>;

  const toggleRole = async (member: ServerMember, role: Role) => {
    const holds = member.roles.some((r) => r.id === role.id);
    try {
      if (holds) await serverService.removeRole(server.id, member.id, role.id);
      else await serverService.assignRole(server.id, member.id, role.id);
      setMembers(await loadMembers());
      toast.success(t(holds ? 'serverSettings.roleRemoved' : 'serverSettings.roleAssigned'));
    } catch {
      toast.error(t('common.error'));
    }
  };
  const removeMember = async (member: ServerMember, how: 'kick' | 'ban') => {
    try {
      if (how === 'kick') await serverService.kickMember(server.id, member.userId);
      else await serverService.banMember(server.id, member.userId);
      setMembers((list) => (list ?? []).filter((m) => m.id !== member.id));
      removeListedMember(server.id, member.userId);
      toast.success(
        t(how === 'kick' ? 'serverSettings.memberKicked' : 'serverSettings.memberBanned'),
      );
    } catch {
      toast.error(t('common.error'));
    }
  };

  const needle = search.toLowerCase();
  const shown = members.filter((m) => memberDisplayName(m).toLowerCase().includes(needle));
  return (
    <div>
      <div className="settings-members__bar">
        <input
          type="search"
          className="field__control"
          aria-label={t('common.search')}
          placeholder={t('common.search')}
          value={search}
          onChange={(e) => setSearch(e.target.value)}
        />
        <span>{t('server.memberCount', { count: members.length })}</span>
      </div>
      <ul className="settings-members__list">
        {shown.map((member) => (
          <SettingsMemberRow
            key={member.id}
            member={member}
            isServerOwner={member.userId === server.ownerId}
            actions={isOwner && member.userId !== server.ownerId && member.userId !== userId}
            assignable={roles}
            onToggleRole={(role) => void toggleRole(member, role)}
            onKick={() => void removeMember(member, 'kick')}
            onBan={() => void removeMember(member, 'ban')}
          />
        ))}
      </ul>
    </div>
  );
}
