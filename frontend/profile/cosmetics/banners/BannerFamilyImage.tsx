import type { CSSProperties } from 'react';

export interface BannerFamilyImageProps {
  src: string;
  opacity: number;
  /** Where the image stands: the banner's left or right side, or its middle. */
  side: 'left' | 'right' | 'center';
  height?: string;
}

/** A picture of the theme family, drawn white with a soft shadow. */
export function BannerFamilyImage({ src, opacity, side, height = '90%' }: BannerFamilyImageProps) {
  const place: CSSProperties =
    side === 'center'
      ? { left: '50%', transform: 'translateX(-50%)' }
      : side === 'left'
        ? { left: '4%' }
        : { right: '4%' };
  return (
    <img
      className="banner-layer banner-family-image"
      src={src}
      alt=""
      draggable={false}
      style={{ ...place, height, opacity }}
    />
  );
}
