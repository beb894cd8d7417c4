const PANEL_LESS = ['/profile', '/orbels', '/shop', '/legal'];

/** Pages that take the whole width: no right panel, and never the voice room view. */
export function hidesRightPanel(pathname: string): boolean {
  return PANEL_LESS.some((prefix) => pathname.startsWith(prefix));
}
