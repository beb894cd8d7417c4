/** The bridge object the host injects into every page of its web view before any page script runs. */
export interface BrivanIpc {
  /** The label of the window the page runs in; always "main". */
  label: string;
  /** Runs a command; rejects with the host's error text. */
  invoke(cmd: string, args?: Record<string, unknown> | ArrayBuffer): Promise<unknown>;
  /** Subscribes to a host event; returns the unsubscribe function. */
  listen(event: string, handler: (payload: unknown) => void): () => void;
  /**
   * Opens a host-to-page message channel, passed to a command inside its arguments. With
   * `acknowledge: 'manual'` the page answers each message itself, once it is done with it.
   */
  channel(onMessage: (message: unknown) => void, options?: HostChannelOptions): HostChannel;
}

export interface HostChannel {
  id: number;
  close(): void;
  /**
   * Tells the host that one message is done with, so that it may send another (the host keeps
   * only a few on their way). Only a channel opened with `acknowledge: 'manual'` needs it.
   */
  acknowledge?(): void;
  toJSON(): unknown;
}

export interface HostChannelOptions {
  /** 'receipt' (the default): each message is acknowledged as it arrives. */
  acknowledge?: 'receipt' | 'manual';
}

declare global {
  interface Window {
    __BRIVAN_IPC__?: BrivanIpc;
  }
}

/** True inside the desktop host; fixed when this module loads. */
export const isHostRuntime = typeof window !== 'undefined' && !!window.__BRIVAN_IPC__;

export type WindowMode = 'medium' | 'full';

export interface LogicalSize {
  width: number;
  height: number;
}

export interface UpdateInfo {
  currentVersion: string;
  version: string;
  date?: string | null;
  body?: string | null;
}

/** The known game found running: its process as listed, and the game's name. */
export interface DetectedGame {
  process_name: string;
  game_name: string;
}

/** A screen or window the host can capture. */
export interface CaptureSource {
  id: number;
  name: string;
  sourceType: 'screen' | 'window';
  /** A PNG data URL, or the empty string. */
  thumbnail: string;
  width: number;
  height: number;
}

export type DownloadEvent =
  | { event: 'Started'; data: { contentLength?: number | null } }
  | { event: 'Progress'; data: { chunkLength?: number | null } }
  | { event: 'Finished'; data?: unknown };

/**
 * Every host command the front end calls, with its arguments and answer. Native commands go by
 * their bare names, facility operations by "plugin:<facility>|<operation>".
 */
export interface HostCommands {
  get_platform: { args: undefined; result: string };
  set_window_mode: { args: { mode: WindowMode }; result: null };
  set_updating: { args: { updating: boolean }; result: null };
  detect_running_games: { args: undefined; result: DetectedGame | null };
  get_autostart: { args: undefined; result: boolean };
  set_autostart: { args: { enabled: boolean }; result: null };
  get_capture_sources: { args: undefined; result: CaptureSource[] };
  start_capture: {
    args: {
      sourceId: number;
      sourceType: CaptureSource['sourceType'];
      fps: number;
      channel: HostChannel;
      /** The canvas's size: larger captures are scaled down to it before they are sent. */
      width?: number;
      height?: number;
    };
    result: null;
  };
  stop_capture: { args: undefined; result: null };
  'plugin:window|minimize': { args: undefined; result: null };
  'plugin:window|maximize': { args: undefined; result: null };
  'plugin:window|is_maximized': { args: undefined; result: boolean };
  'plugin:window|hide': { args: undefined; result: null };
  'plugin:window|close': { args: undefined; result: null };
  'plugin:window|start_dragging': { args: undefined; result: null };
  'plugin:window|set_decorations': { args: { value: boolean }; result: null };
  'plugin:window|set_resizable': { args: { value: boolean }; result: null };
  'plugin:window|set_min_size': { args: LogicalSize; result: null };
  'plugin:window|set_size': { args: LogicalSize; result: null };
  'plugin:window|center': { args: undefined; result: null };
  'plugin:app|version': { args: undefined; result: string };
  'plugin:updater|check': { args: undefined; result: UpdateInfo | null };
  'plugin:updater|download': { args: { onEvent: HostChannel }; result: null };
  'plugin:updater|install': { args: Record<string, unknown>; result: null };
  'plugin:updater|download_and_install': { args: { onEvent: HostChannel }; result: null };
  'plugin:process|restart': { args: undefined; result: null };
  'plugin:process|exit': { args: { code: number }; result: null };
  'plugin:opener|open_url': { args: { url: string }; result: null };
  'plugin:deep-link|get_current': { args: undefined; result: string[] | null };
}

