import { useEffect, useState } from 'react';
import { refusalText } from '../../session/apiErrors';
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

  useEffect(() => {
    let current = true;
    void Promise.all([
      serverService.getMembers(server.id).catch(() => [] as ServerMember[]),
      serverService.getRoles(server.id).catch(() => [] as Role[]),
    ]).then(([memberList, roleList]) => {
      if (!current) return;
      setMembers(memberList);
      setRoles(roleList.filter((role) => !role.isDefault));
    });
    return () => {
      current = false;
    };
  }, [server.id]);

  if (!members) return <p className="settings-empty">{t('common.loading')}</p>;

  const toggleRole = async (member: ServerMember, role: Role) => {
    const holds = member.roles.some((r) => r.id === role.id);
    try {
      if (holds) await serverService.removeRole(server.id, member.id, role.id);
      else await serverService.assignRole(server.id, member.id, role.id);
    } catch (error) {
      toast.error(refusalText(error, t('common.error')));
      return;
    }
    toast.success(t(holds ? 'serverSettings.roleRemoved' : 'serverSettings.roleAssigned'));
    // The change is made: the row shows it at once, and the list is read again. A read that
    // fails keeps the list as shown (with the change) and says it could not be refreshed.
    setMembers((list) => list && withRoleToggled(list, member.id, role, !holds));
    try {
      const fresh = await serverService.getMembers(server.id);
      setMembers(fresh);
    } catch {
      toast.error(t('serverSettings.refreshFailed'));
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
    } catch (error) {
      toast.error(refusalText(error, t('common.error')));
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

/** The list with `role` given to (or taken from) the member with record id `memberId`. */
function withRoleToggled(
  list: ServerMember[],
  memberId: string,
  role: Role,
  gives: boolean,
): ServerMember[] {
  return list.map((m) => {
    if (m.id !== memberId) return m;
    const others = m.roles.filter((r) => r.id !== role.id);
    return { ...m, roles: gives ? [...others, role] : others };
  });
}
