/** The picture types a server icon may have: the four the refusal text names. */
export const ICON_TYPES: readonly string[] = ['image/jpeg', 'image/png', 'image/webp', 'image/gif'];
export const ICON_MAX_BYTES = 5 * 1024 * 1024;

/** Why a file cannot be a server icon, as a text key, or null when it can. */
export function iconFileProblem(
  file: Pick<File, 'type' | 'size'>,
): 'settings.avatarTypeError' | 'settings.avatarSizeError' | null {
  if (!ICON_TYPES.includes(file.type)) return 'settings.avatarTypeError';
  if (file.size > ICON_MAX_BYTES) return 'settings.avatarSizeError';
  return null;
}
