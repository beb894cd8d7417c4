import { answerOf } from '../session/answers';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import type {
  Category,
  Channel,
  ChannelPermissionOverride,
  ChannelReorderItem,
  ChannelType,
  Role,
  Server,
} from './types';
import { serverAnswers } from './serverAnswers';

export interface CreateServerData {
  name: string;
  description?: string;
  isPublic: boolean;
}

export type ServerUpdate = Partial<
  Pick<Server, 'name' | 'description' | 'iconUrl' | 'customBackgroundUrl' | 'customBackgroundSize'>
>;

export interface CreateChannelData {
  name: string;
  type: ChannelType;
  categoryId?: string;
  topic?: string;
}

export type CategoryData = Pick<Category, 'name'> & { color?: string | null };

export type RoleUpdate = Partial<Pick<Role, 'name' | 'color' | 'permissions'>>;

/** An override as it is sent: every key the caller sets, the role named by the path. */
export type OverrideData = Partial<Omit<ChannelPermissionOverride, 'roleId'>>;

const body = async <T>(promise: Promise<{ data: T }>) => (await promise).data;

/** The answer of a request, read through the schema of its record. */
const read = <K extends keyof typeof serverAnswers>(
  kind: K,
  request: Promise<{ data: unknown }>,
  what: string,
) => answerOf(serverAnswers[kind], request, what);

