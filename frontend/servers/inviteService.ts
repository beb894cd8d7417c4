import { answerOf } from '../session/answers';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import { serverAnswers } from './serverAnswers';
import type { InviteExpiry } from './types';

export interface CreateInviteData {
  expiresIn: InviteExpiry;
  /** Left out for an invite without a use limit. */
  maxUses?: number;
}

const body = async <T>(promise: Promise<{ data: T }>) => (await promise).data;

/** Invites of a server and joins through an invite code; errors pass to the caller. */
export const inviteService = {
  createInvite: async (serverId: string, data?: CreateInviteData) =>
    answerOf(
      serverAnswers.invite,
      api.post(apiPath`/servers/${serverId}/invites`, data ?? {}),
      'POST /servers/{id}/invites',
    ),
  listInvites: async (serverId: string) =>
    answerOf(
      serverAnswers.invites,
      api.get(apiPath`/servers/${serverId}/invites`),
      'GET /servers/{id}/invites',
    ),
  deleteInvite: async (serverId: string, inviteId: string) =>
    body(api.delete<unknown>(apiPath`/servers/${serverId}/invites/${inviteId}`)),
  getInviteInfo: async (code: string) =>
    answerOf(serverAnswers.inviteInfo, api.get(apiPath`/invites/${code}`), 'GET /invites/{code}'),
  /** Every join of the client goes through here. */
  joinByInvite: async (code: string) =>
    answerOf(
      serverAnswers.server,
      api.post(apiPath`/invites/${code}/join`),
      'POST /invites/{code}/join',
    ),
};
