/** The bridge object the host injects into every page of its web view before any page script runs. */
export interface BrivanIpc {
  label: string;
  invoke(cmd: string, args?: Record<string, unknown> | ArrayBuffer): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): () => void;
  channel(onMessage: (message: unknown) => void): HostChannel;
}

export interface HostChannel {
  id: number;
  close(): void;
  toJSON(): unknown;
}

declare global {
  interface Window {
    __BRIVAN_IPC__?: BrivanIpc;
  }
}

/** True inside the desktop host; fixed when this module loads. */
export const isHostRuntime = typeof window !== 'undefined' && !!window.__BRIVAN_IPC__;
