import { webAddress } from '../../shell/links/webAddress';
import { resolveCdnUrl } from '../../shell/media/resolveCdnUrl';

const HAS_SCHEME = /^[a-z][a-z0-9+.-]*:/i;

/**
 * The CSS image of a server's own background: a web address or a media path of the API, as a
 * quoted and escaped `url("…")`; any other address gives none.
 */
export function backgroundImage(address: string | null | undefined): string | undefined {
  if (!address) return undefined;
  if (HAS_SCHEME.test(address) && !webAddress(address)) return undefined;
  const resolved = webAddress(resolveCdnUrl(address));
  if (!resolved) return undefined;
  return `url("${resolved.replace(/["\\]/g, '\\$&').replace(/[\n\r\f]/g, '')}")`;
}
