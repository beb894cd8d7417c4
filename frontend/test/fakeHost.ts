import type { BrivanIpc } from '../shell/host/host';

export interface FakeHostCall {
  cmd: string;
  args: unknown;
}

type Handler = (args: unknown) => unknown;

/**
 * Puts a fake host bridge on window. Modules that read `isHostRuntime` must be imported after
 * this (vi.resetModules + dynamic import). Unknown commands answer null; a handler that throws
 * makes the command reject with the thrown text, as the host does.
 */
export function installFakeHost(handlers: Record<string, Handler> = {}) {
  const calls: FakeHostCall[] = [];
  const listeners = new Map<string, Set<(payload: unknown) => void>>();
  let nextChannel = 1;
  const ipc: BrivanIpc = {
    label: 'main',
    invoke: (cmd, args) => {
      calls.push({ cmd, args });
      const handler = handlers[cmd];
      try {
        return Promise.resolve(handler ? handler(args) : null);
      } catch (error) {
        // The host rejects with its error text, not an Error object.
        // eslint-disable-next-line @typescript-eslint/prefer-promise-reject-errors
        return Promise.reject(error instanceof Error ? error.message : String(error));
      }
    },
    listen: (event, handler) => {
      const set = listeners.get(event) ?? new Set();
      set.add(handler);
      listeners.set(event, set);
      return () => set.delete(handler);
    },
    channel: () => {
      const id = nextChannel++;
      return { id, close: () => {}, toJSON: () => `__CHANNEL__:${id}` };
    },
  };
  window.__BRIVAN_IPC__ = ipc;
  return {
    ipc,
    calls,
    commands: () => calls.map((c) => c.cmd),
    emit: (event: string, payload: unknown) => listeners.get(event)?.forEach((h) => h(payload)),
  };
}
