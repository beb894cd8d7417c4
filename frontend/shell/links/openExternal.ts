import type { MouseEvent } from 'react';
import { invokeHost, isHostRuntime } from '../host/host';
import { webAddress } from './webAddress';

/**
 * Opens a web address outside the app: in the host through the system's opener (the app has one
 * window), in a browser in a new tab that gets neither an opener nor a referrer. Any other kind
 * of address is not opened at all.
 */
export function openExternalUrl(address: string): void {
  const url = webAddress(address);
  if (!url) return;
  if (isHostRuntime) {
    invokeHost('plugin:opener|open_url', { url }).catch(() => undefined);
    return;
  }
  window.open(url, '_blank', 'noopener,noreferrer');
}

/**
 * The click of a link that leaves the app: the host opens it through the opener; a browser
 * follows the link itself (it has target "_blank" and rel "noopener noreferrer").
 */
export function followExternalLink(event: MouseEvent<HTMLAnchorElement>, address: string): void {
  event.stopPropagation();
  if (!isHostRuntime) return;
  event.preventDefault();
  openExternalUrl(address);
}
