import { settings } from '../../shell/config';

/** The outside payment page's origin; a checkout address on any other is never opened. */
export const CHECKOUT_ORIGIN = new URL(settings.checkoutOrigin).origin;

/**
 * The checkout address to open: an absolute http(s) address on the payment page's origin, with
 * no credentials in it. Anything else (relative, another origin, another scheme) gives null.
 */
export function checkoutAddress(value: unknown, origin: string = CHECKOUT_ORIGIN): string | null {
  if (typeof value !== 'string' || value.trim() !== value || value === '') return null;
  let url: URL;
  try {
    url = new URL(value);
  } catch {
    return null;
  }
  if (url.protocol !== 'https:' && url.protocol !== 'http:') return null;
  if (url.username !== '' || url.password !== '') return null;
  return url.origin === origin ? url.href : null;
}
