import { resolveCdnUrl } from '../../shell/media/resolveCdnUrl';
import { memberDisplayName, type ServerMember } from '../types';
import { useServerStore } from '../useServerStore';

export interface CardPerson {
  name: string;
  avatarUrl?: string;
}

/** A member of the open server as cards show them: the shown name (else "User") and avatar. */
export function personOf(members: readonly ServerMember[], userId: string): CardPerson {
  const member = members.find((m) => m.userId === userId);
  if (!member) return { name: 'User' };
  return { name: memberDisplayName(member), avatarUrl: resolveCdnUrl(member.user?.avatarUrl) };
}

export const useMembers = () => useServerStore((s) => s.members);
