/** The decorations a server has equipped, as the dashboard draws them. */
export interface ServerDecorations {
  background: { backgroundEffect?: string | null } | null;
  channelFrame: { frameEffect?: string | null } | null;
}

/**
 * Loads the server's equipped background and channel frame. Servers carry no equipped
 * decorations yet, so the answer is none of either.
 */
export async function getServerDecorations(_serverId: string): Promise<ServerDecorations> {
  return Promise.resolve({ background: null, channelFrame: null });
}
