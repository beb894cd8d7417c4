import { useState, type ImgHTMLAttributes } from 'react';

interface Props extends Omit<ImgHTMLAttributes<HTMLImageElement>, 'src' | 'onError'> {
  src: string | null | undefined;
  /** Tried when `src` is missing or fails to load; when it fails too, nothing shows. */
  fallbackSrc?: string;
}

/** An image from an outside host that takes its fallback, or hides itself, when it fails. */
export function RemoteImage({ src, fallbackSrc, alt = '', ...rest }: Props) {
  const candidates = [src, fallbackSrc].filter((url): url is string => !!url);
  const key = candidates.join('\n');
  const [failures, setFailures] = useState({ key, count: 0 });
  // Other addresses start over.
  const count = failures.key === key ? failures.count : 0;
  const shown = candidates[count];
  if (!shown) return null;
  return (
    <img {...rest} src={shown} alt={alt} onError={() => setFailures({ key, count: count + 1 })} />
  );
}
