/**
 * The session's hold on the realtime connection. The realtime area binds its socket module here;
 * until it does, nothing is connected and these calls do nothing.
 */
export interface RealtimeLink {
  /** Opens (or restarts) the connection with the stored token. */
  connect(): void;
  /** Ends the connection, if there is one. */
  disconnect(): void;
  /** Gives an existing connection the token for its next handshake. */
  setAuthToken(token: string): void;
}

const idle: RealtimeLink = {
  connect: () => {},
  disconnect: () => {},
  setAuthToken: () => {},
};

let link: RealtimeLink = idle;

export function bindRealtime(next: RealtimeLink): () => void {
  link = next;
  return () => {
    if (link === next) link = idle;
  };
}

export const realtime: RealtimeLink = {
  connect: () => link.connect(),
  disconnect: () => link.disconnect(),
  setAuthToken: (token) => link.setAuthToken(token),
};
