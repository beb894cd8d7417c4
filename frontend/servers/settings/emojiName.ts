/** The name an emoji upload takes: the typed name, else the file name without its last extension. */
export function emojiUploadName(typed: string, fileName: string): string {
  const name = typed.trim();
  if (name) return name;
  const dot = fileName.lastIndexOf('.');
  return (dot > 0 ? fileName.slice(0, dot) : fileName).trim();
}
