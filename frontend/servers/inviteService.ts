import { api } from '../session/api';
import type { Invite, InviteExpiry, InviteInfo, Server } from './types';

const code = (value: string) => encodeURIComponent(value);

/** Invites of a server and joins through an invite code; errors pass to the caller. */
export const inviteService = {
  createInvite: async (serverId: string, data?: { expiresIn: InviteExpiry; maxUses?: number }) =>
    (await api.post<Invite>(`/servers/${code(serverId)}/invites`, data ?? {})).data,
  listInvites: async (serverId: string) =>
    (await api.get<Invite[]>(`/servers/${code(serverId)}/invites`)).data,
  deleteInvite: async (serverId: string, inviteId: string) =>
    (await api.delete<unknown>(`/servers/${code(serverId)}/invites/${code(inviteId)}`)).data,
  getInviteInfo: async (inviteCode: string) =>
    (await api.get<InviteInfo>(`/invites/${code(inviteCode)}`)).data,
  joinByInvite: async (inviteCode: string) =>
    (await api.post<Server>(`/invites/${code(inviteCode)}/join`)).data,
};