/** The servers, members, channels, categories and roles of the API; errors pass to the caller. */
export const serverService = {
  getMyServers: async () => read('servers', api.get('/servers/my'), 'GET /servers/my'),
  getServer: async (serverId: string) =>
    read('server', api.get(apiPath`/servers/${serverId}`), 'GET /servers/{id}'),
  createServer: async (data: CreateServerData) => {
    const description = data.description?.trim();
    return read(
      'server',
      api.post('/servers', {
        name: data.name,
        ...(description ? { description } : {}),
        isPublic: data.isPublic,
      }),
      'POST /servers',
    );
  },
  updateServer: async (serverId: string, partial: ServerUpdate) =>
    read('server', api.patch(apiPath`/servers/${serverId}`, partial), 'PATCH /servers/{id}'),
  deleteServer: async (serverId: string) =>
    body(api.delete<unknown>(apiPath`/servers/${serverId}`)),
  discover: async (params?: Record<string, string | number | boolean>) =>
    read('servers', api.get('/servers/discover', { params }), 'GET /servers/discover'),
  /** Kept for the API's own join path; the client joins through `inviteService.joinByInvite`. */
  joinByInvite: async (code: string) =>
    read('server', api.post(apiPath`/servers/join/${code}`), 'POST /servers/join/{code}'),
  leaveServer: async (serverId: string) =>
    body(api.post<unknown>(apiPath`/servers/${serverId}/leave`)),

  getMembers: async (serverId: string) =>
    read('members', api.get(apiPath`/servers/${serverId}/members`), 'GET /servers/{id}/members'),
  kickMember: async (serverId: string, userId: string) =>
    body(api.post<unknown>(apiPath`/servers/${serverId}/kick/${userId}`)),
  banMember: async (serverId: string, userId: string) =>
    body(api.post<unknown>(apiPath`/servers/${serverId}/ban/${userId}`)),

  getChannels: async (serverId: string) =>
    read('channels', api.get(apiPath`/servers/${serverId}/channels`), 'GET /servers/{id}/channels'),
  createChannel: async (serverId: string, data: CreateChannelData) =>
    read(
      'channel',
      api.post(apiPath`/servers/${serverId}/channels`, data),
      'POST /servers/{id}/channels',
    ),
  updateChannel: async (serverId: string, channelId: string, partial: Partial<Channel>) =>
    read(
      'channel',
      api.patch(apiPath`/servers/${serverId}/channels/${channelId}`, partial),
      'PATCH /servers/{id}/channels/{id}',
    ),
  deleteChannel: async (serverId: string, channelId: string) =>
    body(api.delete<unknown>(apiPath`/servers/${serverId}/channels/${channelId}`)),
  reorderChannels: async (serverId: string, channels: ChannelReorderItem[]) =>
    body(api.patch<unknown>(apiPath`/servers/${serverId}/channels/reorder`, { channels })),

  getChannelPermissions: async (serverId: string, channelId: string) =>
    read(
      'overrides',
      api.get(apiPath`/servers/${serverId}/channels/${channelId}/permissions`),
      'GET /servers/{id}/channels/{id}/permissions',
    ),
  updateChannelPermission: async (
    serverId: string,
    channelId: string,
    roleId: string,
    data: OverrideData,
  ) =>
    read(
      'override',
      api.put(apiPath`/servers/${serverId}/channels/${channelId}/permissions/${roleId}`, data),
      'PUT /servers/{id}/channels/{id}/permissions/{id}',
    ),
  deleteChannelPermission: async (serverId: string, channelId: string, roleId: string) =>
    body(
      api.delete<unknown>(
        apiPath`/servers/${serverId}/channels/${channelId}/permissions/${roleId}`,
      ),
    ),

  getCategories: async (serverId: string) =>
    read(
      'categories',
      api.get(apiPath`/servers/${serverId}/categories`),
      'GET /servers/{id}/categories',
    ),
  createCategory: async (serverId: string, data: CategoryData) =>
    read(
      'category',
      api.post(apiPath`/servers/${serverId}/categories`, data),
      'POST /servers/{id}/categories',
    ),
  updateCategory: async (serverId: string, categoryId: string, partial: Partial<CategoryData>) =>
    read(
      'category',
      api.patch(apiPath`/servers/${serverId}/categories/${categoryId}`, partial),
      'PATCH /servers/{id}/categories/{id}',
    ),
  deleteCategory: async (serverId: string, categoryId: string) =>
    body(api.delete<unknown>(apiPath`/servers/${serverId}/categories/${categoryId}`)),
  reorderCategories: async (
    serverId: string,
    categories: Array<{ id: string; position: number }>,
  ) => body(api.patch<unknown>(apiPath`/servers/${serverId}/categories/reorder`, { categories })),
  getCategoryPermissions: async (serverId: string, categoryId: string) =>
    body(api.get<unknown>(apiPath`/servers/${serverId}/categories/${categoryId}/permissions`)),
  updateCategoryPermission: async (
    serverId: string,
    categoryId: string,
    targetId: string,
    data: OverrideData,
  ) =>
    body(
      api.put<unknown>(
        apiPath`/servers/${serverId}/categories/${categoryId}/permissions/${targetId}`,
        data,
      ),
    ),
  deleteCategoryPermission: async (serverId: string, categoryId: string, targetId: string) =>
    body(
      api.delete<unknown>(
        apiPath`/servers/${serverId}/categories/${categoryId}/permissions/${targetId}`,
      ),
    ),
  getVisibleCategories: async (serverId: string) =>
    read(
      'categories',
      api.get(apiPath`/servers/${serverId}/categories/visible`),
      'GET /servers/{id}/categories/visible',
    ),

  getRoles: async (serverId: string) =>
    read('roles', api.get(apiPath`/servers/${serverId}/roles`), 'GET /servers/{id}/roles'),
  createRole: async (serverId: string, data: { name: string; color: string }) =>
    read('role', api.post(apiPath`/servers/${serverId}/roles`, data), 'POST /servers/{id}/roles'),
  updateRole: async (serverId: string, roleId: string, partial: RoleUpdate) =>
    read(
      'role',
      api.patch(apiPath`/servers/${serverId}/roles/${roleId}`, partial),
      'PATCH /servers/{id}/roles/{id}',
    ),
  deleteRole: async (serverId: string, roleId: string) =>
    body(api.delete<unknown>(apiPath`/servers/${serverId}/roles/${roleId}`)),
  assignRole: async (serverId: string, memberId: string, roleId: string) =>
    body(
      api.post<unknown>(apiPath`/servers/${serverId}/roles/members/${memberId}/roles/${roleId}`),
    ),
  removeRole: async (serverId: string, memberId: string, roleId: string) =>
    body(
      api.delete<unknown>(apiPath`/servers/${serverId}/roles/members/${memberId}/roles/${roleId}`),
    ),
};
