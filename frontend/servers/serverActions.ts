import { useMessageStore } from '../chat/useMessageStore';
import { voiceService } from '../voice/voiceService';
import { inviteService } from './inviteService';
import { serverService } from './serverService';
import type { Server } from './types';
import { useServerStore } from './useServerStore';

const store = () => useServerStore.getState();
const isSelected = (serverId: string) => store().activeServerId === serverId;

/** A list of user ids, or null for anything else. */
export function userIdList(value: unknown): string[] | null {
  return Array.isArray(value) && value.every((id) => typeof id === 'string') ? value : null;
}

/** Loads the user's servers; a failure keeps what the store had. */
export async function fetchServers(): Promise<void> {
  try {
    store().setServers(await serverService.getMyServers());
  } catch {
    /* the rail keeps its list */
  }
}

/** Creates a server and adds it to the list (not selected); null when the API refused. */
export async function createServer(
  name: string,
  description: string,
  isPublic: boolean,
): Promise<Server | null> {
  try {
    const server = await serverService.createServer({ name, description, isPublic });
    store().addServer(server);
    return server;
  } catch {
    return null;
  }
}

/** Joins by invite code, selects the server and closes the open direct message; null on failure. */
export async function joinServer(code: string): Promise<Server | null> {
  try {
    const server = await inviteService.joinByInvite(code);
    store().addServer(server);
    store().setActiveServer(server.id);
    useMessageStore.getState().setActiveDmChannel(null);
    return server;
  } catch {
    return null;
  }
}

export async function leaveServer(serverId: string): Promise<void> {
  try {
    await serverService.leaveServer(serverId);
    store().removeServer(serverId);
  } catch {
    /* the server stays listed */
  }
}

/**
 * Loads who is in each voice and video channel of a server (the selected one by default). An
 * answer for a server that is no longer selected is dropped.
 */
export async function refreshVoiceParticipants(
  serverId: string | null = store().activeServerId,
): Promise<void> {
  if (!serverId) return;
  try {
    const all = await voiceService.getAllParticipants(serverId);
    if (!isSelected(serverId) || typeof all !== 'object' || all === null) return;
    for (const [channelId, value] of Object.entries(all)) {
      const userIds = userIdList(value);
      if (userIds) store().setVoiceChannelParticipants(channelId, userIds);
    }
  } catch {
    /* the channels keep their last known occupants */
  }
}

/**
 * Runs one load step; its failure ends only that step (and the list's loading state, when the
 * server is still selected). Answers whether its answer was kept.
 */
async function step<T>(
  load: () => Promise<T>,
  apply: (value: T) => void,
  serverId: string,
  list?: 'channels' | 'members',
): Promise<boolean> {
  try {
    const value = await load();
    if (!isSelected(serverId)) return false;
    apply(value);
    return true;
  } catch {
    // Swallowed: the store keeps what it had, and shows it for what it is.
    if (list && isSelected(serverId)) store().endListLoading(list);
    return false;
  }
}

/**
 * Loads a newly selected server: its categories, and at the same time its members, then its
 * channels (selecting the first text channel when none is selected), then who is in voice.
 * Every answer that arrives after another server was selected is dropped. Answers whether all
 * three lists arrived and were kept: a load cut short by another selection, or one whose list
 * failed, leaves the server to be loaded again when it is next selected.
 */
export async function loadSelectedServer(serverId: string): Promise<boolean> {
  const categories = step(
    () => serverService.getCategories(serverId),
    (list) => store().setCategories(list),
    serverId,
  );
  const rest = (async () => {
    const members = await step(
      () => serverService.getMembers(serverId),
      (list) => store().setMembers(list),
      serverId,
      'members',
    );
    const channels = await step(
      () => serverService.getChannels(serverId),
      (list) => {
        store().setChannels(list);
        if (store().activeChannelId === null) {
          const firstText = list.find((channel) => channel.type === 'TEXT');
          if (firstText) store().setActiveChannel(firstText.id);
        }
      },
      serverId,
      'channels',
    );
    await refreshVoiceParticipants(serverId);
    return members && channels;
  })();
  const [categoriesKept, restKept] = await Promise.all([categories, rest]);
  return categoriesKept && restKept;
}
