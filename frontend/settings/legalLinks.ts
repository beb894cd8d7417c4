import { invokeHost, isHostRuntime } from '../shell/host/host';

/** Where a link of a document leads: a page of the app, outside the app, or nowhere. */
export type LinkKind = 'app' | 'outside' | 'none';

export function linkKind(href: string | null | undefined): LinkKind {
  if (!href) return 'none';
  if (href.startsWith('/') && !href.startsWith('//') && !href.startsWith('/\\')) return 'app';
  try {
    const { protocol } = new URL(href);
    return protocol === 'http:' || protocol === 'https:' || protocol === 'mailto:'
      ? 'outside'
      : 'none';
  } catch {
    return 'none';
  }
}

/**
 * Opens an address outside the app: in the host through the desktop's opener (the host has a
 * single window and opens no other), in a browser in a new tab without opener or referrer.
 */
export function openOutside(href: string): void {
  if (linkKind(href) !== 'outside') return;
  if (isHostRuntime) {
    invokeHost('plugin:opener|open_url', { url: href }).catch(() => undefined);
    return;
  }
  window.open(href, '_blank', 'noopener,noreferrer');
}
