import { invokeHost, openHostChannel, type DownloadEvent, type UpdateInfo } from '../host/host';

async function withProgress(
  onEvent: (event: DownloadEvent) => void,
  run: (channel: ReturnType<typeof openHostChannel>) => Promise<unknown>,
): Promise<void> {
  const channel = openHostChannel((message) => onEvent(message as DownloadEvent));
  try {
    await run(channel);
  } finally {
    channel.close();
  }
}

/** The host calls of the update road. Only for the host (`isHostRuntime`). */
export const updaterHost = {
  version: (): Promise<string> => invokeHost('plugin:app|version'),
  check: (): Promise<UpdateInfo | null> => invokeHost('plugin:updater|check'),
  /** Downloads the last checked update; the host keeps the verified bytes for `install`. */
  download: (onEvent: (event: DownloadEvent) => void): Promise<void> =>
    withProgress(onEvent, (channel) => invokeHost('plugin:updater|download', { onEvent: channel })),
  install: async (): Promise<void> => {
    await invokeHost('plugin:updater|install', {});
  },
  downloadAndInstall: (onEvent: (event: DownloadEvent) => void): Promise<void> =>
    withProgress(onEvent, (channel) =>
      invokeHost('plugin:updater|download_and_install', { onEvent: channel }),
    ),
  restart: async (): Promise<void> => {
    await invokeHost('plugin:process|restart');
  },
  setUpdating: async (updating: boolean): Promise<void> => {
    await invokeHost('set_updating', { updating });
  },
};

/** The text of a failed host call; empty when it carries none. */
export function failureText(error: unknown): string {
  if (error instanceof Error) return error.message;
  return typeof error === 'string' ? error : '';
}
