import { useState, type ImgHTMLAttributes, type ReactNode } from 'react';

interface Props extends Omit<ImgHTMLAttributes<HTMLImageElement>, 'src' | 'onError'> {
  src: string | null | undefined;
  /** Tried when `src` is missing or fails to load. */
  fallbackSrc?: string;
  /** Shown in the image's place when every address is missing or fails; else nothing shows. */
  placeholder?: ReactNode;
}

/**
 * An image from an outside host that takes its fallback, then its placeholder (or hides itself),
 * when it fails.
 */
export function RemoteImage({ src, fallbackSrc, placeholder = null, alt = '', ...rest }: Props) {
  // A fallback that names the same address would never load again after its failure.
  const candidates = [...new Set([src, fallbackSrc])].filter((url): url is string => !!url);
  const key = candidates.join('\n');
  const [failures, setFailures] = useState({ key, count: 0 });
  // Other addresses start over.
  const count = failures.key === key ? failures.count : 0;
  const shown = candidates[count];
  if (!shown) return placeholder;
  return (
    <img {...rest} src={shown} alt={alt} onError={() => setFailures({ key, count: count + 1 })} />
  );
}
