// Test support: a stand-in for the socket.io client's connection object.
type Listener = (...args: unknown[]) => void;

export class FakeSocket {
  connected = false;
  /** Connected or on its way there: the client library's own `active`. */
  active = true;
  auth: Record<string, unknown>;
  readonly options: Record<string, unknown>;
  readonly sent: Array<[string, ...unknown[]]> = [];
  connects = 0;
  private listeners = new Map<string, Listener[]>();

  constructor(options: Record<string, unknown>) {
    this.options = options;
    this.auth = { ...(options.auth as Record<string, unknown>) };
  }

  on(event: string, listener: Listener) {
    this.listeners.set(event, [...(this.listeners.get(event) ?? []), listener]);
    return this;
  }

  off(event: string, listener: Listener) {
    const list = this.listeners.get(event) ?? [];
    const at = list.indexOf(listener);
    if (at >= 0) list.splice(at, 1);
    return this;
  }

  count(event: string) {
    return this.listeners.get(event)?.length ?? 0;
  }

  /** What the connection sends. */
  emit(event: string, ...args: unknown[]) {
    this.sent.push([event, ...args]);
    return this;
  }

  /** A server event, or one of the connection's own ("connect", "disconnect", "connect_error"). */
  receive(event: string, ...args: unknown[]) {
    if (event === 'connect') this.connected = true;
    if (event === 'disconnect') {
      this.connected = false;
      // The service closing the connection itself ends the client's reconnecting too.
      if (args[0] === 'io server disconnect') this.active = false;
    }
    // A refused handshake ends the attempt; a failed transport leaves the client retrying.
    if (event === 'connect_error' && /Unauthorized|jwt/.test(String((args[0] as Error)?.message)))
      this.active = false;
    for (const listener of [...(this.listeners.get(event) ?? [])]) listener(...args);
  }

  connect() {
    this.connects += 1;
    this.active = true;
    return this;
  }

  disconnect() {
    this.connected = false;
    this.active = false;
    return this;
  }

  sentOf(event: string) {
    return this.sent.filter(([name]) => name === event);
  }
}

export const created: FakeSocket[] = [];

/** Replaces the client library's `io` in `vi.mock('socket.io-client', ...)`. */
export function fakeIo(_url: string, options: Record<string, unknown>) {
  const socket = new FakeSocket(options);
  created.push(socket);
  return socket;
}
