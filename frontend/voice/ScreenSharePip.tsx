/** Picture-in-picture of a screen share while the voice view is not shown. */
export function ScreenSharePip() {
  return null;
}
