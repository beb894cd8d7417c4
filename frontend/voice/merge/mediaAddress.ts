import { settings } from '../../shell/config';
import { MEDIA_SERVER_URL } from '../mediaServer';

const originOf = (address: string): string | null => {
  try {
    const url = new URL(address);
    return url.host ? `${url.protocol}//${url.host}` : null;
  } catch {
    return null;
  }
};

/**
 * The media-server address to connect to when the server names one: used only when it is on
 * the configured media server or on a host of the `mediaHosts` setting; anything else is
 * replaced by the configured media server, so no room token goes where a message says.
 */
export function allowedMediaAddress(
  address: unknown,
  allowed: { mediaUrl: string; mediaHosts: readonly string[] } = settings,
): string {
  const fallback = allowed.mediaUrl === settings.mediaUrl ? MEDIA_SERVER_URL : allowed.mediaUrl;
  if (typeof address !== 'string') return fallback;
  const origin = originOf(address);
  if (!origin) return fallback;
  const origins = [allowed.mediaUrl, ...allowed.mediaHosts].map(originOf);
  return origins.includes(origin) ? address : fallback;
}
