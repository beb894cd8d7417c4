// Accounts users link to their profile (GET /users/me/connections): one record
// per platform and user, as the API answers them.
import { randomUUID } from 'node:crypto';
import { onReset } from './testing.mjs';

/** userId → list of connection records; created on first use and reset with the stand-in. */
export function connectionState(state) {
  if (!state.connections) {
    state.connections = new Map();
    onReset(state, () => state.connections.clear());
  }
  return state.connections;
}

export const connectionsOf = (state, userId) => connectionState(state).get(userId) ?? [];

/** The user's connection of a platform, or undefined. */
export const connectionOf = (state, userId, platform) =>
  connectionsOf(state, userId).find((c) => c.platform === platform);

/** Links an account, replacing the user's earlier one of the same platform. */
export function setConnection(state, userId, fields) {
  const record = {
    id: `conn-${randomUUID()}`,
    platform: fields.platform,
    username: fields.username,
    verified: fields.verified ?? true,
    visible: fields.visible ?? true,
    profileUrl: fields.profileUrl ?? null,
    platformId: fields.platformId ?? null,
    metadata: fields.metadata ?? null,
  };
  const rest = connectionsOf(state, userId).filter((c) => c.platform !== record.platform);
  connectionState(state).set(userId, [...rest, record]);
  return record;
}

export function removeConnection(state, userId, platform) {
  connectionState(state).set(
    userId,
    connectionsOf(state, userId).filter((c) => c.platform !== platform),
  );
}
