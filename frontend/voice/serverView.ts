import { useServerStore } from '../servers/useServerStore';

/** A channel as the voice area reads it. */
export interface VoiceViewChannel {
  id: string;
  name: string;
  type: string;
  serverId?: string;
}

/** A member record as the voice area reads it. */
export interface VoiceViewMember {
  userId: string;
  nickname?: string | null;
  user?: {
    id?: string;
    username?: string;
    displayName?: string | null;
    avatarUrl?: string | null;
    currentActivity?: string | null;
  };
  roles?: { permissions?: Record<string, boolean> }[];
}

interface VoiceServerFields {
  servers: { id: string; ownerId?: string }[];
  activeServerId: string | null;
  activeChannelId: string | null;
  channels: VoiceViewChannel[];
  members: VoiceViewMember[];
  voiceChannelParticipants: Record<string, string[]>;
  setVoiceChannelParticipants: (channelId: string, userIds: string[]) => void;
  addVoiceParticipant: (channelId: string, userId: string) => void;
  removeVoiceParticipant: (channelId: string, userId: string) => void;
  setActiveServer: (id: string | null) => void;
  setActiveChannel: (id: string | null) => void;
}

// The server store is the servers area's; the voice area uses only these members and keeps
// the participant lists itself where an action is not there.
type View = Partial<VoiceServerFields>;
const view = (): View => useServerStore.getState();

const isVoiceType = (type: string | undefined) => type === 'VOICE' || type === 'VIDEO';

/** Only the strings of a list that arrived from outside. */
export function userIdList(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((id): id is string => typeof id === 'string') : [];
}

function writeList(channelId: string, update: (ids: string[]) => string[]): void {
  const lists = view().voiceChannelParticipants ?? {};
  useServerStore.setState({
    voiceChannelParticipants: { ...lists, [channelId]: update(lists[channelId] ?? []) },
  } as never);
}

export const voiceServerView = {
  channels: (): VoiceViewChannel[] => view().channels ?? [],
  findChannel(channelId: string): VoiceViewChannel | undefined {
    return voiceServerView.channels().find((c) => c.id === channelId);
  },
  /** The voice and video channels of the open server. */
  voiceChannels: (): VoiceViewChannel[] =>
    voiceServerView.channels().filter((c) => isVoiceType(c.type)),
  members: (): VoiceViewMember[] => view().members ?? [],
  findMember(userId: string): VoiceViewMember | undefined {
    return voiceServerView.members().find((m) => m.userId === userId || m.user?.id === userId);
  },
  activeServerId: (): string | null => view().activeServerId ?? null,
  participantsOf: (channelId: string): string[] =>
    view().voiceChannelParticipants?.[channelId] ?? [],
  allParticipants: (): Record<string, string[]> => view().voiceChannelParticipants ?? {},

  setParticipants(channelId: string, userIds: string[]): void {
    const action = view().setVoiceChannelParticipants;
    if (action) action(channelId, userIds);
    else writeList(channelId, () => [...userIds]);
  },
  addParticipant(channelId: string, userId: string): void {
    const action = view().addVoiceParticipant;
    if (action) action(channelId, userId);
    else writeList(channelId, (ids) => (ids.includes(userId) ? ids : [...ids, userId]));
  },
  removeParticipant(channelId: string, userId: string): void {
    const action = view().removeVoiceParticipant;
    if (action) action(channelId, userId);
    else writeList(channelId, (ids) => ids.filter((id) => id !== userId));
  },

  setActiveServer(id: string | null): void {
    const action = view().setActiveServer;
    if (action) action(id);
    else useServerStore.setState({ activeServerId: id, activeChannelId: null } as never);
  },
  setActiveChannel(id: string | null): void {
    const action = view().setActiveChannel;
    if (action) action(id);
    else useServerStore.setState({ activeChannelId: id, expandedChatMode: false } as never);
  },

  /** Whether a user holds a role permission on a server: its owner holds every one. */
  hasRight(userId: string | undefined, serverId: string | null, key: string): boolean {
    if (!userId || !serverId) return false;
    const server = (view().servers ?? []).find((s) => s.id === serverId);
    if (server?.ownerId === userId) return true;
    if (serverId !== voiceServerView.activeServerId()) return false;
    const member = voiceServerView.findMember(userId);
    return (member?.roles ?? []).some((role) => role.permissions?.[key] === true);
  },
};

/** A member's shown name: nickname, display name, user name, else "User". */
export function memberName(member: VoiceViewMember): string {
  return member.nickname || member.user?.displayName || member.user?.username || 'User';
}

const NO_MEMBERS: VoiceViewMember[] = [];
const NO_CHANNELS: VoiceViewChannel[] = [];
const NO_LISTS: Record<string, string[]> = {};

/** The open server's members, kept current. */
export function useVoiceMembers(): VoiceViewMember[] {
  return useServerStore((s) => (s as unknown as View).members ?? NO_MEMBERS);
}

/** The open server's channels, kept current. */
export function useVoiceChannels(): VoiceViewChannel[] {
  return useServerStore((s) => (s as unknown as View).channels ?? NO_CHANNELS);
}

/** Channel id → user ids of the voice channels, kept current. */
export function useVoiceChannelParticipants(): Record<string, string[]> {
  return useServerStore((s) => (s as unknown as View).voiceChannelParticipants ?? NO_LISTS);
}

/** A participant's shown name and avatar: the member record's, else the room's name. */
export function shownParticipant(
  members: readonly VoiceViewMember[],
  identity: string,
  roomName?: string,
): { name: string; avatarUrl: string | null; member: VoiceViewMember | undefined } {
  const member = members.find((m) => m.userId === identity || m.user?.id === identity);
  if (member)
    return { name: memberName(member), avatarUrl: member.user?.avatarUrl ?? null, member };
  return { name: roomName || identity.slice(0, 8), avatarUrl: null, member: undefined };
}
