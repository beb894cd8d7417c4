import type { ReactNode } from 'react';
import { followExternalLink } from './openExternal';
import { webAddress } from './webAddress';

export interface ExternalLinkProps {
  href: string;
  className?: string;
  title?: string;
  children: ReactNode;
}

/** A link out of the app; an address that is not a web address is shown as its text only. */
export function ExternalLink({ href, className, title, children }: ExternalLinkProps) {
  const url = webAddress(href);
  if (!url) return <span className={className}>{children}</span>;
  return (
    <a
      href={url}
      className={className}
      title={title}
      target="_blank"
      rel="noopener noreferrer"
      referrerPolicy="no-referrer"
      onClick={(event) => followExternalLink(event, url)}
    >
      {children}
    </a>
  );
}
