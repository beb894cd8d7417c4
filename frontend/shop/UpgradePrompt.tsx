export function UpgradePrompt() {
  return null;
}
