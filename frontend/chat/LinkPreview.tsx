import { memo, useEffect, useState } from 'react';
import { ExternalLink } from '../shell/links/ExternalLink';
import { webAddress } from '../shell/links/webAddress';
import { cachedPreview, loadPreview } from './linkPreviewCache';
import { firstWebAddress } from './markdown';
import type { LinkPreviewData } from './types';

function Picture({ src, className }: { src: string | undefined; className: string }) {
  const [failed, setFailed] = useState(false);
  const url = webAddress(src);
  if (!url || failed) return null;
  return (
    <img
      className={className}
      src={url}
      alt=""
      loading="lazy"
      referrerPolicy="no-referrer"
      onError={() => setFailed(true)}
    />
  );
}

const hostOf = (url: string) => new URL(url).hostname.replace('www.', '');

/** The card of the first web address of a message, when the API knows a preview of it. */
export const LinkPreview = memo(function LinkPreview({ content }: { content: string }) {
  const address = firstWebAddress(content);
  // The answer is kept with its address, so another address starts from the cache again.
  const [loaded, setLoaded] = useState<{ address: string; preview: LinkPreviewData | null }>();

  useEffect(() => {
    if (!address || cachedPreview(address) !== undefined) return;
    let live = true;
    void loadPreview(address).then((preview) => live && setLoaded({ address, preview }));
    return () => {
      live = false;
    };
  }, [address]);

  if (!address) return null;
  const preview = loaded?.address === address ? loaded.preview : cachedPreview(address);
  if (!preview) return null;
  // The card goes where the message points, whatever address the preview names.
  return (
    <ExternalLink href={address} className="link-preview">
      <span className="link-preview__text">
        <span className="link-preview__site">
          <Picture src={preview.favicon} className="link-preview__favicon" />
          {preview.siteName ?? hostOf(address)}
        </span>
        {preview.title && <span className="link-preview__title">{preview.title}</span>}
        {preview.description && (
          <span className="link-preview__description">{preview.description}</span>
        )}
      </span>
      <Picture src={preview.image} className="link-preview__image" />
    </ExternalLink>
  );
});
