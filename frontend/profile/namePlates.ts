/** The plate effect a name plate's style names, when it is a known one; none are known yet. */
export function getPlateType(_styleConfig: unknown): string | null {
  return null;
}
