export function PlayerSearchTab() {
  return null;
}
