export function ScreenShareNotifier() {
  return null;
}
