export function ProfileModalHost() {
  return null;
}
