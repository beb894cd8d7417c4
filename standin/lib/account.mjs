// The account holder's own requests: data exports (one a day) and deletion
// requests, which run 30 days and end with the holder's next sign-in.
import { authState, onSignIn } from './auth-state.mjs';
import { dmState } from './dms.mjs';
import { friendsOf } from './friends.mjs';
import { messageState } from './messages.mjs';
import { serverState, serversOf } from './servers.mjs';
import { onReset } from './testing.mjs';
import { publicUser } from './users.mjs';

const DAY_MS = 24 * 60 * 60 * 1000;
export const EXPORT_INTERVAL_MS = DAY_MS;
export const DELETION_DELAY_MS = 30 * DAY_MS;

function freshArea() {
  return {
    lastExport: new Map(), // userId -> epoch ms of the last export
    deletions: new Map(), // userId -> { requestedAt, deleteAt }
  };
}

export function accountState(state) {
  if (!state.accountArea) {
    state.accountArea = freshArea();
    onReset(state, () => Object.assign(state.accountArea, freshArea()));
    // Signing in while a deletion waits takes the request back.
    onSignIn(authState(state), (userId) => state.accountArea.deletions.delete(userId));
  }
  return state.accountArea;
}

/** True when the user may take an export now; notes the time when so. */
export function takeExportTurn(state, userId, now = Date.now()) {
  const area = accountState(state);
  const last = area.lastExport.get(userId);
  if (last !== undefined && now - last < EXPORT_INTERVAL_MS) return false;
  area.lastExport.set(userId, now);
  return true;
}

export function scheduleDeletion(state, userId, now = Date.now()) {
  const entry = {
    requestedAt: new Date(now).toISOString(),
    deleteAt: new Date(now + DELETION_DELAY_MS).toISOString(),
  };
  accountState(state).deletions.set(userId, entry);
  return entry;
}

export const deletionOf = (state, userId) => accountState(state).deletions.get(userId) ?? null;

/**
 * Everything the stand-in keeps of one user, as the user may read it: the account record,
 * the sign-in sessions (devices and times, never a token), servers, friends and the
 * messages the user wrote. No password hash, token or code is part of it.
 */
export function exportOf(state, user) {
  const auth = authState(state);
  const servers = serverState(state);
  const sessions = [...auth.sessions.values()]
    .filter((s) => s.userId === user.id)
    .map(({ id, deviceInfo, ipAddress, lastUsedAt }) => ({ id, deviceInfo, ipAddress, lastUsedAt }));
  const messages = [...messageState(state).byId.values()]
    .filter((m) => m.userId === user.id)
    .map(({ id, channelId, content, createdAt }) => ({ id, channelId, content, createdAt }));
  const directMessages = [];
  for (const [channelId, list] of dmState(state).messages) {
    for (const m of list) {
      if (m.userId === user.id) {
        directMessages.push({ id: m.id, dmChannelId: channelId, content: m.content, createdAt: m.createdAt });
      }
    }
  }
  return {
    exportedAt: new Date().toISOString(),
    account: { ...publicUser(user), createdAt: user.createdAt ?? null },
    sessions,
    servers: serversOf(state, user.id).map((id) => {
      const server = servers.servers.get(id);
      return { id, name: server?.name ?? null, owner: server?.ownerId === user.id };
    }),
    friends: friendsOf(state, user.id),
    messages,
    directMessages,
    deletionRequest: deletionOf(state, user.id),
  };
}
