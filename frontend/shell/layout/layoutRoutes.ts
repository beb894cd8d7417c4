const PANEL_LESS = ['/profile', '/orbels', '/shop', '/legal'];

/** Pages that take the whole width: no right panel, and never the voice room view. */
export function hidesRightPanel(pathname: string): boolean {
  return PANEL_LESS.some((prefix) => pathname.startsWith(prefix));
}

/** Pages of their own beside the panel (team finding, a conversation): never the voice view. */
const BESIDE_CHANNELS = ['/lfg', '/dm'];

/** Pages where the open channel shows, and so the voice view of the channel one is in. */
export function showsChannels(pathname: string): boolean {
  return !hidesRightPanel(pathname) && !BESIDE_CHANNELS.some((p) => pathname.startsWith(p));
}
