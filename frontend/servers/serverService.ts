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
  ServerMember,
} from './types';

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

/** The servers, members, channels, categories and roles of the API; errors pass to the caller. */
export const serverService = {
  getMyServers: async () => body(api.get<Server[]>('/servers/my')),
  getServer: async (serverId: string) => body(api.get<Server>(apiPath`/servers/${serverId}`)),
  createServer: async (data: CreateServerData) => {
    const description = data.description?.trim();
    return body(
      api.post<Server>('/servers', {
        name: data.name,
        ...(description ? { description } : {}),
        isPublic: data.isPublic,
      }),
    );
  },
  updateServer: async (serverId: string, partial: ServerUpdate) =>
    body(api.patch<Server>(apiPath`/servers/${serverId}`, partial)),
  deleteServer: async (serverId: string) =>
    body(api.delete<unknown>(apiPath`/servers/${serverId}`)),
  discover: async (params?: Record<string, string | number | boolean>) =>
    body(api.get<Server[]>('/servers/discover', { params })),
  /** Kept for the API's own join path; the client joins through `inviteService.joinByInvite`. */
  joinByInvite: async (code: string) => body(api.post<Server>(apiPath`/servers/join/${code}`)),
  leaveServer: async (serverId: string) =>
    body(api.post<unknown>(apiPath`/servers/${serverId}/leave`)),

  getMembers: async (serverId: string) =>
    body(api.get<ServerMember[]>(apiPath`/servers/${serverId}/members`)),
  kickMember: async (serverId: string, userId: string) =>
    body(api.post<unknown>(apiPath`/servers/${serverId}/kick/${userId}`)),
  banMember: async (serverId: string, userId: string) =>
    body(api.post<unknown>(apiPath`/servers/${serverId}/ban/${userId}`)),

  getChannels: async (serverId: string) =>
    body(api.get<Channel[]>(apiPath`/servers/${serverId}/channels`)),
  createChannel: async (serverId: string, data: CreateChannelData) =>
    body(api.post<Channel>(apiPath`/servers/${serverId}/channels`, data)),
  updateChannel: async (serverId: string, channelId: string, partial: Partial<Channel>) =>
    body(api.patch<Channel>(apiPath`/servers/${serverId}/channels/${channelId}`, partial)),
  deleteChannel: async (serverId: string, channelId: string) =>
    body(api.delete<unknown>(apiPath`/servers/${serverId}/channels/${channelId}`)),
  reorderChannels: async (serverId: string, channels: ChannelReorderItem[]) =>
    body(api.patch<unknown>(apiPath`/servers/${serverId}/channels/reorder`, { channels })),

  getChannelPermissions: async (serverId: string, channelId: string) =>
    body(
      api.get<ChannelPermissionOverride[]>(
        apiPath`/servers/${serverId}/channels/${channelId}/permissions`,
      ),
    ),
  updateChannelPermission: async (
    serverId: string,
    channelId: string,
    roleId: string,
    data: OverrideData,
  ) =>
    body(
      api.put<ChannelPermissionOverride>(
        apiPath`/servers/${serverId}/channels/${channelId}/permissions/${roleId}`,
        data,
      ),
    ),
  deleteChannelPermission: async (serverId: string, channelId: string, roleId: string) =>
    body(
      api.delete<unknown>(
        apiPath`/servers/${serverId}/channels/${channelId}/permissions/${roleId}`,
      ),
    ),

  getCategories: async (serverId: string) =>
    body(api.get<Category[]>(apiPath`/servers/${serverId}/categories`)),
  createCategory: async (serverId: string, data: CategoryData) =>
    body(api.post<Category>(apiPath`/servers/${serverId}/categories`, data)),
  updateCategory: async (serverId: string, categoryId: string, partial: Partial<CategoryData>) =>
    body(api.patch<Category>(apiPath`/servers/${serverId}/categories/${categoryId}`, partial)),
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
    body(api.get<Category[]>(apiPath`/servers/${serverId}/categories/visible`)),

  getRoles: async (serverId: string) => body(api.get<Role[]>(apiPath`/servers/${serverId}/roles`)),
  createRole: async (serverId: string, data: { name: string; color: string }) =>
    body(api.post<Role>(apiPath`/servers/${serverId}/roles`, data)),
  updateRole: async (serverId: string, roleId: string, partial: RoleUpdate) =>
    body(api.patch<Role>(apiPath`/servers/${serverId}/roles/${roleId}`, partial)),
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
