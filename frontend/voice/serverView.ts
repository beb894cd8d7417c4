import { hasServerPermission, memberDisplayName } from '../servers/types';
import { useServerStore, type Channel, type ServerMember } from '../servers/useServerStore';

/** What the voice area reads of the server store: the open server's channels and members. */
export type VoiceViewChannel = Pick<Channel, 'id' | 'name' | 'type' | 'serverId'>;
export type VoiceViewMember = ServerMember;

const servers = () => useServerStore.getState();
const isVoiceType = (type: string | undefined) => type === 'VOICE' || type === 'VIDEO';

/** Only the strings of a list that arrived from outside. */
export function userIdList(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((id): id is string => typeof id === 'string') : [];
}

const memberOf = (members: readonly ServerMember[], userId: string) =>
  members.find((m) => m.userId === userId || m.user?.id === userId);

export const voiceServerView = {
  channels: (): VoiceViewChannel[] => servers().channels,
  findChannel: (channelId: string): VoiceViewChannel | undefined =>
    servers().channels.find((c) => c.id === channelId),
  /** The voice and video channels of the open server. */
  voiceChannels: (): VoiceViewChannel[] => servers().channels.filter((c) => isVoiceType(c.type)),
  findMember: (userId: string): ServerMember | undefined => memberOf(servers().members, userId),
  activeServerId: (): string | null => servers().activeServerId,
  participantsOf: (channelId: string): string[] =>
    servers().voiceChannelParticipants[channelId] ?? [],
  allParticipants: (): Record<string, string[]> => servers().voiceChannelParticipants,
  setParticipants: (channelId: string, userIds: string[]) =>
    servers().setVoiceChannelParticipants(channelId, userIds),
  addParticipant: (channelId: string, userId: string) =>
    servers().addVoiceParticipant(channelId, userId),
  removeParticipant: (channelId: string, userId: string) =>
    servers().removeVoiceParticipant(channelId, userId),
  setActiveServer: (id: string | null) => servers().setActiveServer(id),
  setActiveChannel: (id: string | null) => servers().setActiveChannel(id),

  /** Whether the user may move, mute and kick on the open server (owner or `kick_members`). */
  mayModerate(userId: string | undefined): boolean {
    const state = servers();
    const server = state.servers.find((s) => s.id === state.activeServerId);
    const member = userId ? memberOf(state.members, userId) : undefined;
    return hasServerPermission(server, member, userId, 'kick_members');
  },
};

/** A member's shown name: nickname, display name, user name, else "User". */
export const memberName = memberDisplayName;

/** The open server's members, kept current. */
export const useVoiceMembers = (): ServerMember[] => useServerStore((s) => s.members);

/** The open server's channels, kept current. */
export const useVoiceChannels = (): VoiceViewChannel[] => useServerStore((s) => s.channels);

/** A participant's shown name and avatar: the member record's, else the room's name. */
export function shownParticipant(
  members: readonly ServerMember[],
  identity: string,
  roomName?: string,
): { name: string; avatarUrl: string | null; member: ServerMember | undefined } {
  const member = memberOf(members, identity);
  if (member) {
    return { name: memberName(member), avatarUrl: member.user?.avatarUrl ?? null, member };
  }
  return { name: roomName || identity.slice(0, 8), avatarUrl: null, member: undefined };
}
