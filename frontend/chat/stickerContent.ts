/** The sticker of a "STICKER" message's JSON content, or undefined when it is not one. */
export function stickerOf(content: string): { imageUrl: string; name?: string } | undefined {
  try {
    const parsed: unknown = JSON.parse(content);
    if (typeof parsed !== 'object' || parsed === null) return undefined;
    const { imageUrl, name } = parsed as { imageUrl?: unknown; name?: unknown };
    if (typeof imageUrl !== 'string' || imageUrl === '') return undefined;
    return { imageUrl, name: typeof name === 'string' ? name : undefined };
  } catch {
    return undefined;
  }
}
