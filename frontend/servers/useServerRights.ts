import { useEffect, useMemo, useState } from 'react';
import { useAuthStore } from '../session/useAuthStore';
import { serverService } from './serverService';
import { hasServerPermission, type RolePermissionKey, type ServerMember } from './types';
import { useServerStore } from './useServerStore';

export interface ServerRights {
  isOwner: boolean;
  /** Whether the signed-in user holds the key on the server (owner, or through a role). */
  has: (key: RolePermissionKey) => boolean;
}

/**
 * The signed-in user's rights on a server. The member record comes from the selected server's
 * list, else from that server's cached list, else from one load of its members; until it is
 * known only the owner's rights count.
 */
export function useServerRights(serverId: string): ServerRights {
  const userId = useAuthStore((s) => s.user?.id);
  const server = useServerStore((s) => s.servers.find((item) => item.id === serverId));
  const selected = useServerStore((s) => s.activeServerId === serverId);
  const known = useServerStore((s) => (selected ? s.members : s.membersCache[serverId]));
  const [loaded, setLoaded] = useState<{ serverId: string; members: ServerMember[] } | null>(null);
  // The selected server's members are loaded by the server loader; another server's come from
  // its cache, else from one load here.
  const needsLoad = !!server && !selected && (!known || known.length === 0);

  useEffect(() => {
    if (!needsLoad) return;
    let current = true;
    serverService
      .getMembers(serverId)
      .then((members) => {
        if (current) setLoaded({ serverId, members });
      })
      .catch(() => {
        /* only the owner's rights show */
      });
    return () => {
      current = false;
    };
  }, [serverId, needsLoad]);

  return useMemo(() => {
    const members = needsLoad
      ? loaded?.serverId === serverId
        ? loaded.members
        : undefined
      : known;
    const member = members?.find((m) => m.userId === userId || m.user?.id === userId);
    return {
      isOwner: !!server && !!userId && server.ownerId === userId,
      has: (key) => hasServerPermission(server, member, userId, key),
    };
  }, [server, userId, known, loaded, needsLoad, serverId]);
}
