import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import type { Invite, InviteExpiry, InviteInfo, Server } from './types';

export interface CreateInviteData {
  expiresIn: InviteExpiry;
  /** Left out for an invite without a use limit. */
  maxUses?: number;
}

const body = async <T>(promise: Promise<{ data: T }>) => (await promise).data;

/** Invites of a server and joins through an invite code; errors pass to the caller. */
export const inviteService = {
  createInvite: async (serverId: string, data?: CreateInviteData) =>
    body(api.post<Invite>(apiPath`/servers/${serverId}/invites`, data ?? {})),
  listInvites: async (serverId: string) =>
    body(api.get<Invite[]>(apiPath`/servers/${serverId}/invites`)),
  deleteInvite: async (serverId: string, inviteId: string) =>
    body(api.delete<unknown>(apiPath`/servers/${serverId}/invites/${inviteId}`)),
  getInviteInfo: async (code: string) => body(api.get<InviteInfo>(apiPath`/invites/${code}`)),
  /** Every join of the client goes through here. */
  joinByInvite: async (code: string) => body(api.post<Server>(apiPath`/invites/${code}/join`)),
};
