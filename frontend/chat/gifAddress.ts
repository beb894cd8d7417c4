import { settings } from '../shell/config';
import { webAddress } from './safeUrl';

const PROVIDER_DOMAINS = settings.gifProviderDomains.map((d) => d.toLowerCase());

/**
 * True for a text that is only a GIF's address: no white space, a web address whose host name
 * holds a GIF provider's domain or whose path ends with ".gif".
 */
export function isGifAddress(
  content: string,
  domains: readonly string[] = PROVIDER_DOMAINS,
): boolean {
  const text = content.trim();
  if (text === '' || /\s/.test(text)) return false;
  const address = webAddress(text);
  if (!address) return false;
  const url = new URL(address);
  const host = url.hostname.toLowerCase();
  return domains.some((d) => host.includes(d)) || url.pathname.toLowerCase().endsWith('.gif');
}
