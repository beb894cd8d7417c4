import type { Server } from './types';

/**
 * The rail's order: the servers named by the stored order first, in that order (ids of servers
 * the user no longer has are skipped), then every other server in store order. Without a stored
 * order the store order stands.
 */
export function railOrder<T extends Pick<Server, 'id'>>(
  servers: T[],
  stored: readonly string[],
): T[] {
  if (stored.length === 0) return servers;
  const byId = new Map(servers.map((server) => [server.id, server]));
  const first = [...new Set(stored)]
    .map((id) => byId.get(id))
    .filter((server): server is T => !!server);
  const named = new Set(first.map((server) => server.id));
  return [...first, ...servers.filter((server) => !named.has(server.id))];
}

/**
 * The id list after a drop: the dragged id moved to the target's index. A drop on itself or
 * outside any icon changes nothing (null).
 */
export function movedOrder(
  ids: readonly string[],
  dragged: string,
  target: string | null,
): string[] | null {
  if (!target || target === dragged) return null;
  const from = ids.indexOf(dragged);
  const to = ids.indexOf(target);
  if (from < 0 || to < 0) return null;
  const next = [...ids];
  next.splice(from, 1);
  next.splice(to, 0, dragged);
  return next;
}
