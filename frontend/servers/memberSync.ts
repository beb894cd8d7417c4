import { liveStatusMark, statusesSince } from '../realtime/liveStatuses';
import { useAuthStore } from '../session/useAuthStore';
import { serverLeft, type RemovalReason } from './serverRemoval';
import { serverService } from './serverService';
import type { ServerMember } from './types';
import { useServerStore } from './useServerStore';

// Keeps the member lists this client holds in step with who belongs to each server: joins and
// removals that the server announces, a kick or ban made here, and users who show up in a voice
// channel or a message of the open server without being listed.

const store = () => useServerStore.getState();
const ownId = () => useAuthStore.getState().user?.id;

/** The server's members as this client holds them (the open list or its cache), if at all. */
function heldMembers(serverId: string): ServerMember[] | undefined {
  const s = store();
  return s.activeServerId === serverId ? s.members : s.membersCache[serverId];
}

const lists = (members: ServerMember[] | undefined, userId: string) =>
  !!members?.some((m) => m.userId === userId);

function setCount(serverId: string, count: (held: number) => number): void {
  const server = store().servers.find((s) => s.id === serverId);
  if (server)
    store().updateServer(serverId, { memberCount: Math.max(0, count(server.memberCount)) });
}

const reading = new Map<string, { again: boolean }>();
/** Counts the sign-outs: a read begun for an earlier account keeps nothing it answers. */
let account = 0;

/**
 * Reads a server's members again into wherever this client holds that list, and its member count
 * follows. An ask while a read runs makes one more read after it; a failed read keeps the list.
 */
export async function reloadMembers(serverId: string): Promise<void> {
  const running = reading.get(serverId);
  if (running) {
    running.again = true;
    return;
  }
  const run = { again: false };
  const reader = account;
  reading.set(serverId, run);
  try {
    do {
      run.again = false;
      try {
        const mark = liveStatusMark();
        const members = await serverService.getMembers(serverId);
        if (reader !== account) return;
        if (heldMembers(serverId) === undefined) continue;
        store().updateServerMembers(serverId, () => members);
        setCount(serverId, () => members.length);
        // A status that arrived while the list was read is newer than the answer.
        for (const [userId, status] of statusesSince(mark))
          store().updateMemberStatus(userId, status);
      } catch {
        /* the list stays as it was */
      }
    } while (run.again);
  } finally {
    if (reading.get(serverId) === run) reading.delete(serverId);
  }
}

/**
 * The members' step of the reconnect resync: every member list this client holds (the open
 * server's and the cached ones) is read again, statuses and counts with it, one after another.
 */
export async function reloadHeldMemberLists(): Promise<void> {
  const s = store();
  const held = new Set(Object.keys(s.membersCache));
  if (s.activeServerId) held.add(s.activeServerId);
  for (const serverId of held) await reloadMembers(serverId);
}

/**
 * Takes a member out of the list this client holds of the server (a kick or ban made here, or
 * one the server announced), and the count follows the list.
 */
export function removeMember(serverId: string, userId: string): void {
  if (!lists(heldMembers(serverId), userId)) return;
  store().updateServerMembers(serverId, (list) => list.filter((m) => m.userId !== userId));
  setCount(serverId, () => heldMembers(serverId)?.length ?? 0);
}

const fetching = new Set<string>();

/**
 * The user is now in a server (joined or made in another window, or here, where the answer may
 * come first): one that the rail lacks is read and added.
 */
async function ownJoin(serverId: string): Promise<void> {
  if (fetching.has(serverId) || store().servers.some((s) => s.id === serverId)) return;
  const reader = account;
  fetching.add(serverId);
  try {
    const server = await serverService.getServer(serverId);
    if (reader === account) store().addServer(server);
  } catch {
    /* the next read of the list brings it */
  } finally {
    fetching.delete(serverId);
  }
}

/**
 * Someone joined a server: listed as soon as the members are read again where this client holds
 * them; else only the count rises. The own join puts the server on the rail.
 */
export function memberJoined(serverId: string, userId: string): void {
  if (userId === ownId()) {
    void ownJoin(serverId);
    return;
  }
  const held = heldMembers(serverId);
  if (held === undefined) setCount(serverId, (count) => count + 1);
  else if (!lists(held, userId)) void reloadMembers(serverId);
}

/**
 * Someone left or was removed: gone from the held list, else only the count drops; when it is the
 * signed-in user, nothing of the server stays shown and a removal is told.
 */
export function memberLeft(serverId: string, userId: string, reason?: RemovalReason): void {
  if (userId === ownId()) serverLeft(serverId, reason);
  else if (heldMembers(serverId) === undefined) setCount(serverId, (count) => count - 1);
  else removeMember(serverId, userId);
}

// Users already looked for per server, so that one who stays unlisted is asked about only once.
const asked = new Map<string, Set<string>>();

/**
 * A user seen in a channel (in voice or as a message's author): when the channel is one of the
 * open server's and the user is not among its members, the members are read again.
 */
export function noticeUser(channelId: string, userId: string): void {
  const s = store();
  const serverId = s.activeServerId;
  if (!serverId || !s.channels.some((c) => c.id === channelId) || lists(s.members, userId)) return;
  const seen = asked.get(serverId) ?? new Set<string>();
  if (seen.has(userId)) return;
  asked.set(serverId, seen.add(userId));
  void reloadMembers(serverId);
}

/**
 * Sign-out: whom each server was asked about and the reads under way belong to the account that
 * leaves; the next account asks afresh, and an answer still on its way is dropped.
 */
export function forgetMemberSync(): void {
  asked.clear();
  reading.clear();
  fetching.clear();
  account += 1;
}
