import type { ServerEvent } from './events';

/** A handler receives whatever the server sent; it checks the fields it reads. */
export type SocketHandler = (payload: unknown) => unknown;
export type SocketHandlers = Partial<Record<ServerEvent, SocketHandler>>;

/** The realtime area's own handlers (the notification signals) run before every other area's. */
export const REALTIME_AREA = 'realtime';

const areas = new Map<string, SocketHandlers>();

const inOrder = (): SocketHandlers[] => socketAreas().map(([, handlers]) => handlers);

/**
 * Adds an area's handlers to the server events the hook binds. The app's composition registers
 * every area once (registering again replaces its set); handlers of several areas for one event
 * run in registration order, the realtime area's first. Answers the removal.
 */
export function registerSocketHandlers(area: string, handlers: SocketHandlers): () => void {
  areas.set(area, handlers);
  return () => {
    if (areas.get(area) === handlers) areas.delete(area);
  };
}

/** The areas whose handlers are bound now, in the order they run. */
export function socketAreas(): Array<[string, SocketHandlers]> {
  const own = areas.get(REALTIME_AREA);
  const others = [...areas].filter(([area]) => area !== REALTIME_AREA);
  return own ? [[REALTIME_AREA, own], ...others] : others;
}

/**
 * Runs every area's handler of one event with the payload. A handler that throws (a record the
 * stores do not hold, a half-filled payload) stops neither the others nor the connection; an
 * asynchronous one has its failure swallowed.
 */
export function dispatchSocketEvent(event: ServerEvent, payload: unknown): void {
  for (const handlers of inOrder()) {
    const handler = handlers[event];
    if (!handler) continue;
    try {
      const result = handler(payload);
      if (result instanceof Promise) result.catch(() => {});
    } catch {
      /* a missing record never breaks the event stream */
    }
  }
}
