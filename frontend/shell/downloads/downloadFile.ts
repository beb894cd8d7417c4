import { webAddress } from '../links/webAddress';

const REVOKE_AFTER_MS = 60_000;

/**
 * Saves a file of the content host under the given name. The file is fetched into a blob and
 * handed to the engine as a download, so a browser saves it and the host writes it into the
 * download folder (never over an existing file), instead of navigating to it.
 */
export async function downloadFile(address: string, name: string): Promise<void> {
  const url = webAddress(address) ?? (address.startsWith('blob:') ? address : undefined);
  if (!url) throw new Error('Only web and blob addresses can be downloaded');
  let href = url;
  let made = false;
  if (!url.startsWith('blob:')) {
    const response = await fetch(url, { credentials: 'omit', referrerPolicy: 'no-referrer' });
    if (!response.ok) throw new Error(`The file could not be fetched (${response.status})`);
    href = URL.createObjectURL(await response.blob());
    made = true;
  }
  const link = document.createElement('a');
  link.href = href;
  link.download = name.trim() || 'download';
  link.rel = 'noopener';
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
  if (made) setTimeout(() => URL.revokeObjectURL(href), REVOKE_AFTER_MS);
}