export type HostCommand = keyof HostCommands;

type ArgsOf<C extends HostCommand> = HostCommands[C]['args'];

export class HostUnavailableError extends Error {
  constructor(command: string) {
    super(`"${command}" needs the desktop host`);
    this.name = 'HostUnavailableError';
  }
}

function bridge(command: string): BrivanIpc {
  const ipc = isHostRuntime ? window.__BRIVAN_IPC__ : undefined;
  if (!ipc) throw new HostUnavailableError(command);
  return ipc;
}

/**
 * Calls a host command. Outside the host nothing is sent and the promise rejects, so callers
 * check `isHostRuntime` first. A rejection from the host carries its error text as the message.
 */
export async function invokeHost<C extends HostCommand>(
  ...[command, args]: ArgsOf<C> extends undefined ? [command: C] : [command: C, args: ArgsOf<C>]
): Promise<HostCommands[C]['result']> {
  const ipc = bridge(command);
  try {
    return (await ipc.invoke(
      command,
      args as Record<string, unknown> | undefined,
    )) as HostCommands[C]['result'];
  } catch (error) {
    throw error instanceof Error ? error : new Error(String(error));
  }
}

/** Subscribes to a host event; outside the host it does nothing. */
export function listenHost(event: string, handler: (payload: unknown) => void): () => void {
  if (!isHostRuntime || !window.__BRIVAN_IPC__) return () => {};
  return window.__BRIVAN_IPC__.listen(event, handler);
}

/** Opens a message channel for a command that streams back to the page. */
export function openHostChannel(
  onMessage: (message: unknown) => void,
  options?: HostChannelOptions,
): HostChannel {
  return bridge('channel').channel(onMessage, options);
}

/** Window operations of the current window ("main"). */
export const hostWindow = {
  minimize: () => invokeHost('plugin:window|minimize'),
  maximize: () => invokeHost('plugin:window|maximize'),
  isMaximized: () => invokeHost('plugin:window|is_maximized'),
  hide: () => invokeHost('plugin:window|hide'),
  /** A close request, as the window manager's close makes: to the tray, or a quit without one. */
  close: () => invokeHost('plugin:window|close'),
  startDragging: () => invokeHost('plugin:window|start_dragging'),
  setDecorations: (value: boolean) => invokeHost('plugin:window|set_decorations', { value }),
  setResizable: (value: boolean) => invokeHost('plugin:window|set_resizable', { value }),
  setMinSize: (size: LogicalSize) => invokeHost('plugin:window|set_min_size', size),
  setSize: (size: LogicalSize) => invokeHost('plugin:window|set_size', size),
  center: () => invokeHost('plugin:window|center'),
  setMode: (mode: WindowMode) => invokeHost('set_window_mode', { mode }),
};

/** The host tells every page when the window's state changes: {"maximized": boolean}. */
export const WINDOW_STATE_EVENT = 'window-state-changed';

/** The maximised state a window-state event carries, or null for a payload without one. */
export function maximizedOf(payload: unknown): boolean | null {
  if (typeof payload !== 'object' || payload === null) return null;
  const maximized = (payload as { maximized?: unknown }).maximized;
  return typeof maximized === 'boolean' ? maximized : null;
}

export const SIGNED_OUT_WINDOW_SIZE: LogicalSize = { width: 580, height: 480 };

/** The signed-out window: frameless, fixed at the small size, centred. Each step waits for the last. */
export async function shrinkToSignInWindow(): Promise<void> {
  await hostWindow.setDecorations(false);
  await hostWindow.setResizable(false);
  await hostWindow.setMinSize(SIGNED_OUT_WINDOW_SIZE);
  await hostWindow.setSize(SIGNED_OUT_WINDOW_SIZE);
  await hostWindow.center();
}
