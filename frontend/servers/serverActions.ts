import { useMessageStore } from '../chat/useMessageStore';
import { voiceService } from '../voice/voiceService';
import { inviteService } from './inviteService';
import { forgetServer } from './serverRemoval';
import { serverService } from './serverService';
import type { Server } from './types';
import { useServerStore, type ServerList } from './useServerStore';

const store = () => useServerStore.getState();
const isSelected = (serverId: string) => store().activeServerId === serverId;

/** A list of user ids, or null for anything else. */
export function userIdList(value: unknown): string[] | null {
  return Array.isArray(value) && value.every((id) => typeof id === 'string') ? value : null;
}

let listRead: { again: boolean } | null = null;

/** Reads the user's servers once: the answer replaces the list, and what it lacks is forgotten. */
async function readServerList(): Promise<void> {
  const before = new Set(store().servers.map((s) => s.id));
  const list = await serverService.getMyServers();
  const held = new Set(store().servers.map((s) => s.id));
  const listed = new Set(list.map((s) => s.id));
  // Left or removed while the read ran: the answer comes too late to bring it back.
  const answered = list.filter((s) => !before.has(s.id) || held.has(s.id));
  // Joined or made while the read ran: the answer comes too early to know it.
  const added = store().servers.filter((s) => !before.has(s.id) && !listed.has(s.id));
  for (const id of before) if (held.has(id) && !listed.has(id)) forgetServer(id);
  store().setServers([...answered, ...added]);
}

/**
 * The server list's step of the reconnect resync: read again, unless a read is running already
 * (the first connect comes while the list's first read is on its way).
 */
export function rereadServerList(): void {
  if (!listRead) void fetchServers();
}

/**
 * Loads the user's servers, at start and whenever the page may have missed a change of them
 * (another window joined, made or left one while no event said so); a failure keeps what the
 * store had. An ask while a read runs makes one more read after it.
 */
export async function fetchServers(): Promise<void> {
  if (listRead) {
    listRead.again = true;
    return;
  }
  const run = { again: false };
  listRead = run;
  try {
    do {
      run.again = false;
      try {
        await readServerList();
      } catch {
        /* the rail keeps its list */
      }
    } while (run.again);
  } finally {
    listRead = null;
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
    forgetServer(serverId);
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

/** Numbers the server loads: only the newest one writes into the store. */
let newestLoad = 0;

/**
 * Runs one load step; its failure ends only that step, and is recorded on the list while this is
 * still the newest load of the selected server. Answers whether its answer was kept.
 */
async function step<T>(
  load: () => Promise<T>,
  apply: (value: T) => void,
  current: () => boolean,
  list: ServerList,
): Promise<boolean> {
  try {
    const value = await load();
    if (!current()) return false;
    apply(value);
    return true;
  } catch {
    // The store keeps what it had, and the list says its load failed, with a way to try again.
    if (current()) store().failListLoad(list);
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
  // A load made again (a retry) supersedes the one before it, whose answers are then dropped.
  newestLoad += 1;
  const load = newestLoad;
  const current = () => load === newestLoad && isSelected(serverId);
  const categories = step(
    () => serverService.getCategories(serverId),
    (list) => store().setCategories(list),
    current,
    'categories',
  );
  const rest = (async () => {
    const members = await step(
      () => serverService.getMembers(serverId),
      (list) => store().setMembers(list),
      current,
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
      current,
      'channels',
    );
    await refreshVoiceParticipants(serverId);
    return members && channels;
  })();
  const [categoriesKept, restKept] = await Promise.all([categories, rest]);
  return categoriesKept && restKept;
}
