/** Thrown before any request when a value cannot stand as one segment of an API path. */
export class InvalidPathSegmentError extends Error {
  constructor(value: unknown) {
    super(`Not a usable path segment: ${JSON.stringify(String(value))}`);
    this.name = 'InvalidPathSegmentError';
  }
}

/**
 * One path segment of an API address. Every character that means something in a path or query
 * is encoded; an empty value, "." and ".." are refused, because the address parser would drop or
 * climb over them and send the request to another endpoint.
 */
export function pathSegment(value: string | number): string {
  const text = String(value);
  if (text === '' || text === '.' || text === '..') throw new InvalidPathSegmentError(value);
  return encodeURIComponent(text);
}

/**
 * Builds an API path with every interpolated value as one checked segment:
 * apiPath`/servers/${serverId}/channels/${channelId}`.
 */
export function apiPath(parts: TemplateStringsArray, ...values: Array<string | number>): string {
  let path = parts[0] ?? '';
  values.forEach((value, index) => {
    path += pathSegment(value) + (parts[index + 1] ?? '');
  });
  return path;
}
