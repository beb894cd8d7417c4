import { CONTENT_URL } from '../config';

/**
 * The address to load a media path of the API from. Full web, blob and data addresses pass
 * unchanged; "/<storage>/<rest>" becomes "<content host>/<rest>"; any other path is appended
 * to the content host as it is.
 */
export function resolveCdnUrl(
  path: string | null | undefined,
  contentUrl: string = CONTENT_URL,
): string | undefined {
  if (!path) return undefined;
  if (/^https?:\/\//i.test(path) || path.startsWith('blob:') || path.startsWith('data:'))
    return path;
  const prefixed = /^\/[^/]+\/(.*)$/s.exec(path);
  return `${contentUrl}/${prefixed ? prefixed[1] : path}`;
}
