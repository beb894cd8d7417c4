import { webAddress } from '../shell/links/webAddress';
import { resolveCdnUrl } from '../shell/media/resolveCdnUrl';

export { webAddress };

const OWN_DATA_IMAGE = /^data:image\/(png|jpeg|gif|webp);base64,[A-Za-z0-9+/=]*$/;

/**
 * A picture address the page itself made: a blob of this page's origin or a base64 data image
 * of a plain picture type. Anything else that calls itself blob or data counts for nothing.
 */
export function ownImageAddress(text: string | null | undefined): string | undefined {
  if (!text) return undefined;
  if (text.startsWith('blob:')) {
    try {
      return new URL(text.slice(5)).origin === window.location.origin ? text : undefined;
    } catch {
      return undefined;
    }
  }
  return OWN_DATA_IMAGE.test(text) ? text : undefined;
}

/**
 * Where to load a stored media path or address from, or undefined when the result is neither a
 * web address nor a picture the page made (a "javascript:" text, a file path of the machine).
 */
export function mediaAddress(path: string | null | undefined): string | undefined {
  const resolved = resolveCdnUrl(path);
  return webAddress(resolved) ?? ownImageAddress(resolved);
}
