import { api } from '../session/api';
import type { LinkPreviewData } from './types';

/**
 * Every address's preview for the page's life: the preview, or null for an address that has
 * none (also after a failed request). One request per address, however many messages show it.
 */
const cache = new Map<string, LinkPreviewData | null>();
const pending = new Map<string, Promise<LinkPreviewData | null>>();
/** Counts the sign-outs: an answer asked for by an earlier account is not kept. */
let account = 0;

const text = (value: unknown) => (typeof value === 'string' && value !== '' ? value : undefined);

/** The preview the cache holds: undefined when the address was never asked for. */
export const cachedPreview = (url: string): LinkPreviewData | null | undefined => cache.get(url);

/** The preview of an address, asked for at most once while the page lives. */
export function loadPreview(url: string): Promise<LinkPreviewData | null> {
  if (cache.has(url)) return Promise.resolve(cache.get(url) ?? null);
  const running = pending.get(url);
  if (running) return running;
  const asker = account;
  const request = api
    .get<Record<string, unknown>>('/channels/link-preview', { params: { url } })
    .then(({ data }) => {
      const preview: LinkPreviewData = {
        url,
        title: text(data?.title),
        description: text(data?.description),
        image: text(data?.image),
        favicon: text(data?.favicon),
        siteName: text(data?.siteName),
      };
      return preview.title || preview.description || preview.image ? preview : null;
    })
    .catch(() => null)
    .then((preview) => {
      if (asker === account) {
        cache.set(url, preview);
        pending.delete(url);
      }
      return preview;
    });
  pending.set(url, request);
  return request;
}

/**
 * Sign-out: the addresses the account looked at, and answers it got (a refusal as it signed out
 * included), are not the next account's.
 */
export function forgetLinkPreviews(): void {
  cache.clear();
  pending.clear();
  account += 1;
}
